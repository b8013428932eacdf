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
//
// The instants of a channel, the one rule for every time shown or compared: each sample stands
// at the instant its own record gives it, the record's start time plus the sample's index in
// the record over the rate, to the nearest microsecond (instant()). Before a span's first
// sample the instants go on back from its first record, after its last sample on from its last
// record. A record is placed on the span's grid (the tolerance above) only to decide where its
// samples go; their instants stay those of their record.
//
// A record whose samples were not kept (record::data null) takes its place in the spans by its
// header alone: the spans, their counts and the places of their overlaps are the same as with
// every sample at hand, but an overlap can be compared only where the record and the span's
// samples it shares are all at hand; otherwise it stays uncompared.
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

// The instant of sample k of a record that starts at `start`, `rate` samples per second (k may
// lie outside the record).
utime instant(utime start, std::int64_t k, double rate);

// Consecutive samples of one record, contiguous in memory, standing for consecutive indices
// [first, first + count): the indices of a span (the samples of a record within it), or of the
// lines (a channel's samples for those lines).
struct run {
    std::int64_t first = 0;
    std::int64_t count = 0;
    char type = 'i';
    const void* data = nullptr;  // the sample of index `first`; null when not kept
    utime start = 0;             // the start of the samples' record
    std::int32_t at = 0;         // the index in that record of the sample of index `first`
    std::int8_t leap = 0;        // the record's leap-second flag (record::leap)

    // The instant of index k (k may lie outside the run).
    utime time_of(std::int64_t k, double rate) const {
        return instant(start, at + k - first, rate);
    }
};

// Samples that two records both hold: span indices [first, first + count).
struct overlap {
    std::int64_t first = 0;
    std::int64_t count = 0;
    bool differ = false;   // compared, and some differ
    bool compared = true;  // false: some of the samples were not kept (differ is then false)
    std::int8_t leap = 0;  // a leap second flagged by one of the records (record::leap)
    utime leap_from = 0;   // the start of the record that flags it
};

struct span {
    int channel = 0;
    utime start = 0;  // time of the first sample
    double rate = 0.0;
    std::int64_t count = 0;
    std::vector<run> runs;
    std::vector<overlap> overlaps;

    // The instant of sample k of the span (k may lie outside it): that of its own record, or
    // counted on from the span's first or last record.
    utime time_of(std::int64_t k) const;
    utime last() const { return time_of(count - 1); }
};

// The record that flags a leap second next to the break between two spans of a channel (the
// last of the first span, or the first of the second), as its run; null when neither does.
const run* leap_at_break(const span& a, const span& b);

// The spans of one channel from its records, in time order. Every record given that has samples
// (has_samples) takes part, kept or not; records of text or without samples are passed over.
std::vector<span> build_spans(const std::vector<const record*>& records);

// Forgets the runs' samples (each run's data) and joins each run to the one before it where the
// two are adjacent, its record's instants go on from that run's exactly (an interval of a whole
// number of microseconds, so that every instant is its record's start plus a multiple of it)
// and the two flag the same leap second: the instants stay what they were, held in one run but
// where a record's clock stepped. `rate` is the runs' rate.
void join_runs(std::vector<run>& runs, double rate);

// join_runs over the span's runs: a span kept for its instants alone.
void drop_samples(span& s);

// The records (indices into st.records) among a channel's `records` whose samples reach, with an
// interval's room, into the time of an overlap of its `spans`: those whose samples the
// overlaps' comparison needs, when the spans were built from the headers alone.
std::vector<std::size_t> records_near_overlaps(const store& st,
                                               const std::vector<const record*>& records,
                                               const std::vector<span>& spans);

// The records of each channel of the store that take part in its spans: every one with samples
// (kept_only false), or only those whose samples were kept.
std::vector<std::vector<const record*>> records_by_channel(const store& st, bool kept_only);

// Each sample's value as a double, for comparisons and reports.
double sample_at(const run& r, std::int64_t k);

}  // namespace mseed2rec
