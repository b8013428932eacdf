// hvpeak: the H/V peak of a station, from the H/V curves of its windows: the lognormal mean
// curve and its spread, f0 +/- sigma_f, A0, and the reliability and clarity criteria of the H/V
// guidelines of the SESAME project (2004).
//
// Command line (options.h). Reads every curve once (curves.h), accumulating the lognormal
// statistics (lognormal_stats.h) and each window's peak; then the station's peak
// (station_peak.h), the criteria (criteria.h), and the four result files (output.h), written
// only once everything is computed.
#include <string>
#include <vector>

#include "hvpeak/criteria.h"
#include "hvpeak/curves.h"
#include "hvpeak/lognormal_stats.h"
#include "hvpeak/options.h"
#include "hvpeak/output.h"
#include "hvpeak/peak_search.h"
#include "hvpeak/station_peak.h"
#include "recordio/recordio.h"

namespace {

// The text that answer_info_args and parse_options receive; options.h has --help answered with it,
// wherever the option stands.
constexpr const char* usage =
    "Usage: hvpeak [options] --window-length LW -o OUTDIR CURVE...\n"
    "The H/V peak of one station from the H/V curves of its windows (hvratio's hv_0001.txt ...,\n"
    "one line 'f hv' per frequency, all on one grid, 999 where a value could not be formed):\n"
    "the lognormal mean curve A(f) = 10^mean(log10 H/V) and sigma_A(f) = 10^std(log10 H/V)\n"
    "(n-1 denominator); each window's peak (its highest value in the band); f0 and A0, the peak\n"
    "of A(f) in the band refined by a parabola in log10 f and log10 A through the highest grid\n"
    "point and its two neighbours; sigma_f, the standard deviation (n-1) of the windows' peak\n"
    "frequencies; and the criteria of the SESAME H/V guidelines (2004):\n"
    "  reliable (all three): f0 > 10/lw; nc = lw*nw*f0 > 200; sigma_A(f) < 2 (3 if f0 < 0.5 Hz)\n"
    "    for 0.5 f0 < f < 2 f0\n"
    "  clear (five of six): A < A0/2 somewhere in [f0/4, f0]; and in [f0, 4 f0]; A0 > 2; the\n"
    "    peaks of A*sigma_A and A/sigma_A within f0 +/- 5 %; sigma_f < epsilon(f0);\n"
    "    sigma_A(f0) < theta(f0)\n"
    "A criterion whose value cannot be formed fails; one whose range leaves the grid is judged on\n"
    "the grid's frequencies inside it. Values 999 and 0 are missing; other curves' values must be\n"
    "positive numbers.\n"
    "\n"
    "CURVE     a window's curve file; the curves named, then those of --curve-list\n"
    "OUTDIR    created when missing; gets, each replaced only when complete:\n"
    "  stats.txt         per frequency: f A sigma_A A/sigma_A A*sigma_A windows\n"
    "  window_peaks.txt  per curve: its file name, f_peak, A_peak\n"
    "  peak.txt          'key value' lines: f0, sigma_f, A0, sigma_A_f0, f_minus, f_plus, ...,\n"
    "                    'reliable K/3 pass|fail', 'clear K/6 pass|fail', then per criterion\n"
    "                    'NAME QUANTITY VALUE RELATION THRESHOLD pass|fail'\n"
    "  peak.csv          a header and one row: station, f0, sigma_f, A0, sigma_A_f0, windows,\n"
    "                    each criterion's verdict, the counts passed, the two verdicts\n"
    "Numbers in the shortest form that reads back to the same value; 999 where undefined.\n"
    "Standard error: notes on the peak and a summary line.\n"
    "\n"
    "Options:\n"
    "  --window-length LW  the windows' length in seconds (required)\n"
    "  -o, --outdir DIR    the output folder (required)\n"
    "  --fmin F, --fmax F  the band searched for the peaks, Hz (default: the whole grid)\n"
    "  --station NAME      the station's code (letters, digits, . _ -), written in the results\n"
    "  --curve-list FILE   the curves' names, one per line, after those named\n"
    "  --help, --version\n"
    "\n"
    "Exit status: 0; 2 on a usage error, no curve, a curve that is missing or cannot be read\n"
    "(the message names the file and line), curves on different grids, a curve named twice, a\n"
    "band that holds no frequency of the grid, or a failed write. No file is written then.\n";

}  // namespace

int main(int argc, char** argv) {
    recordio::set_tool("hvpeak");
    // Answered before parse_options, which ends the run when -o or --window-length is missing, so
    // --help and --version work on a command line that holds nothing else.
    recordio::answer_info_args(argc, argv, usage);
    const hvpeak::options opt = hvpeak::parse_options(argc, argv, usage);
    // The curves named as arguments come first; read_name_list appends those of the list file
    // after them.
    std::vector<std::string> names = opt.curves;
    if (!opt.curve_list.empty()) {
        hvpeak::read_name_list(opt.curve_list, names);
        // Reached only with a list file; names can be empty here only when no curve was named as
        // an argument and the list named none either.
        if (names.empty()) {
            recordio::io_fail("the curve list " + recordio::quoted_name(opt.curve_list) +
                              " names no curve");
        }
    }
    // A curve named twice, whether as an argument, in the list or in both, stops the run before
    // any curve is read.
    hvpeak::check_distinct(names);

    // The first curve sets the grid and the band.
    hvpeak::curve first;
    // names is never empty here: parse_options refuses a command line with neither curves nor
    // list, and an empty list failed above.
    hvpeak::read_curve(names[0], first);
    // Without --fmin or --fmax the band reaches to the first curve's lowest or highest grid
    // frequency; --fmin 0.5 alone searches from 0.5 Hz to the grid's end.
    const double fmin = opt.fmin_set ? opt.fmin : first.f.front();
    const double fmax = opt.fmax_set ? opt.fmax : first.f.back();
    const hvpeak::band band = hvpeak::band_of(first.f, fmin, fmax);
    // parse_options compares fmin and fmax only when both are given, so a single bound beyond the
    // grid, such as --fmin 50 on a grid ending at 25 Hz, is caught here.
    if (band.empty()) {
        recordio::io_fail("the band " + recordio::real_text(fmin) + " to " +
                          recordio::real_text(fmax) + " Hz holds no frequency of the curves (" +
                          recordio::real_text(first.f.front()) + " to " +
                          recordio::real_text(first.f.back()) + " Hz)");
    }

    // Sized from the first curve's grid; every later curve passes check_same_grid before add, so
    // each hv handed to the accumulator has that many values.
    hvpeak::log_accumulator acc(first.f.size());
    std::vector<hvpeak::window_peak> peaks;
    // The first curve is read before the loop because it sets the grid and the band; it stays held
    // as the reference against which every later curve's grid is checked.
    acc.add(first.hv);
    peaks.push_back(hvpeak::peak_of_window(first.f, first.hv, band));
    // One curve object is reused for every later window, so only the first curve and the current
    // one are held at any time.
    hvpeak::curve c;
    for (std::size_t w = 1; w < names.size(); ++w) {
        hvpeak::read_curve(names[w], c);
        // The grid is checked before the curve's values are accumulated, so a curve on another
        // grid stops the run before any of its values reach the statistics.
        hvpeak::check_same_grid(first, names[0], c, names[w]);
        acc.add(c.hv);
        peaks.push_back(hvpeak::peak_of_window(c.f, c.hv, band));
    }

    const hvpeak::lognormal_curve stats = hvpeak::finish(first.f, acc);
    const hvpeak::station_peak p = hvpeak::peak_of_station(stats, band, peaks);
    // Counts every curve read, including windows with no value in the band; nw feeds the criterion
    // nc = lw*nw*f0, while windows_with_peak counts only the windows that have a peak.
    const int nw = static_cast<int>(names.size());
    const hvpeak::verdicts v = hvpeak::judge(stats, p, opt.lw, nw);
    // The band's edges are the first and last grid frequencies inside it, not fmin and fmax as
    // given: --fmin 0.5 on a grid with 0.4 and 0.6 gives band_from 0.6.
    const hvpeak::run_facts facts{opt.station, opt.lw, nw, first.f[band.lo], first.f[band.hi]};

    const std::string stats_text = hvpeak::stats_text(stats);
    const std::string peaks_text = hvpeak::window_peaks_text(names, peaks);
    const std::string peak_text = hvpeak::peak_text(facts, p, v);
    const std::string csv_text = hvpeak::csv_text(facts, p, v);
    // The folder is created only after all four texts exist, so a run that stops earlier creates
    // no folder.
    recordio::make_folder(opt.outdir);
    hvpeak::write_results(opt.outdir, stats_text, peaks_text, peak_text, csv_text);
    // The notes and the summary go to standard error after the files are written.
    for (const std::string& line :
         hvpeak::report_lines(facts, p, v, first.f.front(), first.f.back())) {
        recordio::warn(line);
    }
    // Exit status 0, as the usage text states.
    recordio::stop_normal();
}
