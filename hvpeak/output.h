// hvpeak/output.h: the four result files, plain text for people and programs.
//
// Numbers are written by the record layer. A value taken from the input (a grid frequency, a
// window's peak, the window length, the band's edges, f- and f+) is written in the shortest form
// that reads back to the same value, so that it matches the curve files to the last bit. A
// computed value (the statistics, f0, sigma_f, A0, sigma_A(f0), the criteria's values and
// thresholds) is rounded to 10 significant digits (the record layer's E edit field, as the
// running average writes its means) and then written in the shortest form of the rounded value
// (3.125, not 0.3125000000E+01): the last bits of a logarithm or a power differ from one
// mathematics library to another (glibc, mingw-w64), ten digits do not, so the files are the
// same to the byte on every system. Verdicts are decided on the values before rounding. An
// undefined value is written 999, the mark the running average and the curves use. Verdicts are
// the words pass and fail.
//
//   stats.txt         a line "# f A sigma_A A/sigma_A A*sigma_A windows", then one line per
//                     grid frequency (free-form: a blank before each value), the statistics of
//                     lognormal_stats.h and the number of windows with a value there;
//   window_peaks.txt  a line "# curve f_peak A_peak", then one line per curve in the order read:
//                     the curve's file name (without its folder) and its peak (station_peak.h);
//   peak.txt          one item per line, "key value ..." (peak_text below);
//   peak.csv          a header line and one row (csv_text below), so that the rows of many
//                     stations under one header make a campaign's table.
// Each file is replaced only when complete (recordio::sink::open_replace), peak.csv last.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hvpeak/criteria.h"
#include "hvpeak/lognormal_stats.h"
#include "hvpeak/station_peak.h"

namespace hvpeak {

constexpr int computed_digits = 10;  // significant digits of a computed value in the files

// What the run was given: the station's name (empty when not named), the window length, the
// number of curves, and the band's first and last grid frequency.
struct run_facts {
    std::string station;
    double lw = 0.0;
    int nw = 0;
    double band_from = 0.0;
    double band_to = 0.0;
};

std::string stats_text(const lognormal_curve& c);
std::string window_peaks_text(const std::vector<std::string>& names,
                              const std::vector<window_peak>& peaks);

// peak.txt:
//   station NAME                (only when the station is named)
//   windows NW                  curves read
//   window_length LW
//   band F_FROM F_TO            the band's first and last grid frequency
//   f0 F0 / sigma_f / A0 / sigma_A_f0 / f_minus / f_plus   one line each
//   windows_with_peak N
//   peak_at_band_edge yes|no    the mean curve's highest point is the band's first or last
//   outside_grid none | NAME... the criteria whose frequency range leaves the grid
//   reliable K/3 pass|fail      all three needed
//   clear K/6 pass|fail         five of six needed
//   NAME QUANTITY VALUE REL THRESHOLD pass|fail    one line per criterion, reliable_i first,
//                               REL one of > < <= (criteria.h)
std::string peak_text(const run_facts& r, const station_peak& p, const verdicts& v);

// peak.csv: the header
//   station,f0,sigma_f,A0,sigma_A_f0,windows,reliable_i,reliable_ii,reliable_iii,clear_i,
//   clear_ii,clear_iii,clear_iv,clear_v,clear_vi,reliable_passed,clear_passed,reliable,clear
// (one line) and the row: the station's name (empty when not named), the numbers, each
// criterion's verdict, the counts of criteria passed, and the two overall verdicts. The counts
// stand alone ("5", not "5/6", which a spreadsheet would take for a date).
std::string csv_text(const run_facts& r, const station_peak& p, const verdicts& v);

// The lines for standard error, for people: notes on the peak where there is something to note
// (no peak in the band; the highest point on the band's edge; criteria whose range leaves the
// grid), then the summary "NAME: f0 F +/- SIGMA_F Hz, A0 A, reliable K/3, clear K/6 (failed:
// NAMES)".
std::vector<std::string> report_lines(const run_facts& r, const station_peak& p, const verdicts& v,
                                      double grid_from, double grid_to);

// Writes the four files into outdir, each replaced only when complete.
void write_results(std::string_view outdir, const std::string& stats,
                   const std::string& window_peaks, const std::string& peak,
                   const std::string& csv);

}  // namespace hvpeak
