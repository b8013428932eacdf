// Student-t critical values: the table rows, the limit row and each interpolation line.
#include "runmean/tv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

struct tv_case {
    std::int32_t n;
    double t95, t99;
    const char* from;
};

// Rows of the table and the limit row: the values as written in the table. Points on the lines:
// the bits of gfortran's double precision for slope = (v_upper - v_lower) / (upper - lower),
// then slope * (n - lower) + v_lower, printed with write(*,'(es25.17)'); the values by hand,
// rounding aside, follow each row.
constexpr tv_case tv_cases[] = {
    {1, 12.706, 63.657, "first row"},
    {2, 4.303, 9.925, "second row"},
    {17, 2.110, 2.898, "a middle row"},
    {30, 2.042, 2.750, "last row"},
    {31, 2.03989999999999982e+00, 2.74540000000000006e+00,
     "first step of the line 30-40: 2.0399, 2.7454"},
    {35, 2.03149999999999986e+00, 2.72700000000000031e+00,
     "middle of the line 30-40: 2.0315, 2.727"},
    {40, 2.02099999999999991e+00, 2.70400000000000018e+00,
     "node 40 from the line below it: 2.021, 2.704"},
    {41, 2.01994999999999969e+00, 2.70179999999999998e+00,
     "first step of the line 40-60: 2.01995, 2.7018"},
    {50, 2.01049999999999995e+00, 2.68200000000000038e+00,
     "middle of the line 40-60: 2.0105, 2.682"},
    {60, 2.00000000000000000e+00, 2.66000000000000014e+00,
     "node 60 from the line below it: 2.000, 2.660"},
    {61, 1.99966666666666670e+00, 2.65928333333333367e+00,
     "first step of the line 60-120: 2.000 - 0.02/60, 2.660 - 0.043/60"},
    {100, 1.98666666666666658e+00, 2.63133333333333352e+00,
     "inside the line 60-120: 1.986667, 2.631333"},
    {120, 1.97999999999999998e+00, 2.61699999999999999e+00,
     "node 120 from the line below it: 1.980, 2.617"},
    {121, 1.97997727272727264e+00, 2.61695340909090923e+00,
     "first step of the line 120-1000: 1.980 - 0.02/880, 2.617 - 0.041/880"},
    {560, 1.96999999999999997e+00, 2.59649999999999981e+00,
     "middle of the line 120-1000: 1.970, 2.5965"},
    {563, 1.96993181818181817e+00, 2.59636022727272753e+00,
     "a point where the slope taken first shows in the last bit of t99: 1.969932, 2.596360"},
    {999, 1.96002272727272731e+00, 2.57604659090909083e+00,
     "last step before the limit: 1.960023, 2.576047"},
    {1000, 1.960, 2.576, "limit row"},
    {1001, 1.960, 2.576, "beyond the limit"},
    {std::numeric_limits<std::int32_t>::max(), 1.960, 2.576, "largest n"},
};

TEST(tv, values_at_rows_nodes_and_lines) {
    for (const tv_case& c : tv_cases) {
        SCOPED_TRACE(c.from);
        SCOPED_TRACE(c.n);
        double t95 = -1.0, t99 = -1.0;
        runmean::tv(c.n, t95, t99);
        EXPECT_EQ(t95, c.t95);
        EXPECT_EQ(t99, c.t99);
    }
}

// Both columns fall as n grows, across every seam between table, lines and limit.
TEST(tv, falls_monotonically) {
    double p95 = 0.0, p99 = 0.0;
    runmean::tv(1, p95, p99);
    for (std::int32_t n = 2; n <= 1100; ++n) {
        double t95 = 0.0, t99 = 0.0;
        runmean::tv(n, t95, t99);
        ASSERT_LE(t95, p95) << "n = " << n;
        ASSERT_LE(t99, p99) << "n = " << n;
        p95 = t95;
        p99 = t99;
    }
}

// No row below 1: the outputs are set, and to a value that cannot pass for a critical value.
TEST(tv, below_one_gives_nan) {
    for (std::int32_t n : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
        double t95 = 1.0, t99 = 1.0;
        runmean::tv(n, t95, t99);
        EXPECT_TRUE(std::isnan(t95)) << n;
        EXPECT_TRUE(std::isnan(t99)) << n;
    }
}

}  // namespace
