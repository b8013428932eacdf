// The delete-one jackknife's standard error.
#include "phasevel/jackknife.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Jackknife, OfTheMeanIsTheStandardErrorOfTheMean) {
    // The windows' values 1, 2, 3, 4: the means without each, 3, 8/3, 7/3, 2; their mean 2.5;
    // se = sqrt(3/4 * (0.25 + 1/36 + 1/36 + 0.25)) = sqrt(5/12), which is s / sqrt(4) with
    // s^2 = 5/3, the sample variance (by hand).
    EXPECT_NEAR(phasevel::jackknife_se({3.0, 8.0 / 3.0, 7.0 / 3.0, 2.0}), std::sqrt(5.0 / 12.0),
                1e-15);
}

TEST(Jackknife, NeedsTwoFiniteValues) {
    EXPECT_TRUE(std::isnan(phasevel::jackknife_se({1.0})));
    EXPECT_TRUE(std::isnan(phasevel::jackknife_se({})));
    EXPECT_TRUE(
        std::isnan(phasevel::jackknife_se({1.0, std::numeric_limits<double>::quiet_NaN(), 2.0})));
    EXPECT_EQ(phasevel::jackknife_se({2.0, 2.0}), 0.0);
}

}  // namespace
