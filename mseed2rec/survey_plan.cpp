// mseed2rec/survey_plan.cpp: the segments of data common to every channel of every station.
#include "mseed2rec/survey_plan.h"

#include "recordio/recordio.h"

#include <algorithm>
#include <utility>

namespace mseed2rec {

namespace {

using ranges = std::vector<std::pair<std::int64_t, std::int64_t>>;  // [first, end), in order

// A channel's covered lines, adjacent runs joined.
ranges covered(const std::vector<run>& runs) {
    // Joins two runs only when one starts exactly where the last ended, so the runs are taken to
    // be in line order. For example, runs (first 0, count 10) and (10, 5) give [0,15), while
    // (0,10) and (12,3) stay as two ranges.
    ranges out;
    for (const run& r : runs) {
        if (!out.empty() && out.back().second == r.first)
            out.back().second += r.count;
        else
            out.emplace_back(r.first, r.first + r.count);
    }
    return out;
}

// A merge walk over two ordered lists of disjoint ranges. Each step advances the range that ends
// first, since it can meet nothing later in the other list. For example, a = [0,10),[20,30) and b
// = [5,25) give [5,10),[20,25).
ranges intersect(const ranges& a, const ranges& b) {
    ranges out;
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const std::int64_t lo = std::max(a[i].first, b[j].first);
        const std::int64_t hi = std::min(a[i].second, b[j].second);
        if (lo < hi) out.emplace_back(lo, hi);
        if (a[i].second < b[j].second)
            ++i;
        else
            ++j;
    }
    return out;
}

}  // namespace

survey_plan plan_survey(std::span<const std::vector<span>> spans,
                        std::span<const std::string> names, std::optional<utime> start,
                        std::optional<utime> end, std::int64_t min_lines) {
    const window w = window_of(spans, names, start, end);
    const span& ref = reference_span(spans[0], names[0], w);
    check_one_rate(spans, names, w, ref.rate);
    survey_plan p;
    p.grid = grid_of(ref, spans[0], w);
    if (p.grid.lines == 0)
        recordio::io_fail("no sample instant of " + names[0] + " in the window " +
                          format_utc(w.from) + " to " + format_utc(w.to));

    // The common instants: the lines every channel covers.
    ranges common{{0, p.grid.lines}};
    // Intersecting channel by channel leaves exactly the lines that every channel covers; any hole
    // in one channel cuts the common ranges.
    std::vector<std::vector<hole>> holes(spans.size());
    for (std::size_t c = 0; c < spans.size(); ++c) {
        cover cv = cover_channel(p.grid, spans[c], false);
        common = intersect(common, covered(cv.runs));
        holes[c] = std::move(cv.holes);
    }

    std::int64_t line = 0;
    for (const auto& [a, b] : common) {
        segment s{a, b - a, -1};
        if (s.lines >= min_lines) {
            s.line = line;
            line += s.lines;
        }
        p.segments.push_back(s);
    }
    p.written = line;

    p.span_first = 0;
    p.span_end = p.grid.lines;
    // A bound given by --start or --end keeps the grid's edge; a missing one shrinks to the common
    // data.
    if (!p.segments.empty()) {
        if (!start) p.span_first = p.segments.front().first;
        if (!end) p.span_end = p.segments.back().first + p.segments.back().lines;
    }
    p.origin = p.span_first;
    // Only holes that reach into [span_first, span_end) are kept.
    p.holes.resize(spans.size());
    for (std::size_t c = 0; c < spans.size(); ++c)
        for (const hole& h : holes[c])
            if (h.first < p.span_end && h.first + h.count > p.span_first) p.holes[c].push_back(h);
    return p;
}

// Tracks the first line not yet covered. A run that starts beyond it, or that holds no samples,
// leaves a line uncovered. For example, with segment [10,20) and runs [0,15),[15,25), next becomes
// 15 and then 25, so the result is true.
bool covers(const std::vector<run>& runs, const segment& s) {
    std::int64_t next = s.first;  // the first line not yet seen covered
    const std::int64_t end = s.first + s.lines;
    for (const run& r : runs) {
        if (r.first + r.count <= next) continue;
        if (r.first > next || r.data == nullptr) return false;
        next = r.first + r.count;
        if (next >= end) return true;
    }
    return next >= end;
}

}  // namespace mseed2rec
