// mtsurvey/envelope.cpp: the min/max envelope of a records file, per pixel column.
#include "mtsurvey/envelope.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "recordio/recordio.h"

namespace mtsurvey {

namespace {

// How far apart two samples may be and still be neighbours of one run, in sampling intervals:
// the next instant lies 1 interval on, a gap's next sample at least 2.
constexpr double run_break = 1.5;

// The running range of pixel column c, with lo and hi for Z, N and E. envelope_lines seeds it from
// a sample, and take widens it.
struct column {
    std::int64_t c = 0;
    std::array<double, 3> lo{}, hi{};

    // v must point to three values. lo and hi must already hold a sample; their zero start values
    // would otherwise pull every range toward 0.
    void take(const double* v) {
        for (std::size_t k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], v[k]);
            hi[k] = std::max(hi[k], v[k]);
        }
    }
};

}  // namespace

std::string envelope_lines(const std::string& records, int columns, double length, double dt,
                           std::string& text, std::array<double, 3>& peak) {
    text.clear();
    peak = {0.0, 0.0, 0.0};
    recordio::source in;
    if (!in.open_old(records)) return in.open_error();

    // Columns per second. Example: 800 columns over 3600 s gives 0.2222, so t = 10 s falls in
    // column floor(2.22) = 2.
    const double per_second = static_cast<double>(columns) / length;
    const auto column_of = [&](double t) -> std::int64_t {
        const double q = std::floor(t * per_second);
        // Times at or before 0 go to column 0, and q >= columns puts late times in the last
        // column.
        if (!(q > 0.0)) return 0;
        return q >= columns ? columns - 1 : static_cast<std::int64_t>(q);
    };
    const auto emit = [&](const column& col) {
        // The column's middle in seconds: column 2 at 0.2222 columns per second gives 2.5 / 0.2222
        // = 11.25 s.
        const double x = (static_cast<double>(col.c) + 0.5) / per_second;
        text += recordio::list_line(
            {x, col.lo[0], col.hi[0], col.lo[1], col.hi[1], col.lo[2], col.hi[2]});
        text += '\n';
    };

    column cur;
    bool open = false;
    double t_prev = 0.0;
    double prev[3] = {0.0, 0.0, 0.0};
    std::string_view line;
    recordio::line_status st;
    while ((st = in.next_line(line)) != recordio::line_status::end) {
        double v[4];
        bool bad = false;
        const int n = st == recordio::line_status::ok ? recordio::scan_reals(line, v, 4, bad) : 0;
        if (n < 4 || !std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]) ||
            !std::isfinite(v[3])) {
            return "line " + std::to_string(in.line_no()) + " of " +
                   recordio::quoted_name(records) + " is no record: time, Z, N, E";
        }
        const double* s = v + 1;
        for (std::size_t k = 0; k < 3; ++k) peak[k] = std::max(peak[k], std::fabs(s[k]));
        // The sample continues the run when it lies at most 1.5 dt after the previous one. With dt
        // = 0.01, a step of 0.015 joins and a step of 0.02 breaks.
        const bool joined = open && v[0] - t_prev <= run_break * dt;
        const std::int64_t c = column_of(v[0]);
        // A new column inside a run also takes in the previous sample, so the band covers the line
        // that joins the two. After a break, the column starts from this sample alone, and an
        // empty line ends the earlier run.
        if (!open || !joined || c != cur.c) {
            if (open) emit(cur);
            if (open && !joined) text += '\n';
            cur.c = c;
            cur.lo = {s[0], s[1], s[2]};
            cur.hi = cur.lo;
            if (joined) cur.take(prev);
            open = true;
        } else {
            cur.take(s);
        }
        t_prev = v[0];
        // prev keeps this sample so that the next column can start from it.
        std::copy(s, s + 3, prev);
    }
    if (open) emit(cur);
    return {};
}

}  // namespace mtsurvey
