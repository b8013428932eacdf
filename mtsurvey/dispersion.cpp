// mtsurvey/dispersion.cpp: the survey's dispersion curves, their usable ranges, the table and the
// deviations from an expected curve.
#include "mtsurvey/dispersion.h"

#include "recordio/marks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mtsurvey {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// io_fail's message names the line number and the file.
[[noreturn]] void line_fail(const recordio::source& in, const std::string& what) {
    recordio::io_fail("line " + std::to_string(in.line_no()) + " of " + in.name() + " " + what);
}

bool comment_or_blank(std::string_view line) {
    const auto i = line.find_first_not_of(" \t\r");
    return i == std::string_view::npos || line[i] == '#';
}

// The numbers of every line of a file that must hold `want` of them per line; with `comments`,
// '#' lines and blank lines passed over.
template <class F>
void each_line(std::string_view name, int want, bool comments, F take) {
    // Each call opens and reads its own file.
    recordio::source in;
    recordio::open_old_or_fail(in, name);
    std::string_view line;
    recordio::line_status st;
    double v[8];
    while ((st = in.next_line(line)) != recordio::line_status::end) {
        // Comments are skipped only on lines read whole; an overlong line scans as 0 numbers and
        // fails.
        if (comments && st == recordio::line_status::ok && comment_or_blank(line)) continue;
        bool bad = false;
        // v holds 8 numbers, so want must not exceed 8, and a line must hold exactly want of them.
        const int n = st == recordio::line_status::ok ? recordio::scan_reals(line, v, 8, bad) : 0;
        if (bad || n != want) line_fail(in, "does not hold " + std::to_string(want) + " numbers");
        take(v);
    }
}

// Formats the one value x with the given format text, such as "(f10.1)".
std::string f_field(std::string_view fmt, double x) { return recordio::format_line(fmt, {x}); }

// A column of the table: a value, or "-" right-aligned in the same width.
std::string column(bool have, double x, std::string_view fmt, std::size_t width) {
    // Writes width - 1 blanks, then "-", so width must be at least 1.
    if (!have) return std::string(width - 1, ' ') + "-";
    return f_field(fmt, x);
}

constexpr std::size_t col_width = 10;

// Text at or past the width still gets one leading blank so that columns stay apart: right("f_Hz",
// 10) is six blanks then "f_Hz".
std::string right(std::string_view s, std::size_t width) {
    return s.size() >= width ? " " + std::string(s)
                             : std::string(width - s.size(), ' ') + std::string(s);
}

}  // namespace

std::vector<curve_point> read_curve(std::string_view name) {
    std::vector<curve_point> out;
    // Each line must hold five numbers, but only the first four are kept, in the order of
    // curve_point's members.
    each_line(name, 5, true, [&](const double* v) { out.push_back({v[0], v[1], v[2], v[3]}); });
    return out;
}

// Counts the lines that are neither blank nor comments; their numbers are not checked.
std::size_t read_window_count(std::string_view name) {
    recordio::source in;
    recordio::open_old_or_fail(in, name);
    std::string_view line;
    std::size_t n = 0;
    while (in.next_line(line) != recordio::line_status::end) {
        if (!comment_or_blank(line)) ++n;
    }
    return n;
}

xy_curve read_lambda_max(std::string_view name) {
    xy_curve out;
    // Comments are not allowed here. Each y is the second number over the first: "2 100" gives x 2
    // and y 50.
    each_line(name, 2, false, [&](const double* v) {
        out.x.push_back(v[0]);
        out.y.push_back(v[1] / v[0]);
    });
    return out;
}

// Returns a message instead of failing, and an empty string on success. out is cleared first and
// may be partly filled when a message comes back.
std::string read_expected(std::string_view name, xy_curve& out) {
    out = {};
    recordio::source in;
    recordio::open_old_or_fail(in, name);
    std::string_view line;
    recordio::line_status st;
    double v[3];
    while ((st = in.next_line(line)) != recordio::line_status::end) {
        const std::string at = "line " + std::to_string(in.line_no()) + ": ";
        if (st == recordio::line_status::overlong) return at + "far too long";
        if (comment_or_blank(line)) continue;
        bool bad = false;
        // Three slots are scanned so that a third number is seen and the line refused.
        if (recordio::scan_reals(line, v, 3, bad) != 2 || bad) {
            return at + "not two numbers, a frequency in Hz and a velocity in m/s";
        }
        // Written as !(>) so that NaN is refused.
        if (!(v[0] > 0.0) || !std::isfinite(v[0])) return at + "the frequency is not above 0";
        if (!(v[1] > 0.0) || !std::isfinite(v[1])) return at + "the velocity is not above 0";
        // Frequencies must rise strictly, which interpolate's upper_bound needs; an equal
        // frequency is refused.
        if (!out.x.empty() && !(v[0] > out.x.back())) {
            return at + "the frequency does not rise from the line before";
        }
        out.x.push_back(v[0]);
        out.y.push_back(v[1]);
    }
    if (out.x.size() < 2) return "fewer than two lines of a frequency and a velocity";
    return {};
}

// Gives NaN outside lo (1 - slack) to hi (1 + slack), holds the end value within the slack, and is
// linear between neighbours otherwise. With x from 1 to 10 and slack 0.1, x = 0.95 gives y.front()
// and x = 0.8 gives NaN; halfway between (1, 100) and (2, 200), it gives 150.
double interpolate(const xy_curve& g, double x, double slack) {
    if (g.x.empty()) return nan;
    const double lo = g.x.front(), hi = g.x.back();
    // Written as !(>=) so that a NaN x gives NaN.
    if (!(x >= lo * (1.0 - slack)) || !(x <= hi * (1.0 + slack))) return nan;
    if (x <= lo) return g.y.front();
    if (x >= hi) return g.y.back();
    // Here lo < x < hi, so j lies between 1 and size - 1; an x equal to an inner point takes that
    // point as x0 and returns its y.
    const auto it = std::upper_bound(g.x.begin(), g.x.end(), x);
    const auto j = static_cast<std::size_t>(it - g.x.begin());
    const double x0 = g.x[j - 1], x1 = g.x[j];
    const double y0 = g.y[j - 1], y1 = g.y[j];
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

// Takes v by value and sorts the copy. An even count averages the middle two: {3, 1, 4, 2} gives
// 2.5.
double median(std::vector<double> v) {
    if (v.empty()) return nan;
    std::sort(v.begin(), v.end());
    const std::size_t h = v.size() / 2;
    return v.size() % 2 == 1 ? v[h] : 0.5 * (v[h - 1] + v[h]);
}

dispersion make_dispersion(
    double radius, int n, const std::vector<method_band>& bands,
    const std::vector<std::pair<std::string, std::vector<curve_point>>>& curves,
    const xy_curve& lambda_max, const xy_curve& expected, std::size_t windows) {
    dispersion d;
    d.radius = radius;
    d.ncircle = n;
    d.windows = windows;
    // The first curve sets the frequencies, and every curve must match them below.
    if (!curves.empty()) {
        for (const curve_point& p : curves.front().second) d.freqs.push_back(p.f);
    }
    for (const double f : d.freqs) d.lambda_max.push_back(interpolate(lambda_max, f, f_slack));
    d.expected = !expected.x.empty();
    if (d.expected) {
        for (const double f : d.freqs) d.c_expected.push_back(interpolate(expected, f, 0.0));
    }
    for (const auto& [name, points] : curves) {
        // A curve whose method has no band goes to io_fail.
        const method_band* b = find_band(bands, name);
        if (b == nullptr)
            recordio::io_fail("no usable range is known for the method '" + name + "'");
        // The counts and every frequency must be exactly equal.
        bool same = points.size() == d.freqs.size();
        for (std::size_t i = 0; same && i < points.size(); ++i) same = points[i].f == d.freqs[i];
        if (!same) {
            recordio::io_fail("the curve of " + name + " is not at the frequencies of " +
                              curves.front().first);
        }
        std::vector<double> c;
        for (const curve_point& p : points) c.push_back(p.c);
        method_result m{name, *b, points, mark_usable(*b, radius, d.freqs, c, d.lambda_max)};
        if (d.expected) {
            std::vector<double> dev, size;
            deviation a;
            // Only usable points with an expected value count. A velocity of 110 against an
            // expected 100 gives +10 %.
            for (std::size_t i = 0; i < points.size(); ++i) {
                if (!m.usable[i] || std::isnan(d.c_expected[i])) continue;
                const double x = 100.0 * (points[i].c / d.c_expected[i] - 1.0);
                dev.push_back(x);
                size.push_back(std::fabs(x));
                // The largest is chosen by size but keeps its sign; the first point sets it, and a
                // tie keeps the earlier one.
                if (a.points == 0 || std::fabs(x) > std::fabs(a.largest)) {
                    a.largest = x;
                    a.at_f = points[i].f;
                }
                ++a.points;
            }
            // With no points, both medians are NaN and points stays 0.
            a.median = median(dev);
            a.median_abs = median(size);
            // against runs parallel to methods and is filled only when an expected curve is given;
            // write_summary indexes it by method.
            d.against.push_back(a);
        }
        d.methods.push_back(std::move(m));
    }
    return d;
}

std::size_t write_table(recordio::sink& out, const dispersion& d) {
    std::string head = right("f_Hz", col_width);
    for (const method_result& m : d.methods) head += right(m.method, col_width);
    head += right("spread_%", col_width);
    out.write_line(head);
    std::size_t rows = 0;
    for (std::size_t i = 0; i < d.freqs.size(); ++i) {
        std::string line = f_field("(f10.4)", d.freqs[i]);
        double lo = 0.0, hi = 0.0, sum = 0.0;
        int k = 0;
        for (const method_result& m : d.methods) {
            // make_dispersion has put every method at the same frequencies, so index i is valid in
            // each.
            const bool u = m.usable[i];
            line += column(u, m.points[i].c, "(f10.1)", col_width);
            if (!u) continue;
            const double c = m.points[i].c;
            if (k == 0 || c < lo) lo = c;
            if (k == 0 || c > hi) hi = c;
            sum += c;
            ++k;
        }
        // A frequency with no usable velocity gives no row; only rows written are counted.
        if (k == 0) continue;
        // Spread is the range over the mean, as a percent, and needs two velocities: 200 and 220
        // give 20 / 210 * 100, written as 9.5.
        line += column(k >= 2, 100.0 * (hi - lo) / (sum / k), "(f10.1)", col_width);
        out.write_line(line);
        ++rows;
    }
    return rows;
}

std::size_t write_file(recordio::sink& out, const dispersion& d) {
    std::string head = "# f_Hz";
    for (const method_result& m : d.methods) {
        for (const char* q : {"_c", "_c_low", "_c_high"}) head += " " + m.method + q + "_m/s";
    }
    out.write_line(head + " spread_%");
    const auto field = [](double x, std::string_view fmt, std::size_t width) {
        // A value that is not finite, including unusable points and NaN bounds, is written as
        // not_formed in the column's width.
        return std::isfinite(x) ? f_field(fmt, x) : right(recordio::not_formed, width);
    };
    std::size_t rows = 0;
    for (std::size_t i = 0; i < d.freqs.size(); ++i) {
        std::string line = f_field("(f10.4)", d.freqs[i]);
        double lo = 0.0, hi = 0.0, sum = 0.0;
        int k = 0;
        for (const method_result& m : d.methods) {
            const curve_point& p = m.points[i];
            const bool u = m.usable[i];
            line += field(u ? p.c : nan, "(f10.1)", col_width);
            line += field(u ? p.c_low : nan, "(f10.1)", col_width);
            line += field(u ? p.c_high : nan, "(f10.1)", col_width);
            if (!u) continue;
            if (k == 0 || p.c < lo) lo = p.c;
            if (k == 0 || p.c > hi) hi = p.c;
            sum += p.c;
            ++k;
        }
        if (k == 0) continue;
        line += field(k >= 2 ? 100.0 * (hi - lo) / (sum / k) : nan, "(f10.1)", col_width);
        out.write_line(line);
        ++rows;
    }
    return rows;
}

void write_summary(recordio::sink& out, const dispersion& d, std::string_view expected_name,
                   std::string_view lambda_source) {
    std::string names;
    for (const method_result& m : d.methods) names += " " + m.method;
    std::string span;
    if (!d.freqs.empty()) {
        span = ", " + std::to_string(d.freqs.size()) +
               (d.freqs.size() == 1 ? " frequency from " : " frequencies from ") +
               recordio::real_text(d.freqs.front()) + " to " + recordio::real_text(d.freqs.back()) +
               " Hz";
    }
    out.write_line("phase velocities (phasevel):" + names + "; " + std::to_string(d.windows) +
                   " window" + (d.windows == 1 ? "" : "s") + span);
    out.write_line("usable ranges, kr = 2 pi f r / c (r = " + recordio::real_text(d.radius) +
                   " m, " + std::to_string(d.ncircle) + " stations on the circle):");
    for (const method_result& m : d.methods) {
        const std::string low = recordio::real_text(m.band.kr_low) + " <= kr";
        const std::string high = "kr <= " + recordio::real_text(m.band.kr_high);
        // substr(6) drops "kr <= " so the range reads "1 <= kr <= 3" for kr_low 1 and kr_high 3.
        std::string range = low + " <= " + high.substr(6);
        // Only cca with a lambda source gets the wavelength form.
        if (m.method == "cca" && !lambda_source.empty()) {
            range = "wavelength up to lambda_max (lambdalim on " + std::string(lambda_source) +
                    "; " + low + " where it gives none), " + high;
        }
        // Pads the name to seven characters; a name of six or more gets one blank.
        out.write_line("  " + m.method +
                       std::string(7 - std::min<std::size_t>(6, m.method.size()), ' ') + range);
    }
    // The note is written when write_table wrote no row.
    if (write_table(out, d) == 0) out.write_line("  (no velocity is usable at any frequency)");
    if (!d.expected) return;
    out.write_line("expected dispersion (" + std::string(expected_name) +
                   ") against each method's usable velocities:");
    out.write_line(right("method", 8) + right("points", 8) + right("median_dev_%", 14) +
                   right("median_|dev|_%", 16) + right("largest_dev_%", 15) + right("at_f_Hz", 10));
    for (std::size_t k = 0; k < d.methods.size(); ++k) {
        const deviation& a = d.against[k];
        std::string line = right(d.methods[k].method, 8) + right(std::to_string(a.points), 8);
        // A method with no compared point gets dashes in place of NaN medians.
        if (a.points == 0) {
            line += right("-", 14) + right("-", 16) + right("-", 15) + right("-", 10);
        } else {
            line += f_field("(f14.1)", a.median) + f_field("(f16.1)", a.median_abs) +
                    f_field("(f15.1)", a.largest) + f_field("(f10.4)", a.at_f);
        }
        out.write_line(line);
    }
}

void write_usable(recordio::sink& out, const method_result& m) {
    for (std::size_t i = 0; i < m.points.size(); ++i) {
        if (!m.usable[i]) continue;
        const curve_point& p = m.points[i];
        // A missing low or high bound is written as the velocity itself.
        out.write_list(
            {p.f, p.c, std::isnan(p.c_low) ? p.c : p.c_low, std::isnan(p.c_high) ? p.c : p.c_high});
    }
}

double picture_top(const dispersion& d) {
    double top = 0.0;
    // The first pass looks at usable points only; when none is above 0, the second looks at all,
    // and empty_top is the last resort.
    for (const bool only_usable : {true, false}) {
        for (const method_result& m : d.methods) {
            for (std::size_t i = 0; i < m.points.size(); ++i) {
                // Written as (>) so that a NaN velocity is passed over.
                if ((m.usable[i] || !only_usable) && m.points[i].c > top) top = m.points[i].c;
            }
        }
        if (top > 0.0) return top;
    }
    return empty_top;
}

// Methods with equal kr_high share a line, their names joined by commas in order of first
// appearance, and lines go by falling kr: cca 2, spac 2 and x 3 give "3 x", then "2 cca,spac".
void write_limits(recordio::sink& out, const dispersion& d) {
    std::vector<std::pair<double, std::string>> ends;
    for (const method_result& m : d.methods) {
        const double kr = m.band.kr_high;
        const auto it =
            std::find_if(ends.begin(), ends.end(), [&](const auto& e) { return e.first == kr; });
        if (it == ends.end()) {
            ends.emplace_back(kr, m.method);
        } else {
            it->second += "," + m.method;
        }
    }
    std::stable_sort(ends.begin(), ends.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [kr, names] : ends) out.write_line(recordio::real_text(kr) + " " + names);
}

}  // namespace mtsurvey
