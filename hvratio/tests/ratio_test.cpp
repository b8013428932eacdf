// The horizontal means and the ratio, with the mark for a ratio that cannot be formed.
#include "hvratio/ratio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Each case is one frequency: the smoothed Z, N and E, the mean, and the exact expected ratio.
struct ratio_case {
    double z, n, e;
    hvratio::horizontal_mean mean;
    double want;
    const char* from;
};

TEST(Ratio, HorizontalMeansAndMissingValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto q = hvratio::horizontal_mean::quadratic;
    const auto g = hvratio::horizontal_mean::geometric;
    // Worked case: the quadratic mean of 3 and 4 is sqrt((9 + 16) / 2) = sqrt(12.5), and dividing
    // by 2 gives about 1.7678. In the last case 1e300 squared overflows to infinity, so the ratio
    // is not finite and gives the mark even though Z is positive.
    const ratio_case cases[] = {
        {2, 3, 4, q, 1.7677669529663689, "sqrt(12.5) / 2, NumPy"},
        {2, 3, 4, g, 1.7320508075688772, "sqrt(12) / 2, NumPy"},
        {1.5, 4.5, 4.5, q, 3.0, "N = E: both means give N / Z, by hand"},
        {1.5, 4.5, 4.5, g, 3.0, "N = E, geometric"},
        {0, 1, 1, q, 999.0, "Z = 0: cannot be formed"},
        {0, 0, 0, q, 999.0, "0 / 0: cannot be formed"},
        {nan, 1, 1, q, 999.0, "a smoothed Z without bins (NaN)"},
        {1, nan, 1, g, 999.0, "a smoothed N without bins (NaN)"},
        {1e-300, 1e300, 1e300, q, 999.0, "overflow: not a finite ratio"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        double hv = 0.0;
        // Each field's address serves as an array of one value, with m = 1.
        hvratio::hv_ratio(&c.z, &c.n, &c.e, 1, c.mean, &hv);
        // The comparison is exact, so each expected value is the double the computation must land
        // on.
        EXPECT_EQ(hv, c.want);
    }
}

}  // namespace
