// The instants of a channel: each sample at the instant its own record gives it, counted on from
// the nearest record outside them; and the lines' edges, exact where --start/--end give them,
// within the tolerance where the channels' data do. Expected values worked out by hand from the
// records' start times (microseconds) and rates.
#include "mseed2rec/plan_steps.h"
#include "mseed2rec/records.h"
#include "mseed2rec/timeline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using mseed2rec::utime;

// A record of the channel as its header tells it (no samples kept).
mseed2rec::record header(utime start, double rate, std::int64_t count) {
    mseed2rec::record r;
    r.start = start;
    r.rate = rate;
    r.count = count;
    return r;
}

std::vector<mseed2rec::span> spans_of(const std::vector<mseed2rec::record>& records) {
    std::vector<const mseed2rec::record*> p;
    for (const auto& r : records) p.push_back(&r);
    return mseed2rec::build_spans(p);
}

// 1 Hz, three records of 100 samples whose starts drift by 100 us each (within 0.05 of an
// interval of the first record's grid, so one span): 0.0695 s, 100.0694 s, 200.0693 s.
const std::vector<mseed2rec::record> drifting = {
    header(69500, 1.0, 100), header(100069400, 1.0, 100), header(200069300, 1.0, 100)};

struct instant_case {
    std::int64_t k;
    utime want;
    const char* from;
};

TEST(SpanInstants, EachSampleAtItsOwnRecord) {
    const auto spans = spans_of(drifting);
    ASSERT_EQ(spans.size(), 1u);
    const instant_case cases[] = {
        {0, 69500, "first record's start"},
        {99, 99069500, "first record: 0.0695 + 99 s"},
        {100, 100069400, "second record's own start (its first record's grid: 100.0695)"},
        {299, 299069300, "third record: 200.0693 + 99 s"},
        {-1, -930500, "before the span: back from the first record"},
        {300, 300069300, "after the span: on from the last record"},
    };
    for (const instant_case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(spans[0].time_of(c.k), c.want);
    }
    EXPECT_EQ(spans[0].last(), 299069300);
}

TEST(SpanInstants, OverlapKeepsTheSpansOwnAndNonWholeIntervals) {
    // 100 Hz: a record 40 us off the grid overlapping the first's last 10 samples; the span keeps
    // its own samples there and takes the rest (samples 100-109) at the second record's instants.
    const auto a = spans_of({header(0, 100.0, 100), header(900040, 100.0, 20)});
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].time_of(95), 950000);    // the first record's
    EXPECT_EQ(a[0].time_of(100), 1000040);  // 0.90004 s + 10 intervals
    EXPECT_EQ(a[0].last(), 1090040);        // 0.90004 s + 19 intervals
    // 3 Hz, an interval of 333333.33 us: each instant rounded to the microsecond from its own
    // record's start, never summed.
    const auto b = spans_of({header(0, 3.0, 3), header(1000000, 3.0, 3)});
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].time_of(1), 333333);
    EXPECT_EQ(b[0].time_of(2), 666667);
    EXPECT_EQ(b[0].time_of(4), 1333333);
    EXPECT_EQ(b[0].time_of(5), 1666667);
}

TEST(SpanInstants, DroppingTheSamplesKeepsTheInstantsInFewerRuns) {
    struct drop_case {
        std::vector<mseed2rec::record> records;
        std::size_t runs;  // after: one per stretch of records whose instants go on exactly
        const char* what;
    };
    const drop_case cases[] = {
        {drifting, 3, "each record's clock 100 us behind the one before: three runs stay"},
        {{header(0, 100.0, 100), header(1000000, 100.0, 100), header(2000000, 100.0, 50)},
         1,
         "100 Hz records that go on exactly: one run"},
        {{header(0, 100.0, 100), header(900000, 100.0, 20), header(1100000, 100.0, 10)},
         1,
         "an exact overlap, then exactly on: one run"},
        {{header(0, 3.0, 3), header(1000000, 3.0, 3)}, 2, "3 Hz, no whole interval: kept apart"},
    };
    for (const drop_case& c : cases) {
        SCOPED_TRACE(c.what);
        auto spans = spans_of(c.records);
        ASSERT_EQ(spans.size(), 1u);
        const mseed2rec::span before = spans[0];
        mseed2rec::drop_samples(spans[0]);
        EXPECT_EQ(spans[0].runs.size(), c.runs);
        for (std::int64_t k = -2; k < before.count + 2; ++k)
            ASSERT_EQ(spans[0].time_of(k), before.time_of(k)) << "sample " << k;
    }
}

struct edge_case {
    utime from, to;
    bool exact_from, exact_to;
    utime first;  // the instant of line 0
    std::int64_t lines;
    const char* from_where;
};

TEST(GridEdges, ExactWhereGivenWithinTheToleranceWhereTheDataSet) {
    const auto spans = spans_of(drifting);
    const edge_case cases[] = {
        {0, 5000000, true, true, 69500, 5,
         "0.0695 s after --start: the first sample, none missing"},
        {-1000000, 5000000, true, true, -930500, 6, "one instant before the first sample"},
        {100069450, 103000000, true, true, 101069400, 2,
         "sample 100 at its own 100.0694 s, before --start"},
        {100069400, 103000000, true, true, 100069400, 3, "--start at an instant: taken"},
        {0, 200069350, true, true, 69500, 201, "sample 200 at its own 200.0693 s, before --end"},
        {0, 200069300, true, true, 69500, 200, "--end at an instant: left out"},
        {109500, 300069300, false, false, 69500, 300,
         "the data's edges: 0.04 of an interval counts as at them"},
        {129500, 300069300, false, false, 1069500, 299,
         "the data's start 0.06 of an interval after an instant: the next one"},
        {69500, 299099300, false, false, 69500, 299,
         "the data's end (the instant after a channel's last sample) 0.03 of an interval after "
         "an instant: that instant has no sample of the channel, left out"},
    };
    for (const edge_case& c : cases) {
        SCOPED_TRACE(c.from_where);
        mseed2rec::window w;
        w.from = c.from;
        w.to = c.to;
        w.exact_from = c.exact_from;
        w.exact_to = c.exact_to;
        const mseed2rec::line_grid g = mseed2rec::grid_of(spans[0], spans, w);
        EXPECT_EQ(g.time_of(0), c.first);
        EXPECT_EQ(g.lines, c.lines);
    }
}

}  // namespace
