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
    double tol;  // 0: the value exactly
    const char* from;
};

constexpr double line_tol = 1e-12;  // interpolated values: the written slope, rounding aside
constexpr double six_places = 5e-7;  // values the algorithm gives to six decimals

constexpr tv_case tv_cases[] = {
    {1, 12.706, 63.657, 0, "first row"},
    {2, 4.303, 9.925, 0, "second row"},
    {17, 2.110, 2.898, 0, "a middle row"},
    {30, 2.042, 2.750, 0, "last row"},
    {31, 2.0399, 2.7454, line_tol, "first step of the line 30-40"},
    {35, 2.0315, 2.727, line_tol, "middle of the line 30-40"},
    {40, 2.021, 2.704, line_tol, "node 40 from the line below it"},
    {41, 2.01995, 2.7018, line_tol, "first step of the line 40-60"},
    {50, 2.0105, 2.682, line_tol, "middle of the line 40-60"},
    {60, 2.000, 2.660, line_tol, "node 60 from the line below it"},
    {61, 2.0 - 0.02 / 60, 2.660 - 0.043 / 60, line_tol, "first step of the line 60-120"},
    {100, 1.986667, 2.631333, six_places, "inside the line 60-120"},
    {120, 1.980, 2.617, line_tol, "node 120 from the line below it"},
    {121, 1.980 - 0.02 / 880, 2.617 - 0.041 / 880, line_tol, "first step of the line 120-1000"},
    {560, 1.970, 2.5965, line_tol, "middle of the line 120-1000"},
    {999, 1.960023, 2.576047, six_places, "last step before the limit"},
    {1000, 1.960, 2.576, 0, "limit row"},
    {1001, 1.960, 2.576, 0, "beyond the limit"},
    {std::numeric_limits<std::int32_t>::max(), 1.960, 2.576, 0, "largest n"},
};

TEST(tv, values_at_rows_nodes_and_lines) {
    for (const tv_case& c : tv_cases) {
        SCOPED_TRACE(c.from);
        SCOPED_TRACE(c.n);
        double t95 = -1.0, t99 = -1.0;
        runmean::tv(c.n, t95, t99);
        if (c.tol == 0) {
            EXPECT_EQ(t95, c.t95);
            EXPECT_EQ(t99, c.t99);
        } else {
            EXPECT_NEAR(t95, c.t95, c.tol);
            EXPECT_NEAR(t99, c.t99, c.tol);
        }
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
