// mseed2rec/listing.h: what the files hold, for a person choosing --station, --channels,
// --start and --end, and the report of a run.
//
// The listing (--list) has one line per continuous span, then one per break between two spans of
// a channel and one per overlap inside a span; fields are separated by two blanks:
//   span     NET.STA.LOC.CHA  first-sample  last-sample  N samples  R Hz
//   gap      NET.STA.LOC.CHA  last-sample-before  first-sample-after  N samples missing
//   gap      ...  followed by "samples off the grid by F of an interval" for a time tear that
//            leaves instants out, or "rate R1 Hz to R2 Hz" when the rate changes
//   offset   NET.STA.LOC.CHA  last-sample-before  first-sample-after  samples off the grid by F
//            of an interval (a time tear that leaves no instant out: the next span begins
//            less than an interval and a half after the last sample, off its grid)
//   overlap  NET.STA.LOC.CHA  first-sample-after  last-sample-before  samples off the grid by F
//            of an interval (a time tear back: the next span begins at or before the last sample)
//   overlap  NET.STA.LOC.CHA  first-shared  last-shared  N samples equal (merged) | differ
//   text     NET.STA.LOC.CHA  N records without samples (text or empty), left out
// A gap or overlap next to a record that flags a leap second says so in a last field. Channels
// in order of their names, each channel's lines in time order; times in UTC, the instants of
// timeline.h (each sample's own record's).
#pragma once

#include "mseed2rec/records.h"
#include "mseed2rec/timeline.h"

#include <string>
#include <vector>

namespace mseed2rec {

// The listing's lines for the given channels' spans (`spans[c]` for channel c of the store;
// channels with neither spans nor text records are left out).
std::string listing(const store& st, const std::vector<std::vector<span>>& spans);

// One line about a channel for the run's report: its name, the span of its samples read, their
// number and spans, the rate, and the encodings with byte order and record lengths (of the
// records whose samples were kept, or of all of the channel's records with samples).
std::string describe_channel(const store& st, int channel, const std::vector<span>& spans,
                             bool kept_only);

// Writes one line of the run's report to standard error: "mseed2rec: text".
void note(const std::string& text);

// "100 Hz", "0.1 Hz", "33.33333333 Hz".
std::string rate_text(double rate);

// The word on a leap second (record::leap +1 or -1) flagged by the record that starts at
// `record_start`, next to a gap or an overlap: what it is and what to do.
std::string leap_note(int leap, utime record_start);

}  // namespace mseed2rec
