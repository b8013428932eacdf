// mseed2rec/common_span.h: the lines of one station, and the checks that they invent and drop
// nothing.
//
// The lines are those of the planning steps (plan_steps.h) over the station's three channels,
// the vertical one first: without --start/--end, every instant from the latest first sample to
// the earliest last sample of the three; --start and --end set either end of the window instead,
// exactly: the first line is the vertical channel's first instant at or after `start`, the last
// its last instant before `end`.
//
// Every line must hold exactly one sample of each channel. Whatever the steps find missing ends
// the tool (status 2) with the first hole met, naming the channel and the UTC times concerned
// (plan_steps.h's hole_text): a gap (also before a channel's first sample or after its last), an
// overlap inside the window whose records' samples differ, samples off the lines' instants. So
// do channels whose rates differ, and a window with no common data.
#pragma once

#include "mseed2rec/plan_steps.h"
#include "mseed2rec/timeline.h"
#include "mseed2rec/utc.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace mseed2rec {

struct line_plan : line_grid {
    std::array<std::vector<run>, 3> columns;  // vertical, north, east, in line indices: each
                                              // covers [0, lines) without a hole
};

// `spans` holds each channel's spans in time order (vertical, north, east); `names` their
// NET.STA.LOC.CHA for the messages.
line_plan plan_lines(const std::array<std::vector<span>, 3>& spans,
                     const std::array<std::string, 3>& names, std::optional<utime> start,
                     std::optional<utime> end);

}  // namespace mseed2rec
