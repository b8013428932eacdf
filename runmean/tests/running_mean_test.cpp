// Screening and accumulation of the values, and the finalisation of a record by its count.
#include "runmean/running_mean.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using runmean::state;

// Infinite sums make the difference of the squares inf - inf, which is how the test row for a NaN
// d is built.
constexpr double inf = std::numeric_limits<double>::infinity();

// Builds an accumulator at x 1 from its sums, count and extremes, so each test row gives the whole
// state to accumulate into or finalise.
state make(double sum, double sum_sq, std::int32_t count, double v_min, double v_max) {
    state st;
    st.x = 1.0;
    st.sum = sum;
    st.sum_sq = sum_sq;
    st.count = count;
    st.v_min = v_min;
    st.v_max = v_max;
    return st;
}

// Every accumulation row that starts from nothing copies this state, so fresh_accumulator checking
// its values also pins the start of those rows.
const state fresh = runmean::fresh_state();

struct acc_case {
    state before;
    double v;
    std::int32_t log_flag;
    state want;
    const char* from;
};

// v_min starts at 1e10 and v_max at -1e10, so the first value screened replaces both: from fresh,
// 3.0 gives v_min 3 and v_max 3.
TEST(running_mean, fresh_accumulator) {
    EXPECT_EQ(fresh.count, 0);
    EXPECT_EQ(fresh.sum, 0.0);
    EXPECT_EQ(fresh.sum_sq, 0.0);
    EXPECT_EQ(fresh.v_min, 1e10);
    EXPECT_EQ(fresh.v_max, -1e10);
}

// log10(999), its square and the square of 998.99999998: gfortran, write(*,'(es25.17)').
TEST(running_mean, screening_and_accumulation) {
    // The expected values are exact doubles, compared bit for bit with EXPECT_EQ, so they are
    // written to 17 significant digits rather than rounded.
    constexpr double l999 = 2.99956548822598235e+00;
    constexpr double l999_sq = 8.99739311815637599e+00;
    constexpr double v_sq = 9.98000999960039975e+05;  // 998.99999998 squared
    // Each row gives the state after one call, for example make(3, 9, 1, 3, 3) plus -1 gives sum 3
    // - 1 = 2, sum_sq 9 + 1 = 10, count 2 and v_min -1, with v_max staying 3.
    const acc_case cases[] = {
        {fresh, 3.0, 0, make(3, 9, 1, 3, 3), "a plain value"},
        {make(3, 9, 1, 3, 3), -1.0, 0, make(2, 10, 2, -1, 3), "a second value: sums, v_min"},
        {fresh, 999.0, 0, fresh, "999 is missing"},
        {fresh, 999.0, 7, fresh, "999 is missing with any log_flag but 1"},
        {fresh, 100.0, 2, make(100, 10000, 1, 100, 100), "log_flag 2 averages plain values"},
        {fresh, 100.0, 1, make(2, 4, 1, 2, 2), "log_flag 1: the common logarithm"},
        {fresh, 999.0, 1, make(l999, l999_sq, 1, l999, l999), "log_flag 1: 999 is a value"},
        {fresh, 0.0, 1, fresh, "log_flag 1: zero is missing"},
        {fresh, -0.0, 1, fresh, "log_flag 1: negative zero is missing"},
        {fresh, -5.0, 1, fresh, "log_flag 1: a negative value is missing"},
        {fresh, 999.000000001, 0, make(0, 0, 0, 999.000000001, 999.000000001),
         "within 1e-8 of 999: moves v_min and v_max, not accepted"},
        {fresh, 998.9999999995, 0, make(0, 0, 0, 998.9999999995, 998.9999999995),
         "within 1e-8 below 999"},
        {fresh, 998.99999998, 0, make(998.99999998, v_sq, 1, 998.99999998, 998.99999998),
         "2e-8 from 999: accepted"},
        {make(999, 5, 3, 1, 2), 4.0, 0, make(999, 5, 3, 1, 4),
         "a sum of 999: no value accepted, v_max still follows"},
        {make(999.000000005, 5, 3, 1, 2), 0.5, 0, make(999.000000005, 5, 3, 0.5, 2),
         "a sum within 1e-8 of 999"},
        {make(0, 0, std::numeric_limits<std::int32_t>::max(), 1, 1), 1.0, 0,
         make(1, 1, std::numeric_limits<std::int32_t>::min(), 1, 1),
         "a count at the 32-bit limit wraps around"},
    };
    // Each row works on its own copy of before. Only the sums, count and extremes are compared, so
    // x is never checked here.
    for (const acc_case& c : cases) {
        SCOPED_TRACE(c.from);
        state st = c.before;
        runmean::accumulate(st, c.v, c.log_flag);
        EXPECT_EQ(st.sum, c.want.sum);
        EXPECT_EQ(st.sum_sq, c.want.sum_sq);
        EXPECT_EQ(st.count, c.want.count);
        EXPECT_EQ(st.v_min, c.want.v_min);
        EXPECT_EQ(st.v_max, c.want.v_max);
    }
}

// After finalise, sum holds the mean and sum_sq holds the standard deviation (999 where
// undefined). count is expected separately because a count of 100000 comes back as 99998.
struct fin_case {
    state before;
    double sum, sum_sq;  // mean and standard deviation, or 999
    std::int32_t count;
    double half95, half99;
    const char* from;
};

// The expected mean, standard deviation and half-widths are the bits of gfortran's double
// precision for the steps of finalise in their written grouping, (t95 * s) / sqrt(r) and
// (s * t99) / sqrt(r) with t from tv, printed with write(*,'(es25.17)').
TEST(running_mean, finalisation_by_count) {
    // For the worked row (values 1 and 3), the mean is 4 / 2 = 2 and s is sqrt((10 - 4 * 4 / 2) /
    // 1) = sqrt(2). With t = tv(1) = 12.706, half95 is 12.706 * sqrt(2) / sqrt(2) = 12.706. The
    // 99999 row follows the same path: 499987 - 199998^2 / 99999 = 99991, over 99998.
    const fin_case cases[] = {
        {make(0, 0, 0, 1e10, -1e10), 999, 999, 0, 999, 999, "count 0: nothing defined"},
        {make(5, 25, 1, 5, 5), 5, 0, 1, 999, 999, "count 1: the value is its own mean"},
        {make(4, 10, 2, 1, 3), 2, 1.41421356237309515e+00, 2, 12.706, 63.657,
         "worked example: values 1 and 3, s = sqrt(2), t / sqrt(2) * s gives t back"},
        {make(6, 12, 3, 2, 2), 2, 0, 3, 999, 999, "equal values: d = 0"},
        {make(0.30000000000000004, 0.030000000000000002, 3, 0.1, 0.1), 0.10000000000000002, 999, 3,
         999, 999, "0.1 three times: rounding makes d negative"},
        {make(0, 998001, 2, -706, 706), 0, 999, 2, 999, 999, "a standard deviation of exactly 999"},
        {make(inf, inf, 2, 1, 2), inf, 999, 2, 999, 999, "d is NaN (inf - inf)"},
        {make(0, 30, 31, -1, 1), 0, 1, 31, 3.66754026738674355e-01, 4.93914580573631024e-01,
         "31 values: tv(30), the last table row: 2.042 and 2.750 over sqrt(31)"},
        {make(0, 31, 32, -1, 1), 0, 1, 32, 3.60606780735609533e-01, 4.85322739267386893e-01,
         "32 values: tv(31) on the line 30-40, about 2.0399 and 2.7454 over sqrt(32)"},
        {make(199998, 499987, 99999, 1, 5), 2, 9.99964998687440043e-01, 99999,
         6.19787826301599395e-03, 8.14578285996387860e-03,
         "99999: the last count without trimming; s = sqrt(99991 / 99998), t 1.96 and 2.576"},
        {make(200002, 500015, 100000, 1, 5), 2, 1, 99998, 6.19812619550188810e-03,
         8.14610871408819569e-03, "100000: v_min and v_max left out, count less 2, s = 1"},
        {make(200002, 400018, 100000, 1, 5), 2, 0, 99998, 999, 999,
         "100000: 99998 values of 2 once 1 and 5 are left out: d = 0"},
    };
    // v_min and v_max are checked against before, so finalise must leave them as they were, even
    // in the 100000 rows where it leaves those two values out of the mean.
    for (const fin_case& c : cases) {
        SCOPED_TRACE(c.from);
        state st = c.before;
        runmean::finalise(st);
        EXPECT_EQ(st.sum, c.sum);
        EXPECT_EQ(st.sum_sq, c.sum_sq);
        EXPECT_EQ(st.count, c.count);
        EXPECT_EQ(st.v_min, c.before.v_min);
        EXPECT_EQ(st.v_max, c.before.v_max);
        EXPECT_EQ(st.half95, c.half95);
        EXPECT_EQ(st.half99, c.half99);
    }
}

// A negative count (only a hand-written state can hold one) takes the formula of 2 and more:
// the standard deviation is the square root of a negative number, and nothing passes for a
// result.
TEST(running_mean, negative_count_gives_nan) {
    // With count -1, the mean is 1 / -1 = -1 and the count stays -1. The variance comes out
    // negative, so its square root and both half-widths are NaN.
    state st = make(1, 1, -1, 1, 1);
    runmean::finalise(st);
    EXPECT_EQ(st.count, -1);
    EXPECT_EQ(st.sum, -1.0);
    EXPECT_TRUE(std::isnan(st.sum_sq));
    EXPECT_TRUE(std::isnan(st.half95));
    EXPECT_TRUE(std::isnan(st.half99));
}

}  // namespace
