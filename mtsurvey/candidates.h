// mtsurvey/candidates.h: the survey's candidate windows, laid inside the segments of its
// records, and the screening's verdicts mapped back to them.
//
// Windows are laid by windowlist's rule (lay.h) over each written segment on its own, from the
// segment's first instant: never across the gap between two segments. The records files hold
// the written segments one after the other, so a window starting `s` instants into a segment
// whose first line is LINE starts at record LINE + s + 1 of every records file (the number that
// the window list and the screening use), and at grid index FIRST + s from the origin.
// The screening's list of accepted windows is mapped back to the candidates by these record
// numbers, exact integers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mtsurvey/survey_description.h"
#include "recordio/recordio.h"
#include "windowlist/window_list.h"

namespace mtsurvey {

struct candidate {
    int segment = 0;          // K of its segment
    std::int64_t grid = 0;    // grid index of its first instant from the origin
    std::int32_t record = 0;  // record number (from 1) of its first sample in the records files
};

struct candidate_plan {
    std::int32_t nlen = 0;  // window length in samples
    std::int64_t step = 0;  // samples from one window's first to the next one's
    std::vector<candidate> windows;
};

// lay_candidates(d, twin, overlap, plan): the candidates of every written segment in order.
// Returns an empty string, or why no window can be laid: a length that is not a whole number
// of samples, no segment long enough for one window, a record number beyond 32 bits, a start
// time beyond what a window list holds (windowlist::start_fits).
std::string lay_candidates(const survey_description& d, double twin, double overlap,
                           candidate_plan& plan);

// The candidates as a window list (count, length, dt, start times on the records' grid): the
// windows part of the screening's parameter stream.
void write_candidates(recordio::sink& out, const candidate_plan& plan, double dt);

// verdicts(plan, accepted, v): v[i] = whether candidate i is in the accepted list. Returns an
// empty string, or what does not fit: a list of another window length or interval, or a window
// of the list that is no candidate.
std::string verdicts(const candidate_plan& plan, const windowlist::window_list& accepted,
                     std::vector<bool>& v);

// The table of every candidate: one line per window, "NUMBER SEGMENT START VERDICT", numbered
// from 1, START in seconds from the origin (grid_seconds), VERDICT 1 accepted or 0 rejected.
void write_window_table(recordio::sink& out, const candidate_plan& plan,
                        const survey_description& d, const std::vector<bool>& v);

}  // namespace mtsurvey
