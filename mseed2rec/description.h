// mseed2rec/description.h: what a survey found and wrote, in two forms: the description on
// standard output, meant for programs, and the summary on standard error, meant for people.
//
// The description has one item per line, its words separated by one blank, the first word the
// kind; the kinds come in this order:
//   origin UTC RATE INTERVAL
//   station NET.STA.LOC CHAN_Z CHAN_N CHAN_E               one per station, in the order given
//   gap NET.STA.LOC.CHA FROM TO MISSING                    each gap inside the survey span
//   overlap NET.STA.LOC.CHA FROM TO COUNT                  each overlap whose samples differ
//   offgrid NET.STA.LOC.CHA FROM TO COUNT                  samples off the instants, left out
//   segment K FIRST LINES FROM TO LINE                     K from 1, in time order
//   records NET.STA.LOC LINES PATH                         with -d, one per station
// UTC times as format_utc writes them; RATE as the listing spells it without its unit ("100");
// INTERVAL as the time column spells one interval ("0.01"). gap: FROM the channel's last sample
// before, TO its first after ("-" where the channel has none: before its first sample or after
// its last), MISSING the instants of the span without its sample. overlap: the first and last
// of the differing samples whose instants lie in the span, and their number (the instants left
// out). offgrid: the first and last sample left out as off the instants, and their number.
// Holes in the order of the stations, each station's channels vertical, north, east, each
// channel's in time order. segment: FIRST the index of its first instant on the grid from the
// origin, LINES its number of instants, FROM and TO the UTC of its first and last, LINE the
// index (from 0) of its first line in the records files, "-" when it is shorter than
// --min-lines and not written. records: the lines of the file and its path, the rest of the
// line (a path may hold blanks).
#pragma once

#include "mseed2rec/survey_plan.h"

#include <array>
#include <string>
#include <vector>

namespace mseed2rec {

struct survey_station {
    std::string station;               // NET.STA.LOC
    std::array<std::string, 3> codes;  // the channel codes: vertical, north, east
    std::string name(std::size_t k) const { return station + "." + codes[k]; }
};

// The description. `paths` holds each station's records file; empty when nothing was written.
std::string description(const survey_plan& p, const std::vector<survey_station>& stations,
                        const std::vector<std::string>& paths);

// The summary's lines after the channels' (listing.h's describe_channel), without the tool's
// name: each hole, each segment, and the common data.
std::vector<std::string> summary(const survey_plan& p, const std::vector<survey_station>& stations,
                                 std::int64_t min_lines);

}  // namespace mseed2rec
