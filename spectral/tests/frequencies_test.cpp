// The frequency range of a window, the checks of the options, the logarithmic grid.
#include "spectral/frequencies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(Frequencies, RangeOfTheUsualWindow) {
    // 4096 samples at 0.01 s: T = 40.96 s, fN = 50 Hz (by hand).
    const spectral::frequency_range r = spectral::range_for(4096, 0.01);
    EXPECT_DOUBLE_EQ(r.lowest, 1.0 / 40.96);
    EXPECT_DOUBLE_EQ(r.fmin, 10.0 / 40.96);
    EXPECT_EQ(r.highest, 50.0);
    EXPECT_EQ(r.fmax, 25.0);
}

struct check_case {
    double fmin, fmax;
    int nfreq;
    const char* want;  // a part of the reason; "" when usable
};

TEST(Frequencies, OptionsOutsideTheWindowAreRefused) {
    // Window of 16 samples at 0.125 s: T = 2 s, so 0.5 Hz to 4 Hz are allowed.
    const spectral::frequency_range r = spectral::range_for(16, 0.125);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const check_case cases[] = {
        {0.5, 4.0, 2, ""},
        {0.49, 4.0, 100, "--fmin 0.49 Hz is below one cycle per window (0.5 Hz)"},
        {0.5, 4.01, 100, "--fmax 4.01 Hz is above the Nyquist frequency (4 Hz)"},
        {2.0, 2.0, 100, "--fmin 2 Hz is not below --fmax 2 Hz"},
        {nan, 2.0, 100, "--fmin NaN Hz is below"},
        {1.0, 2.0, 1, "--nfreq 1 is not between 2 and 10000"},
        {1.0, 2.0, 10001, "--nfreq 10001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        const std::string why = spectral::check_frequencies(r, c.fmin, c.fmax, c.nfreq);
        if (*c.want == '\0') {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find(c.want), std::string::npos) << why;
        }
    }
}

TEST(Frequencies, GridIsLogarithmicWithExactEnds) {
    const std::vector<double> f = spectral::log_grid(0.5, 20.0, 3);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0], 0.5);
    EXPECT_NEAR(f[1], 3.1622776601683795, 4e-15);  // sqrt(0.5 * 20) = sqrt(10), by hand
    EXPECT_EQ(f[2], 20.0);
}

}  // namespace
