// mtsurvey/dispersion.h: the survey's dispersion curves as its results show them: each method's
// phase velocities (phasevel's files) marked usable or not (usable_range.h), the table of the
// usable velocities per frequency with their spread, and, when the survey names an expected
// curve, each method's usable velocities against it.
//
// Files read:
//   phasevel's METHOD.txt   a '#' line, then " f c c_low c_high ratio" per output frequency, nan
//                           where a value was not formed; every method's file holds the same
//                           frequencies;
//   phasevel's windows.txt  one line per window used;
//   phasevel's bands.txt    each method's usable band for the array (usable_range.h);
//   lambdalim's output      "f v" per line (two E15.7 fields), v = f * lambda_max;
//   the expected curve      "f c" per line (Hz, m/s), '#' comment lines and blank lines skipped;
//                           f above 0 and rising from line to line, c above 0, at least two lines.
// All numbers are read as the record layer reads free-form values.
//
// lambda_max at a frequency of phasevel's comes from lambdalim's lines by linear interpolation in
// f between the two around it; lambdalim writes f with seven digits, so a frequency within
// f_slack of its first or last line counts as that line's. Beyond them CCA has no lambda_max
// and its stated long-wavelength end applies. The expected velocity at a frequency is the
// expected curve's, interpolated linearly in f; beyond its first and last lines there is none.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "mtsurvey/usable_range.h"
#include "recordio/recordio.h"

namespace mtsurvey {

constexpr double f_slack = 1e-6;  // relative: E15.7 keeps seven digits, half a unit of 5e-7

struct curve_point {
    double f = 0.0;
    double c = 0.0, c_low = 0.0, c_high = 0.0;  // NaN where phasevel wrote nan
};

// A curve given by points: x rising, y at each.
struct xy_curve {
    std::vector<double> x, y;
};

// read_curve(name): phasevel's file of one method. A line that does not hold five numbers ends
// the tool (status 2) with its file and line.
std::vector<curve_point> read_curve(std::string_view name);

// read_window_count(name): the lines of phasevel's windows.txt (one per window used).
std::size_t read_window_count(std::string_view name);

// read_lambda_max(name): lambdalim's lines as (f, lambda_max = v / f). A line that is not two
// numbers ends the tool.
xy_curve read_lambda_max(std::string_view name);

// read_expected(name, out): the expected curve. Returns an empty string, or what is wrong with
// it ("line 3: the frequency does not rise", ...); a file that cannot be opened ends the tool.
std::string read_expected(std::string_view name, xy_curve& out);

// interpolate(g, x, slack): g at x, linear between the points around it; NaN beyond the first
// and last points, except within a relative `slack` of them, which counts as at them.
double interpolate(const xy_curve& g, double x, double slack);

// The median of v (the mean of the two middle values for an even count); NaN for none.
double median(std::vector<double> v);

struct method_result {
    std::string method;
    method_band band;
    std::vector<curve_point> points;
    std::vector<bool> usable;  // per point
};

// How a method's usable velocities lie against the expected curve: deviations 100 (c / c_e - 1)
// in percent at the usable frequencies that the expected curve covers.
struct deviation {
    std::size_t points = 0;
    double median = 0.0;      // of the deviations, with their signs
    double median_abs = 0.0;  // of their sizes
    double largest = 0.0;     // the deviation of the largest size, with its sign
    double at_f = 0.0;        // where it is (the first such frequency)
};

struct dispersion {
    double radius = 0.0;
    int ncircle = 0;
    std::size_t windows = 0;
    std::vector<double> freqs;           // phasevel's output frequencies
    std::vector<double> lambda_max;      // per frequency, NaN where lambdalim gives none
    std::vector<method_result> methods;  // in the order given
    bool expected = false;               // an expected curve was given
    std::vector<double> c_expected;      // per frequency, NaN where it does not reach
    std::vector<deviation> against;      // per method, with an expected curve
};

// make_dispersion(radius, n, bands, curves, lambda_max, expected, windows): every method's points
// marked by its band (phasevel's bands.txt; a method without one ends the tool), and with an
// expected curve (expected.x not empty) the deviations. `curves` holds each method's name and
// points; every method must have the same frequencies as the first (else the tool ends: files
// from different runs). lambda_max may be empty (no lambdalim run).
dispersion make_dispersion(
    double radius, int n, const std::vector<method_band>& bands,
    const std::vector<std::pair<std::string, std::vector<curve_point>>>& curves,
    const xy_curve& lambda_max, const xy_curve& expected, std::size_t windows);

// write_table(out, d): the table of the usable velocities: a header line "f_Hz", the methods'
// names and "spread_%", then one line per frequency at which any method's velocity is usable:
// f (F10.4), each method's c (F10.1, "-" where not usable) and their spread, 100 (max - min) /
// mean of the usable velocities (F10.1, "-" with fewer than two). Returns the number of lines
// after the header.
std::size_t write_table(recordio::sink& out, const dispersion& d);

// write_file(out, d): results/dispersion.txt, the same rows as write_table's for programs and
// reviewers: a '#' line naming the columns with their units, then per row f (F10.4), each
// method's c, c_low and c_high (F10.1; nan where the method's velocity is not usable, c_low or
// c_high nan where not formed) and the spread of the usable velocities (F10.1; nan with fewer
// than two). Returns the number of rows.
std::size_t write_file(recordio::sink& out, const dispersion& d);

// write_summary(out, d, expected_name, lambda_source): the summary's lines on the dispersion
// curves: the methods, windows and frequencies; each method's usable range; the table (and a
// line saying so when no velocity is usable); with an expected curve (named expected_name) each
// method's deviations from it. lambda_source says
// where CCA's lambda_max comes from ("" when there is none).
void write_summary(recordio::sink& out, const dispersion& d, std::string_view expected_name,
                   std::string_view lambda_source);

// write_usable(out, m): the usable points of one method for its picture: "f c c_low c_high",
// a missing bound written as c (no error bar).
void write_usable(recordio::sink& out, const method_result& m);

// picture_top(d): the velocity that sets the height of the picture: the highest usable velocity;
// with none, the highest velocity read; with none at all, empty_top.
constexpr double empty_top = 1000.0;  // m/s: a scale for a picture of no velocity
double picture_top(const dispersion& d);

// write_limits(out, d): the distinct short-wavelength ends of the methods, one line "KR NAMES"
// each (NAMES the methods that share it, joined by commas), from the largest kr down.
void write_limits(recordio::sink& out, const dispersion& d);

}  // namespace mtsurvey
