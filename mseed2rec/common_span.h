// mseed2rec/common_span.h: the lines to write, and the checks that they invent and drop nothing.
//
// The lines are instants of the vertical channel's grid: line i stands for t0 + i/rate. Without
// --start/--end the window is the one in which every channel has data: from the latest first
// sample to the earliest last sample of the three. --start and --end set either end of the
// window instead: the lines are the instants t with start <= t < end (half-open), each compared
// with the tolerance (an instant within align_tol of an interval before `start` counts as at it).
//
// For each channel, every line must hold exactly one sample: that of the channel's span which
// covers the line's instant, within align_tol of it. What ends the tool (status 2), naming the
// channel and the UTC times concerned:
//   - channels whose rates differ;
//   - a window with no common data (or an empty one);
//   - a gap: lines that a channel has no sample for (also before its first or after its last);
//   - an overlap inside the window whose records' samples differ;
//   - samples off the lines' instants by more than align_tol of an interval (up to one half;
//     beyond that a sample stands for the next instant, and the gap or overlap shows).
#pragma once

#include "mseed2rec/records.h"
#include "mseed2rec/timeline.h"
#include "mseed2rec/utc.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace mseed2rec {

// Samples of one channel for lines [first, first + count), contiguous in memory.
struct column_run {
    std::int64_t first = 0;
    std::int64_t count = 0;
    char type = 'i';
    const void* data = nullptr;
};

struct line_plan {
    utime t0 = 0;  // the instant of the first line
    double rate = 0.0;
    std::int64_t lines = 0;
    std::array<std::vector<column_run>, 3> columns;  // vertical, north, east: each covers
                                                     // [0, lines) without a hole
};

// `spans` holds each channel's spans in time order (vertical, north, east); `names` their
// NET.STA.LOC.CHA for the messages.
line_plan plan_lines(const std::array<std::vector<span>, 3>& spans,
                     const std::array<std::string, 3>& names, std::optional<utime> start,
                     std::optional<utime> end);

}  // namespace mseed2rec
