// Unit tests of the window arithmetic and of the laying of candidate windows.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "windowlist/lay.h"
#include "windowlist/window_arith.h"

namespace windowlist {
namespace {

TEST(WindowArith, WindowLengthAndStartRecordsRoundAsStated) {
    struct row {
        double t;
        double dt;
        std::int32_t want;
        const char* from;
    };
    // start_record: integer part of t/dt + 0.5, toward zero, plus one.
    const row starts[] = {
        {0.29, 0.01, 30, "0.29/0.01 = 28.999999999999996; + 0.5 gives 29"},
        {1.1, 0.25, 5, "4.4 + 0.5 truncates to 4"},
        {1.15, 0.25, 6, "4.6 + 0.5 truncates to 5"},
        {0.0, 0.25, 1, "zero"},
        {-0.3, 0.25, 1, "-0.7 truncates toward zero to 0"},
        {-0.4, 0.25, 0, "-1.1 truncates to -1"},
        {0.125, 0.25, 2, "a half goes up"},
        {40.96, 0.01, 4097, "example"},
    };
    for (const auto& c : starts) {
        SCOPED_TRACE(c.from);
        std::int32_t k = -99;
        ASSERT_TRUE(start_record(c.t, c.dt, k));
        EXPECT_EQ(k, c.want);
    }
    // window_samples: the same rounding without the one.
    const row lengths[] = {
        {0.29, 0.01, 29, "twin 0.29 at dt 0.01"},
        {40.96, 0.01, 4096, "example"},
        {2.0, 0.25, 8, "exact"},
        {1.9, 0.25, 8, "7.6 + 0.5"},
        {0.3, 0.25, 1, "1.2 + 0.5"},
    };
    for (const auto& c : lengths) {
        SCOPED_TRACE(c.from);
        std::int32_t n = -99;
        ASSERT_TRUE(window_samples(c.t, c.dt, n));
        EXPECT_EQ(n, c.want);
    }
    // Quotients beyond a 32-bit record number, and not-a-number, give none.
    std::int32_t k = 0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(start_record(nan, 0.25, k));
    EXPECT_FALSE(start_record(1e300, 0.25, k));
    EXPECT_FALSE(start_record(2147483647.0, 1.0, k));  // record 2147483648
    EXPECT_TRUE(start_record(2147483646.0, 1.0, k));
    EXPECT_EQ(k, 2147483647);
    EXPECT_FALSE(window_samples(nan, 0.25, k));
    EXPECT_FALSE(window_samples(3e9, 1.0, k));
}

TEST(Lay, WholeWindowsAndTheirStep) {
    struct row {
        double twin, dt, overlap;
        std::int32_t nlen;  // 0: refused
        std::int64_t step;
        const char* from;
    };
    // Hand-worked: nlen = trunc(twin/dt + 0.5) when |nlen dt - twin| <= 1e-6 twin, at least 2;
    // step = nlen - trunc(nlen overlap/100 + 0.5), at least 1.
    const row rows[] = {
        {40.96, 0.01, 0.0, 4096, 4096, "the example's windows, no overlap"},
        {40.96, 0.01, 50.0, 4096, 2048, "half overlap"},
        {40.96, 0.01, 99.99, 4096, 1, "4095.59 shared rounds to 4096: one sample still"},
        {10.0, 0.01, 33.0, 1000, 670, "330 shared"},
        {0.03, 0.01, 50.0, 3, 1, "1.5 shared rounds up to 2"},
        {40.955, 0.01, 0.0, 0, 0, "half a sample off"},
        {40.96000001, 0.01, 0.0, 4096, 4096, "1e-8 s off: within 1e-6 of the length"},
        {0.01, 0.01, 0.0, 0, 0, "one sample is no window"},
        {-1.0, 0.01, 0.0, 0, 0, "negative"},
        {std::numeric_limits<double>::quiet_NaN(), 0.01, 0.0, 0, 0, "not a number"},
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.from);
        std::int32_t n = -1;
        const std::string why = whole_window(c.twin, c.dt, n);
        if (c.nlen == 0) {
            EXPECT_FALSE(why.empty());
            EXPECT_EQ(n, -1);
            continue;
        }
        EXPECT_EQ(why, "");
        EXPECT_EQ(n, c.nlen);
        EXPECT_EQ(window_step(n, c.overlap), c.step);
    }
    std::int32_t n = 0;
    EXPECT_EQ(whole_window(40.955, 0.01, n),
              "40.955 s is not a whole number (2 or more) of samples of 0.01 s");
}

TEST(Lay, WindowsFitWholeInsideEachRun) {
    std::vector<std::int64_t> starts;
    lay_windows(0, 10, 4, 3, starts);   // 0 3 6: the next, 9, would end past 10 records
    lay_windows(100, 4, 4, 3, starts);  // a run of exactly one window
    lay_windows(200, 3, 4, 3, starts);  // a run shorter than a window: none
    lay_windows(300, 9, 4, 1, starts);  // step 1: 300 .. 305
    const std::vector<std::int64_t> want = {0, 3, 6, 100, 300, 301, 302, 303, 304, 305};
    EXPECT_EQ(starts, want);
}

}  // namespace
}  // namespace windowlist
