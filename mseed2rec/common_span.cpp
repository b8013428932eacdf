// mseed2rec/common_span.cpp: the lines of one station and the checks that they invent and drop
// nothing.
#include "mseed2rec/common_span.h"

#include "recordio/recordio.h"

namespace mseed2rec {

// The window and the vertical channel's grid come first, and the rate check runs against that
// channel's reference span before any line exists. Every failure here ends the run through
// io_fail, so a plan that is returned has a grid of at least one line and one hole-free column per
// channel.
line_plan plan_lines(const std::array<std::vector<span>, 3>& spans,
                     const std::array<std::string, 3>& names, std::optional<utime> start,
                     std::optional<utime> end) {
    const window w = window_of(spans, names, start, end);
    const span& z = reference_span(spans[0], names[0], w);
    check_one_rate(spans, names, w, z.rate);
    line_plan p;
    // Only the grid part of the plan is set here; the columns are filled channel by channel below.
    static_cast<line_grid&>(p) = grid_of(z, spans[0], w);
    if (p.lines == 0)
        recordio::io_fail("no sample instant of " + names[0] + " in the window " +
                          format_utc(w.from) + " to " + format_utc(w.to));

    // Channels are covered in the order vertical, north, east, and the first hole of the first
    // channel that has one is the only one named.
    for (std::size_t c = 0; c < 3; ++c) {
        cover cv = cover_channel(p, spans[c], false);
        if (!cv.holes.empty()) recordio::io_fail(hole_text(p, names[c], cv.holes.front()));
        p.columns[c] = std::move(cv.runs);
    }
    return p;
}

}  // namespace mseed2rec
