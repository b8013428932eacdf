// windowlist/lay.h: candidate windows laid over continuous runs of records.
//
// A survey lays windows of one length over each continuous run of its records (a segment), from
// the run's first record, one every `step` records, as many as fit whole inside the run; a window
// never reaches from one run into the next. The length is given in seconds and must be a whole
// number of samples; the step comes from an overlap in percent:
//     nlen = trunc(twin / dt + 0.5), accepted when |nlen dt - twin| <= 1e-6 twin and nlen >= 2;
//     step = nlen - trunc(nlen overlap / 100 + 0.5), at least 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace windowlist {

// How far a window length may lie from a whole number of samples, relative to the length: the
// length is then taken as that whole number, and anything further is refused rather than rounded.
constexpr double whole_sample_tol = 1e-6;

// whole_window(twin, dt, nlen): nlen from twin and dt as above. Returns an empty string when the
// length is usable, else why not ("40.955 s is not a whole number of samples of 0.01 s").
std::string whole_window(double twin, double dt, std::int32_t& nlen);

// window_step(nlen, overlap): the records from one window's first to the next one's, for an
// overlap in percent in [0, 100).
std::int64_t window_step(std::int32_t nlen, double overlap);

// lay_windows(first, count, nlen, step, starts): appends to starts the first record (counted as
// the run's records are, from `first`) of each window laid over the run of `count` records that
// begins at record `first`: first, first + step, ... while the window ends inside the run.
void lay_windows(std::int64_t first, std::int64_t count, std::int32_t nlen, std::int64_t step,
                 std::vector<std::int64_t>& starts);

}  // namespace windowlist
