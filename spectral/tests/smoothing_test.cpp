// Applying a table of bin weights, and the table of linear interpolation.
#include "spectral/smoothing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct linear_case {
    double fc;
    double want;
    const char* from;
};

TEST(Smoothing, LinearInterpolationBetweenBins) {
    // Bins at 0, 0.5, ..., 3 Hz (df = 0.5, nbins = 7) holding 0, 10, 20, 40, 80, 160, 320.
    const std::vector<double> amp = {0, 10, 20, 40, 80, 160, 320};
    const linear_case cases[] = {
        {2.25, 120.0, "half-way between 80 and 160, by hand"},
        {2.0, 80.0, "on bin 4"},
        {0.625, 12.5, "a quarter of the way from 10 to 20, by hand"},
        {3.0, 320.0, "on the last bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        const spectral::bin_weights t = spectral::linear_weights({c.fc}, 0.5, 7);
        double s = 0.0;
        spectral::smooth(t, amp.data(), &s);
        EXPECT_EQ(s, c.want);
    }
}

TEST(Smoothing, WeightedMeanAndEmptyEntry) {
    // Two frequencies: bins 1..3 with weights 1, 2, 1 over 4, 8, 20 -> (4 + 16 + 20) / 4 = 10;
    // one without bins -> NaN (by hand).
    spectral::bin_weights t;
    t.first = {1, 1};
    t.count = {3, 0};
    t.offset = {0, 3};
    t.w = {1, 2, 1};
    t.wsum = {4, 0};
    const std::vector<double> amp = {99, 4, 8, 20};
    double s[2];
    spectral::smooth(t, amp.data(), s);
    EXPECT_EQ(s[0], 10.0);
    EXPECT_TRUE(std::isnan(s[1]));
}

TEST(Smoothing, ThreeSpectraAtOnceEachToItsOwnValueSummedInOrder) {
    // The table of the test above and a third frequency: bins 1..3 with weights 1, 1, 1. Each
    // spectrum gives its own values (by hand). E holds 1e16, 1, -1e16 in bins 1..3 (the spacing
    // of doubles there is 2): summed in order of k, 1e16 + 1 rounds to 1e16 (a tie, to even) and
    // the sum is 0; summed as two interleaved partial sums (bins 1 and 3, then bin 2) it is 1.
    spectral::bin_weights t;
    t.first = {1, 1, 1};
    t.count = {3, 0, 3};
    t.offset = {0, 3, 3};
    t.w = {1, 2, 1, 1, 1, 1};
    t.wsum = {4, 0, 3};
    const std::vector<double> z = {99, 4, 8, 20};
    const std::vector<double> n = {99, 8, 4, 20};
    const std::vector<double> e = {99, 1e16, 1, -1e16};
    double sz[3], sn[3], se[3];
    spectral::smooth_zne(t, z.data(), n.data(), e.data(), sz, sn, se);
    EXPECT_EQ(sz[0], 10.0);  // (4 + 16 + 20) / 4
    EXPECT_EQ(sn[0], 9.0);   // (8 + 8 + 20) / 4
    EXPECT_EQ(se[0], 0.5);   // (1e16 + 2 - 1e16) / 4, 1e16 + 2 exact
    EXPECT_TRUE(std::isnan(sz[1]) && std::isnan(sn[1]) && std::isnan(se[1]));
    EXPECT_EQ(sz[2], 32.0 / 3.0);
    EXPECT_EQ(sn[2], 32.0 / 3.0);
    EXPECT_EQ(se[2], 0.0);
}

TEST(Smoothing, InterleavedSpectraEachToItsOwnValueSummedInOrder) {
    // The table and the three spectra of the test above, held interleaved (bin after bin, three
    // values each): the same values as smooth() gives each spectrum alone, to the last bit.
    spectral::bin_weights t;
    t.first = {1, 1, 1};
    t.count = {3, 0, 3};
    t.offset = {0, 3, 3};
    t.w = {1, 2, 1, 1, 1, 1};
    t.wsum = {4, 0, 3};
    const std::vector<double> v = {99, 99, 99, 4, 8, 1e16, 8, 4, 1, 20, 20, -1e16};
    double s[9];
    spectral::smooth_many(t, v.data(), 3, s);
    EXPECT_EQ(s[0], 10.0);  // (4 + 16 + 20) / 4
    EXPECT_EQ(s[1], 9.0);   // (8 + 8 + 20) / 4
    EXPECT_EQ(s[2], 0.5);   // (1e16 + 2 - 1e16) / 4
    EXPECT_TRUE(std::isnan(s[3]) && std::isnan(s[4]) && std::isnan(s[5]));
    EXPECT_EQ(s[6], 32.0 / 3.0);
    EXPECT_EQ(s[7], 32.0 / 3.0);
    EXPECT_EQ(s[8], 0.0);  // 1e16 + 1 rounds to 1e16 in order of k

    // Thirteen spectra (a block of eight, one of four, one alone), each the same as smooth()
    // gives it alone, bit for bit.
    const int k = 13;
    std::vector<double> many(4 * k), one(4), got(3 * k), want(3);
    for (int b = 0; b < 4; ++b) {
        for (int j = 0; j < k; ++j)
            many[static_cast<std::size_t>(b * k + j)] =
                v[static_cast<std::size_t>(b * 3 + j % 3)] * (j + 1) + 0.1 * j;
    }
    spectral::smooth_many(t, many.data(), k, got.data());
    for (int j = 0; j < k; ++j) {
        for (int b = 0; b < 4; ++b)
            one[static_cast<std::size_t>(b)] = many[static_cast<std::size_t>(b * k + j)];
        spectral::smooth(t, one.data(), want.data());
        for (int i = 0; i < 3; ++i) {
            const double g = got[static_cast<std::size_t>(i * k + j)];
            const double w = want[static_cast<std::size_t>(i)];
            EXPECT_TRUE(g == w || (std::isnan(g) && std::isnan(w)))
                << "spectrum " << j << ", frequency " << i;
        }
    }
}

}  // namespace
