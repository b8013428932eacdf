// mseed2rec/plan_steps.cpp: the steps from the channels' spans to the lines: the window, the grid,
// one rate, each channel's cover and its holes.
#include "mseed2rec/plan_steps.h"

#include "mseed2rec/listing.h"
#include "recordio/recordio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace mseed2rec {

namespace {

std::size_t sample_size(char type) { return type == 'd' ? 8 : 4; }

// The lines [a, b) of a span's run, the span's sample 0 standing at line k.
run piece(const run& r, std::int64_t k, std::int64_t a, std::int64_t b) {
    const void* data = r.data == nullptr
                           ? nullptr
                           : static_cast<const char*>(r.data) +
                                 static_cast<std::size_t>(a - k - r.first) * sample_size(r.type);
    run out{a, b - a, r.type, data, r.start, r.at, r.leap};
    out.at = static_cast<std::int32_t>(r.at + (a - k - r.first));  // within the record
    return out;
}

// The lines' instants: the runs of the vertical channel's spans that lie on the grid, as line
// indices, each line once (the first span that reaches it).
std::vector<run> instants_of(const std::vector<span>& spans, const line_grid& g) {
    std::vector<run> out;
    std::int64_t next = std::numeric_limits<std::int64_t>::min();
    for (const span& s : spans) {
        if (s.rate != g.rate) continue;
        const double pos = g.pos(s.start);
        const double k_real = std::nearbyint(pos);
        // Written !(<=) so that a NaN offset leaves the span out.
        if (!(std::fabs(pos - k_real) <= align_tol)) continue;
        const auto k = static_cast<std::int64_t>(k_real);
        for (const run& r : s.runs) {
            const std::int64_t a = std::max(k + r.first, next);
            const std::int64_t b = k + r.first + r.count;
            if (a < b) out.push_back(piece(r, k, a, b));
        }
        next = std::max(next, k + s.count);
    }
    return out;
}

}  // namespace

utime line_grid::time_of(std::int64_t i) const {
    if (instants.empty()) return instant(base, shift + i, rate);
    auto it = std::upper_bound(instants.begin(), instants.end(), i,
                               [](std::int64_t v, const run& r) { return v < r.first; });
    if (it != instants.begin()) --it;
    return it->time_of(i, rate);
}

double line_grid::pos(utime t) const {
    return static_cast<double>(t - base) * rate / us_per_s_real - static_cast<double>(shift);
}

window window_of(std::span<const std::vector<span>> spans, std::span<const std::string> names,
                 std::optional<utime> start, std::optional<utime> end) {
    for (std::size_t c = 0; c < spans.size(); ++c)
        if (spans[c].empty())
            recordio::io_fail(names[c] + " has no samples" +
                              (start || end ? " in the window asked for" : ""));

    window w{spans[0].front().start, 0};
    for (std::size_t c = 0; c < spans.size(); ++c) {
        const span& a = spans[c].front();
        const span& b = spans[c].back();
        w.from = std::max(w.from, a.start);
        const utime end_c = b.time_of(b.count);  // the instant after the last sample
        w.to = c == 0 ? end_c : std::min(w.to, end_c);
    }
    if (start) w.from = *start;
    if (end) w.to = *end;
    w.exact_from = start.has_value();
    w.exact_to = end.has_value();

    if (!(w.from < w.to)) {
        std::string what = "no common data";
        if (start || end)
            what += " in the window " + format_utc(w.from) + " to " + format_utc(w.to);
        what += ":";
        for (std::size_t c = 0; c < spans.size(); ++c)
            what += std::string(c ? "," : "") + " " + names[c] + " " +
                    format_utc(spans[c].front().start) + " to " +
                    format_utc(spans[c].back().last());
        recordio::io_fail(what);
    }
    return w;
}

const span& reference_span(const std::vector<span>& spans, const std::string& name,
                           const window& w) {
    for (const span& s : spans)
        if (static_cast<double>(s.time_of(s.count) - w.from) > align_tol * us_per_s_real / s.rate)
            return s;
    recordio::io_fail(name + " has no data in the window " + format_utc(w.from) + " to " +
                      format_utc(w.to) + ": its last sample is at " +
                      format_utc(spans.back().last()));
}

void check_one_rate(std::span<const std::vector<span>> spans, std::span<const std::string> names,
                    const window& w, double rate) {
    for (std::size_t c = 0; c < spans.size(); ++c) {
        for (const span& s : spans[c]) {
            if (s.time_of(s.count) <= w.from || s.start >= w.to) continue;
            if (s.rate != rate)
                recordio::io_fail("channels with different sampling rates: " + names[0] + " " +
                                  rate_text(rate) + ", " + names[c] + " " + rate_text(s.rate) +
                                  " from " + format_utc(s.start));
        }
    }
}

line_grid grid_of(const span& ref, const std::vector<span>& vertical, const window& w) {
    line_grid g;
    g.rate = ref.rate;
    g.base = ref.start;
    g.instants = instants_of(vertical, g);
    join_runs(g.instants, g.rate);
    // Whether line i lies at or after the window's start, and before its end: exactly for an
    // edge given, within the tolerance for the data's.
    const double tol_us = align_tol * us_per_s_real / g.rate;
    const auto from_on = [&](std::int64_t i) {
        const utime t = g.time_of(i);
        return w.exact_from ? t >= w.from : !(static_cast<double>(t - w.from) < -tol_us);
    };
    const auto before_end = [&](std::int64_t i) {
        const utime t = g.time_of(i);
        return w.exact_to ? t < w.to : static_cast<double>(t - w.to) < -tol_us;
    };
    // An instant lies within a fraction of an interval of its place on the grid: the first
    // guess is off by a line at most, and each loop takes a step or two.
    auto i0 = static_cast<std::int64_t>(std::ceil(g.pos(w.from)));
    while (from_on(i0 - 1)) --i0;
    while (!from_on(i0)) ++i0;
    auto i1 = std::max(i0, static_cast<std::int64_t>(std::ceil(g.pos(w.to))));
    while (i1 > i0 && !before_end(i1 - 1)) --i1;
    while (before_end(i1)) ++i1;
    g.shift = i0;
    for (run& r : g.instants) r.first -= i0;
    g.lines = i1 - i0;
    return g;
}

cover cover_channel(const line_grid& g, const std::vector<span>& spans, bool trust_uncompared) {
    cover out;
    std::int64_t next = 0;  // the first line after those the spans so far have reached
    std::optional<utime> last_before;
    const span* before = nullptr;  // the span of last_before
    for (const span& s : spans) {
        if (next >= g.lines) break;
        const double pos = g.pos(s.start);
        const double k_real = std::nearbyint(pos);
        const auto k = static_cast<std::int64_t>(k_real);  // the line of the span's sample 0
        if (k + s.count <= next) {                         // wholly before the lines left
            last_before = s.last();
            before = &s;
            continue;
        }
        if (k >= g.lines) break;
        const double off = pos - k_real;
        // Written !(<=) so that a NaN offset counts as off the instants.
        if (!(std::fabs(off) <= align_tol)) {
            // Its samples among the lines are left out; the lines they would have held stay
            // to be covered by a later span, or are a gap.
            hole h;
            h.what = hole::kind::offgrid;
            h.first = std::max<std::int64_t>(k, 0);
            h.count = std::min(k + s.count, g.lines) - h.first;
            h.shared_from = s.start;
            h.offset = off;
            h.from = s.time_of(h.first - k);
            h.to = s.time_of(h.first + h.count - 1 - k);
            out.holes.push_back(h);
            continue;
        }
        if (k > next) {
            hole h;
            h.first = next;
            h.count = k - next;
            h.before = last_before;
            h.after = s.start;
            if (const run* leap = before == nullptr ? nullptr : leap_at_break(*before, s)) {
                h.leap = leap->leap;
                h.leap_from = leap->start;
            }
            out.holes.push_back(h);
        }
        // The differing overlaps that reach into the lines: their lines are left out.
        std::vector<std::pair<std::int64_t, std::int64_t>> left_out;
        for (const overlap& o : s.overlaps) {
            const std::int64_t a = std::max(k + o.first, next);
            const std::int64_t b = std::min(k + o.first + o.count, g.lines);
            if (!(o.differ || (!o.compared && !trust_uncompared)) || a >= b) continue;
            hole h;
            h.what = hole::kind::overlap;
            h.first = a;
            h.count = b - a;
            h.shared_from = s.time_of(o.first);
            h.shared_to = s.time_of(o.first + o.count - 1);
            h.from = s.time_of(a - k);
            h.to = s.time_of(b - 1 - k);
            h.leap = o.leap;
            h.leap_from = o.leap_from;
            out.holes.push_back(h);
            left_out.emplace_back(a, b);
        }
        std::sort(left_out.begin(), left_out.end());
        for (const run& r : s.runs) {
            std::int64_t a = std::max(k + r.first, next);
            const std::int64_t b = std::min(k + r.first + r.count, g.lines);
            for (const auto& [la, lb] : left_out) {
                if (a >= b) break;
                if (lb <= a || la >= b) continue;
                if (la > a) out.runs.push_back(piece(r, k, a, la));
                a = std::max(a, lb);
            }
            if (a < b) out.runs.push_back(piece(r, k, a, b));
        }
        next = std::max(next, std::min(k + s.count, g.lines));
        last_before = s.last();
        before = &s;
    }
    if (next < g.lines) {
        hole h;
        h.first = next;
        h.count = g.lines - next;
        h.before = last_before;
        out.holes.push_back(h);
    }
    return out;
}

std::string hole_text(const line_grid& g, const std::string& name, const hole& h,
                      const std::string& more) {
    switch (h.what) {
    case hole::kind::gap: {
        std::string what = name + " has no data ";
        if (h.before && h.after) {
            what =
                "gap in " + name + " from " + format_utc(*h.before) + " to " + format_utc(*h.after);
        } else if (h.after) {
            what += "from " + format_utc(g.time_of(h.first)) +
                    " (the window's start) to its first sample at " + format_utc(*h.after);
        } else if (h.before) {
            what += "after its last sample at " + format_utc(*h.before) + " to " +
                    format_utc(g.time_of(h.first + h.count - 1)) + " (the window's last line)";
        } else {
            what += "in the window";
        }
        what += ": " + std::to_string(h.count) + " sample" + (h.count == 1 ? "" : "s") +
                " missing" + more;
        return h.leap == 0 ? what : what + "; " + leap_note(h.leap, h.leap_from);
    }
    case hole::kind::overlap: {
        const std::string what = name + ": overlapping records differ from " +
                                 format_utc(h.shared_from) + " to " + format_utc(h.shared_to) +
                                 more;
        return h.leap == 0 ? what : what + "; " + leap_note(h.leap, h.leap_from);
    }
    case hole::kind::offgrid: {
        char buf[160];
        std::snprintf(buf, sizeof buf,
                      ": samples %+.3f of the sampling interval (%+.0f us) off the instants of "
                      "the lines from %s (tolerance %.2f)",
                      h.offset, h.offset * us_per_s_real / g.rate,
                      format_utc(h.shared_from).c_str(), align_tol);
        return name + buf + more;
    }
    }
    return name;
}

}  // namespace mseed2rec
