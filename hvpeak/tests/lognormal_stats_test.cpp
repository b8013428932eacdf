// The lognormal statistics of a few curves against NumPy.
#include "hvpeak/lognormal_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(LognormalStats, AgreeWithNumpyAndSkipMissingValuesAndZeros) {
    const std::vector<double> f = {1.0, 2.0, 4.0, 8.0, 16.0, 32.0};
    const std::vector<std::vector<double>> windows = {
        {1.5, 2.0, 3.0, 999.0, 999.0, 999.0},
        {1.2, 2.5, 0.0, 1.1, 0.0, 999.0},
        {1.8, 3.5, 4.0, 1.3, 2.0, 999.0},
    };
    hvpeak::log_accumulator acc(f.size());
    for (const auto& w : windows) acc.add(w);
    const hvpeak::lognormal_curve c = hvpeak::finish(f, acc);

    // numpy 1.24 on the values of each frequency (999 and 0 left out): 10**mean(log10(v)),
    // 10**std(log10(v), ddof=1), 10**(mean - std), 10**(mean + std). At 4 Hz A is sqrt(3 * 4)
    // (by hand: the geometric mean of two values); at 16 Hz one value, 2, and no spread; at 32
    // Hz none.
    struct row {
        int n;
        double a, sigma_a, a_over, a_times;
    };
    const double nan = std::nan("");
    const row want[] = {
        {3, 1.479727244598282, 1.225164057869463, 1.2077788563039464, 1.8129086355320305},
        {3, 2.596247050925552, 1.3253995128203924, 1.9588411085204427, 3.4410645764581074},
        {2, 3.464101615137755, 1.2255894896086423, 2.826477906761357, 4.245566530449154},
        {2, 1.1958260743101399, 1.125384861303396, 1.0625929985633185, 1.3457645607805013},
        {1, 2.0, nan, nan, nan},
        {0, nan, nan, nan, nan},
    };
    const auto same = [](double have, double w) {
        if (std::isnan(w)) {
            EXPECT_TRUE(std::isnan(have)) << have;
        } else {
            EXPECT_NEAR(have, w, 1e-14 * w);
        }
    };
    for (std::size_t i = 0; i < f.size(); ++i) {
        SCOPED_TRACE(f[i]);
        EXPECT_EQ(c.n[i], want[i].n);
        same(c.a[i], want[i].a);
        same(c.sigma_a[i], want[i].sigma_a);
        same(c.a_over[i], want[i].a_over);
        same(c.a_times[i], want[i].a_times);
    }
}

}  // namespace
