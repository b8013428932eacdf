// The time column: its form per rate, and the time of a line from its index.
#include "mseed2rec/write_lines.h"

#include <gtest/gtest.h>

namespace {

struct time_case {
    double rate;
    std::int64_t line;
    const char* want;
    const char* from;
};

TEST(TimeColumn, FewestDecimalsThatShowTheIntervalExactly) {
    const time_case cases[] = {
        {100.0, 0, "0.00", "interval 0.01 s: two decimals"},
        {100.0, 1, "0.01", "one interval"},
        {100.0, 8639999, "86399.99", "last line of a day: 8639999 x 0.01 by hand"},
        {40.0, 3, "0.075", "interval 0.025 s: three decimals"},
        {200.0, 7, "0.035", "interval 0.005 s"},
        {250.0, 1, "0.004", "interval 0.004 s"},
        {20000.0, 3, "0.00015", "interval 50 us: five decimals"},
        {1.0, 86399, "86399", "interval 1 s: no decimals"},
        {0.1, 2, "20", "interval 10 s"},
        {3.0, 1, "0.3333333333333333", "1/3 s is no whole number of us: nearest double"},
        {3.0, 3, "1", "3/3: the double 1 in its shortest form"},
    };
    for (const time_case& c : cases) {
        SCOPED_TRACE(c.from);
        // s starts empty, so it holds only what put_time writes.
        std::string s;
        mseed2rec::put_time(s, mseed2rec::time_column_for(c.rate), c.line);
        // A bar is added to both sides so that a trailing blank or extra character stands out in
        // the failure message.
        EXPECT_EQ(s + "|", std::string(c.want) + "|");
    }
}

// interval_text uses the same fewest-decimals form for the interval alone.
TEST(TimeColumn, IntervalAsReported) {
    EXPECT_EQ(mseed2rec::interval_text(100.0), "0.01");
    EXPECT_EQ(mseed2rec::interval_text(40.0), "0.025");
    EXPECT_EQ(mseed2rec::interval_text(1.0), "1");
}

}  // namespace
