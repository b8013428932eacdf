// mseed2rec/survey_run.h: the survey of several stations (--survey), from the files to the
// description and, with -d, one records file per station.
//
// With -d, the records files are made first, before any file is read (a folder that does not
// exist ends the run at once). The files are read twice at most, and never more than one
// station's samples are held at once:
//   1. every file, for its records' headers; the stations' channels chosen as for one station;
//      each channel's spans from the headers. Where records overlap, those records alone are
//      read again (at their byte offsets) and compared. Then the survey is planned
//      (survey_plan.h) and the summary goes to standard error.
//   2. with -d, station after station: the files that hold the station, keeping its samples for
//      the lines to be written; the same steps give its samples for every line, which must
//      cover every segment to be written (else the files changed between the two readings); its
//      segments are written to DIR/NET.STA.LOC.txt. The files are replaced only when every one
//      is complete (sink::close_together).
// Every record of every file is decoded once, and so checked, as the conversion of one station
// checks it: the survey's stations' records by the second reading (their own station's), the
// others' by the first (every record, in a run without -d). A damaged record anywhere ends the
// run before any file is put in place.
// The description goes to standard output at the end, after every file is in place; a run that
// fails writes none and leaves every file as it was. A file that holds several stations is
// read once for the headers and once for each of its stations.
#pragma once

#include "mseed2rec/options.h"

namespace mseed2rec {

// Ends the tool: status 0 when done, 2 on failure.
[[noreturn]] void run_survey(const options& opt);

}  // namespace mseed2rec
