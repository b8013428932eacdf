// mseed2rec/timeline.h: a channel's records sorted into continuous spans.
//
// The records whose samples were kept are sorted by the time of their first sample (then by
// file and byte offset). A record continues the span before it when it has the span's rate and
// its first sample falls on the span's grid of instants (start + k/rate, k a whole number) within
// `align_tol` of a sampling interval, at or before the instant after the span's last sample:
//   k == count  it follows on;
//   k <  count  it overlaps the span by count - k samples (or fewer, if it is short): those
//               samples are compared with the span's, and the overlap is kept with its verdict
//               (equal or differing); the span keeps its own samples, the record adds only what
//               lies beyond the span's end.
// Otherwise the record starts a new span: after a gap (k > count), or because its samples are off
// the grid (a time tear) or its rate differs. The grid is that of the span's first record, so
// that a record's offset is measured against the span's start and never accumulates.
#pragma once

#include "mseed2rec/records.h"
#include "mseed2rec/utc.h"

#include <cstdint>
#include <vector>

namespace mseed2rec {

// How far a sample may lie from the instant it stands for, as a fraction of the sampling
// interval: 1/20. Start times in a record header have a resolution of 100 us (with blockette
// 1001, 1 us), so a recorder whose samples are exactly on the grid may show offsets up to 50 us
// from rounding alone: 0.5 % of the interval at 100 Hz, 5 % at 1000 Hz.
constexpr double align_tol = 0.05;

// Samples of one record within a span: span indices [first, first + count).
struct run {
    std::int64_t first = 0;
    std::int64_t count = 0;
    char type = 'i';
    const void* data = nullptr;  // the sample of span index `first`
};

// Samples that two records both hold: span indices [first, first + count).
struct overlap {
    std::int64_t first = 0;
    std::int64_t count = 0;
    bool differ = false;
};

struct span {
    int channel = 0;
    utime start = 0;  // time of the first sample
    double rate = 0.0;
    std::int64_t count = 0;
    std::vector<run> runs;
    std::vector<overlap> overlaps;

    // Time of sample k of the span (k may lie outside it), to the nearest microsecond.
    utime time_of(std::int64_t k) const;
    utime last() const { return time_of(count - 1); }
};

// The spans of one channel from its records (those without kept samples are passed over), in
// time order.
std::vector<span> build_spans(const std::vector<const record*>& records);

// Each sample's value as a double, for comparisons and reports.
double sample_at(const run& r, std::int64_t k);

}  // namespace mseed2rec
