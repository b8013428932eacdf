// The cosine taper: weights at the ends, the count of tapered samples, the untouched middle.
#include "spectral/taper.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct taper_case {
    int n;
    double p;
    std::vector<double> want;
    const char* from;
};

TEST(Taper, WeightsOfShortWindows) {
    const taper_case cases[] = {
        {6, 0.0, {1, 1, 1, 1, 1, 1}, "p = 0 leaves the window as it is"},
        {20,
         0.1,
         {0, 0.5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.5, 0},
         "m = 2: 0.5 (1 - cos(pi / 2)) = 0.5, by hand"},
        // NumPy: 0.5 * (1 - np.cos(np.pi / 3)), 0.5 * (1 - np.cos(2 * np.pi / 3)).
        {10,
         0.3,
         {0, 0.24999999999999994, 0.7499999999999999, 1, 1, 1, 1, 0.7499999999999999,
          0.24999999999999994, 0},
         "m = 3, NumPy"},
        {4, 0.5, {0, 0.5, 0.5, 0}, "p = 0.5: the two bells meet, by hand"},
        {5, 0.5, {0, 0.5, 1, 0.5, 0}, "p = 0.5, odd n: m = floor(2.5) = 2, middle sample 1"},
        {19,
         0.1,
         {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
         "m = floor(1.9) = 1: only the end samples, weight 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        const std::vector<double> w = spectral::cosine_taper(c.n, c.p);
        ASSERT_EQ(w.size(), c.want.size());
        // To 4 units in the last place: cos(pi / 2) is 6.1e-17, not 0, in 64-bit reals.
        for (std::size_t i = 0; i < w.size(); ++i) EXPECT_DOUBLE_EQ(w[i], c.want[i]) << "i = " << i;
    }
}

TEST(Taper, DefaultOnWindowOf4096) {
    // m = floor(0.05 * 4096) = floor(204.8) = 204: samples 0..203 and 3892..4095 tapered.
    const std::vector<double> w = spectral::cosine_taper(4096, spectral::taper_default);
    // NumPy: 0.5 * (1 - np.cos(np.pi * 203 / 204)).
    EXPECT_DOUBLE_EQ(w[203], 0.9999407114490385);
    EXPECT_DOUBLE_EQ(w[4096 - 204], 0.9999407114490385);
    EXPECT_EQ(w[204], 1.0);
    EXPECT_EQ(w[4096 - 205], 1.0);
    EXPECT_EQ(w[0], 0.0);
    EXPECT_EQ(w[4095], 0.0);
}

}  // namespace
