// mseed2rec/survey_plan.h: the common continuous segments of several stations.
//
// The channels are those of every station, three each (vertical, north, east), the first
// station's vertical channel first: its grid of instants is the survey's (plan_steps.h). The
// planning steps 1 to 5 run over all of them at once; then the common instants are the lines at
// which every channel has its one sample (the intersection of the channels' covers), and the
// segments are their maximal runs, in time order. A hole in any channel (a gap, an overlap whose
// samples differ, samples off the instants) splits the common data; nothing is filled.
//
// The origin is the first common instant, or with --start the first instant of the grid at or
// after it; the survey span runs from the origin to the last common instant, or is [start, end)
// where given. Segment and line indices count from the origin.
//
// What ends the tool (status 2): what the planning steps refuse (a channel without samples, no
// common window, spans of different rates, no instant of the grid in the window).
#pragma once

#include "mseed2rec/plan_steps.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mseed2rec {

struct segment {
    std::int64_t first = 0;  // its first line (an index of the window's lines)
    std::int64_t lines = 0;
    std::int64_t line = -1;  // the index of its first line in the records files; -1: not written
};

struct survey_plan {
    line_grid grid;                             // the window's lines
    std::int64_t origin = 0;                    // the line of the origin
    std::int64_t span_first = 0, span_end = 0;  // the survey span, lines [first, end)
    std::vector<segment> segments;
    std::vector<std::vector<hole>> holes;  // each channel's holes that reach into the span
    std::int64_t written = 0;              // lines written per station
};

// `spans[c]` and `names[c]` as in plan_steps.h, for every channel of every station in order.
// Segments of at least `min_lines` lines are written, one after the other: each gets its first
// line's index in the records files. A survey without common instants has no segments: the
// caller reports its holes and ends the tool.
survey_plan plan_survey(std::span<const std::vector<span>> spans,
                        std::span<const std::string> names, std::optional<utime> start,
                        std::optional<utime> end, std::int64_t min_lines);

// Whether the runs cover every line of the segment.
bool covers(const std::vector<run>& runs, const segment& s);

}  // namespace mseed2rec
