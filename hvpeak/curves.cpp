// hvpeak/curves.cpp: the curve files and the list of their names.
#include "hvpeak/curves.h"

#include <cmath>
#include <set>
#include <string>

#include "recordio/recordio.h"

namespace hvpeak {

namespace {

// Only the first two values of a line are scanned; anything after them on the line is ignored.
constexpr int values_per_line = 2;  // f, hv

std::string line_of(long line, const std::string& shown) {
    return "line " + std::to_string(line) + " of " + shown;
}

}  // namespace

bool is_value(double hv) { return hv != missing && hv != 0.0; }

// c is emptied first, so whatever it held before is replaced.
void read_curve(std::string_view name, curve& c) {
    c.f.clear();
    c.hv.clear();
    recordio::source in;
    recordio::open_old_or_fail(in, name);
    std::string_view line;
    for (;;) {
        const recordio::line_status status = in.next_line(line);
        if (status == recordio::line_status::end) break;
        const long at = in.line_no();
        double v[values_per_line];
        // An overlong line scans no value and is marked bad, so it is reported as an unreadable
        // value rather than as a short line.
        bool bad = status == recordio::line_status::overlong;
        const int got = bad ? 0 : recordio::scan_reals(line, v, values_per_line, bad);
        // With fewer than two values, a value that failed to read gives the "unreadable value"
        // message. Otherwise the message counts the values found. The header says each io_fail
        // ends the tool, which is why the second call only runs when the first did not.
        if (got < values_per_line) {
            if (bad) recordio::io_fail("unreadable value in " + line_of(at, in.name()));
            recordio::io_fail(line_of(at, in.name()) + " holds " + std::to_string(got) +
                              (got == 1 ? " value" : " values") +
                              ": a curve's line is a frequency and its H/V value");
        }
        const double f = v[0];
        const double hv = v[1];
        // Written as !(ok) so that a NaN is refused.
        if (!(f > 0.0) || !std::isfinite(f)) {
            recordio::io_fail(line_of(at, in.name()) + ": the frequency " + recordio::real_text(f) +
                              " is not a positive finite number");
        }
        // Frequencies must rise strictly, so a repeated frequency is refused.
        if (!c.f.empty() && !(f > c.f.back())) {
            recordio::io_fail(line_of(at, in.name()) + ": the frequency " + recordio::real_text(f) +
                              " is not above the one before, " + recordio::real_text(c.f.back()));
        }
        // 0 and the missing mark 999 both pass this check. They are kept in the curve and skipped
        // later through is_value.
        if (!(hv >= 0.0) || !std::isfinite(hv)) {
            recordio::io_fail(line_of(at, in.name()) + ": the H/V value " +
                              recordio::real_text(hv) +
                              " is no ratio of amplitudes (999 marks a missing one)");
        }
        c.f.push_back(f);
        c.hv.push_back(hv);
    }
    // An empty file reaches this point with no line read and is refused here.
    if (c.f.empty()) recordio::io_fail(in.name() + " holds no frequency");
}

// Frequencies are compared with exact equality over the length the two curves share. A differing
// value is therefore reported, by its line number i + 1, before any difference in count.
void check_same_grid(const curve& first, std::string_view first_name, const curve& c,
                     std::string_view name) {
    const std::string grid = " (the curves must share one frequency grid)";
    const std::size_t n = first.f.size();
    for (std::size_t i = 0; i < n && i < c.f.size(); ++i) {
        if (c.f[i] != first.f[i]) {
            recordio::io_fail(line_of(static_cast<long>(i + 1), recordio::quoted_name(name)) +
                              ": the frequency " + recordio::real_text(c.f[i]) + " is not " +
                              recordio::real_text(first.f[i]) + ", that of " +
                              line_of(static_cast<long>(i + 1), recordio::quoted_name(first_name)) +
                              grid);
        }
    }
    // Only curves that agree on every shared frequency reach this check; for example, 100
    // frequencies against 120 is reported as a difference in count.
    if (c.f.size() != n) {
        recordio::io_fail(recordio::quoted_name(name) + " holds " + std::to_string(c.f.size()) +
                          " frequencies, " + recordio::quoted_name(first_name) + " " +
                          std::to_string(n) + grid);
    }
}

// names is added to, not cleared, so several lists can add to the same vector.
void read_name_list(std::string_view list, std::vector<std::string>& names) {
    recordio::source in;
    recordio::open_old_or_fail(in, list);
    std::string_view line;
    for (;;) {
        const recordio::line_status status = in.next_line(line);
        if (status == recordio::line_status::end) break;
        if (status == recordio::line_status::overlong) {
            recordio::io_fail(line_of(in.line_no(), in.name()) + " is too long for a file name");
        }
        // Only trailing blanks are cut, so leading blanks stay part of the name, and a line of
        // blanks is skipped.
        const std::string_view name = recordio::trim_trailing_blanks(line);
        if (!name.empty()) names.emplace_back(name);
    }
}

void check_distinct(const std::vector<std::string>& names) {
    // The set holds views into the strings of names. This works because names is not changed
    // during the loop.
    std::set<std::string_view> seen;
    for (const std::string& name : names) {
        if (!seen.insert(name).second) {
            recordio::io_fail("the curve " + recordio::quoted_name(name) +
                              " is named twice: each window counts once");
        }
    }
}

}  // namespace hvpeak
