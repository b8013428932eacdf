// mseed2rec/plan_steps.h: the steps from channels' spans to the lines, shared by the conversion
// of one station (common_span.h, which refuses whatever these steps find missing) and the survey
// of several (survey_plan.h, which leaves it out and reports it).
//
// The lines are instants of one grid: line i stands for the instant of the vertical channel's
// sample there (the one rule of timeline.h: the instant its own record gives it), counted on
// from its nearest sample where it has none. The steps, in order:
//   1. the window: from the latest first sample to the earliest instant after a last sample of
//      the channels (where every channel has begun and none has ended), or [start, end) where
//      given;
//   2. the reference span: the span of the first channel (the vertical one of the first station)
//      that holds the window's start, or failing that the first one after it; its grid (start +
//      k/rate) places every sample on the lines, and its rate is the lines';
//   3. one rate: every span that reaches into the window has the reference's rate;
//   4. the lines: exactly the instants from the first at or after --start to the last before
//      --end; where the window's edge is the channels' data instead, an instant within
//      align_tol of an interval of it counts as inside;
//   5. each channel's cover: for every line, the channel's one sample within align_tol of an
//      interval of the line's place on the grid, if it has one. What leaves lines without a
//      sample is a hole of the channel: a gap (no sample), an overlap of records whose samples
//      differ (two samples, and nothing says which is right), samples off the instants by more
//      than align_tol of an interval (up to one half; beyond that a sample stands for another
//      instant, and the gap or overlap shows). Nothing is filled or interpolated.
// Times are microseconds since 1970 (utc.h).
#pragma once

#include "mseed2rec/timeline.h"
#include "mseed2rec/utc.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mseed2rec {

// The lines: `lines` of them, `rate` per second.
struct line_grid {
    double rate = 0.0;
    std::int64_t lines = 0;
    utime base = 0;             // the reference span's first sample: the grid that places the
    std::int64_t shift = 0;     // samples is base + (shift + i)/rate for line i
    std::vector<run> instants;  // the vertical channel's samples on the lines, as runs of line
                                // indices in order (without their data, joined where they can
                                // be): where their records put the lines' instants

    // The instant of line i (i may lie outside [0, lines)): the vertical channel's sample's
    // there, else counted on from its nearest sample before (from its first, before that).
    utime time_of(std::int64_t i) const;
    // The position of time t on the grid that places samples, in intervals from line 0.
    double pos(utime t) const;
};

// Step 1: [from, to), half-open. `exact_from` (`exact_to`): the edge was given (--start,
// --end) and is taken exactly; else it is the channels' data, within the tolerance.
struct window {
    utime from = 0;
    utime to = 0;
    bool exact_from = false;
    bool exact_to = false;
};

// What leaves lines [first, first + count) of one channel without a sample.
struct hole {
    enum class kind { gap, overlap, offgrid };
    kind what = kind::gap;
    std::int64_t first = 0;
    std::int64_t count = 0;
    // gap: the channel's last sample before and first sample after, when it has one.
    std::optional<utime> before, after;
    // overlap: the first and last sample the records share, and the first and last of those
    // whose instants lie among the lines (the instants left out);
    // offgrid: the first sample of the span off the instants, its offset in intervals, and the
    // first and last of its samples among the lines (the samples left out).
    utime shared_from = 0, shared_to = 0;
    utime from = 0, to = 0;
    double offset = 0.0;
    // gap, overlap: a leap second flagged by a record next to it (record::leap), and that
    // record's start.
    std::int8_t leap = 0;
    utime leap_from = 0;
};

// Step 5's result: the channel's samples as runs of line indices, in order, none overlapping
// another; and its holes, in the order met (span by span in time order; within a span, samples
// off the instants, then the gap before it, then its differing overlaps; the gap after the last
// span last).
struct cover {
    std::vector<run> runs;
    std::vector<hole> holes;
};

// Step 1. `spans[c]` holds channel c's spans in time order, `names[c]` its NET.STA.LOC.CHA.
// Ends the tool when a channel has no spans ("NAME has no samples") or the window is empty ("no
// common data ...", naming each channel's first and last sample).
window window_of(std::span<const std::vector<span>> spans, std::span<const std::string> names,
                 std::optional<utime> start, std::optional<utime> end);

// Step 2. Ends the tool when the channel has no data in the window.
const span& reference_span(const std::vector<span>& spans, const std::string& name,
                           const window& w);

// Step 3. Ends the tool on a span of another rate ("channels with different sampling rates:
// ...", naming the first channel and the one that differs).
void check_one_rate(std::span<const std::vector<span>> spans, std::span<const std::string> names,
                    const window& w, double rate);

// Step 4. `vertical` holds the first channel's spans (among them `ref`). `lines` may come out 0
// (the caller decides).
line_grid grid_of(const span& ref, const std::vector<span>& vertical, const window& w);

// Step 5. The runs carry the samples' addresses where the spans have them (null otherwise). An
// overlap whose samples were not compared (overlap::compared false) counts as differing, unless
// `trust_uncompared`: a caller that knows from an earlier reading that such overlaps agree.
cover cover_channel(const line_grid& g, const std::vector<span>& spans, bool trust_uncompared);

// The hole in words, for the run's report and for the refusal of the conversion of one station
// (each followed by a word on a leap second that a record next to it flags):
//   gap in NAME from LAST to FIRST: N samples missing
//   NAME has no data from T (the window's start) to its first sample at FIRST: N samples missing
//   NAME has no data after its last sample at LAST to T (the window's last line): N samples ...
//   NAME: overlapping records differ from FIRST to LAST
//   NAME: samples +0.300 of the sampling interval (+3000 us) off the instants of the lines from
//         T (tolerance 0.05)
// `more` is put after the hole's words, before the word on a leap second.
std::string hole_text(const line_grid& g, const std::string& name, const hole& h,
                      const std::string& more = "");

}  // namespace mseed2rec
