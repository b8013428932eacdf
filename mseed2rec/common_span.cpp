#include "mseed2rec/common_span.h"

#include "mseed2rec/listing.h"

#include "recordio/recordio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace mseed2rec {

namespace {

// The instant of line i, to the microsecond.
utime line_time(const line_plan& p, std::int64_t i) {
    return p.t0 + std::llround(static_cast<double>(i) * 1e6 / p.rate);
}

// Position of instant t on the lines' grid, in intervals from the first line.
double line_pos(const line_plan& p, utime t) {
    return static_cast<double>(t - p.t0) * p.rate / 1e6;
}

[[noreturn]] void gap(const line_plan& p, const std::string& name, std::int64_t from_line,
                      std::int64_t to_line, const std::optional<utime>& before,
                      const std::optional<utime>& after) {
    const std::int64_t missing = to_line - from_line;
    std::string what = name + " has no data ";
    if (before && after) {
        what = "gap in " + name + " from " + format_utc(*before) + " to " + format_utc(*after);
    } else if (after) {
        what += "from " + format_utc(line_time(p, from_line)) +
                " (the window's start) to its first sample at " + format_utc(*after);
    } else if (before) {
        what += "after its last sample at " + format_utc(*before) + " to " +
                format_utc(line_time(p, to_line - 1)) + " (the window's last line)";
    } else {
        what += "in the window";
    }
    recordio::io_fail(what + ": " + std::to_string(missing) + " sample" +
                      (missing == 1 ? "" : "s") + " missing");
}

}  // namespace

line_plan plan_lines(const std::array<std::vector<span>, 3>& spans,
                     const std::array<std::string, 3>& names, std::optional<utime> start,
                     std::optional<utime> end) {
    for (std::size_t c = 0; c < 3; ++c)
        if (spans[c].empty())
            recordio::io_fail(names[c] + " has no samples" +
                              (start || end ? " in the window asked for" : ""));

    // 1. The window: every channel's data, or the times asked for.
    utime from = spans[0].front().start, to = 0;
    bool first = true;
    for (std::size_t c = 0; c < 3; ++c) {
        const span& a = spans[c].front();
        const span& b = spans[c].back();
        from = std::max(from, a.start);
        const utime end_c = b.time_of(b.count);  // the instant after the last sample
        to = first ? end_c : std::min(to, end_c);
        first = false;
    }
    if (start) from = *start;
    if (end) to = *end;

    if (!(from < to)) {
        std::string what = "no common data";
        if (start || end) what += " in the window " + format_utc(from) + " to " + format_utc(to);
        what += ":";
        for (std::size_t c = 0; c < 3; ++c)
            what += std::string(c ? "," : "") + " " + names[c] + " " +
                    format_utc(spans[c].front().start) + " to " +
                    format_utc(spans[c].back().last());
        recordio::io_fail(what);
    }

    // 2. The lines' grid: that of the vertical channel's span that holds the window's start, or
    // failing that the first one after it; its rate is the lines' rate.
    const span* z = nullptr;
    for (const span& s : spans[0]) {
        if (static_cast<double>(s.time_of(s.count) - from) > align_tol * 1e6 / s.rate) {
            z = &s;
            break;
        }
    }
    if (z == nullptr)
        recordio::io_fail(names[0] + " has no data in the window " + format_utc(from) + " to " +
                          format_utc(to) + ": its last sample is at " +
                          format_utc(spans[0].back().last()));
    const double rate = z->rate;

    // 3. One rate: that of every span that reaches into the window.
    for (std::size_t c = 0; c < 3; ++c) {
        for (const span& s : spans[c]) {
            if (s.time_of(s.count) <= from || s.start >= to) continue;
            if (s.rate != rate)
                recordio::io_fail("channels with different sampling rates: " + names[0] + " " +
                                  rate_text(rate) + ", " + names[c] + " " + rate_text(s.rate) +
                                  " from " + format_utc(s.start));
        }
    }
    // 4. The lines: the instants of the grid from the window's start, before its end.
    line_plan p;
    p.rate = rate;
    {
        const double pos = static_cast<double>(from - z->start) * rate / 1e6;
        const double i0 = std::max(0.0, std::ceil(pos - align_tol));
        p.t0 = z->time_of(static_cast<std::int64_t>(i0));
        const double n = std::ceil(static_cast<double>(to - p.t0) * rate / 1e6 - align_tol);
        p.lines = n > 0 ? static_cast<std::int64_t>(n) : 0;
        if (pos < -align_tol) {
            // The vertical channel starts after the window's start.
            line_plan q = p;
            q.t0 = from;
            const double missing = std::ceil(-pos - align_tol);
            gap(q, names[0], 0, static_cast<std::int64_t>(missing), std::nullopt, z->start);
        }
    }
    if (p.lines == 0)
        recordio::io_fail("no sample instant of " + names[0] + " in the window " +
                          format_utc(from) + " to " + format_utc(to));

    // 5. Each channel's samples for every line.
    for (std::size_t c = 0; c < 3; ++c) {
        std::vector<column_run>& col = p.columns[c];
        std::int64_t next = 0;  // the first line not yet given a sample
        std::optional<utime> last_before;
        for (const span& s : spans[c]) {
            if (next >= p.lines) break;
            const double pos = line_pos(p, s.start);
            const double k_real = std::nearbyint(pos);
            const auto k = static_cast<std::int64_t>(k_real);  // the line of the span's sample 0
            if (k + s.count <= next) {                         // wholly before the lines left
                last_before = s.last();
                continue;
            }
            if (k >= p.lines) break;
            const double off = pos - k_real;
            if (!(std::fabs(off) <= align_tol)) {
                char buf[160];
                std::snprintf(buf, sizeof buf,
                              ": samples %+.3f of the sampling interval (%+.0f us) off the "
                              "instants of the lines from %s (tolerance %.2f)",
                              off, off * 1e6 / rate, format_utc(s.start).c_str(), align_tol);
                recordio::io_fail(names[c] + buf);
            }
            if (k > next) gap(p, names[c], next, k, last_before, s.start);
            // The differing overlaps that reach into the lines.
            for (const overlap& o : s.overlaps) {
                const std::int64_t a = std::max(k + o.first, next);
                const std::int64_t b = std::min(k + o.first + o.count, p.lines);
                if (o.differ && a < b)
                    recordio::io_fail(names[c] + ": overlapping records differ from " +
                                      format_utc(s.time_of(o.first)) + " to " +
                                      format_utc(s.time_of(o.first + o.count - 1)));
            }
            for (const run& r : s.runs) {
                const std::int64_t a = std::max(k + r.first, next);
                const std::int64_t b = std::min(k + r.first + r.count, p.lines);
                if (a >= b) continue;
                const std::size_t size = r.type == 'd' ? 8 : 4;
                col.push_back({a, b - a, r.type,
                               static_cast<const char*>(r.data) +
                                   static_cast<std::size_t>(a - k - r.first) * size});
                next = b;
            }
            last_before = s.last();
        }
        if (next < p.lines) gap(p, names[c], next, p.lines, last_before, std::nullopt);
    }
    return p;
}

}  // namespace mseed2rec
