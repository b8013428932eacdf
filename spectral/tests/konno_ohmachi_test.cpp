// The Konno-Ohmachi window: its values at a few points, and the bins its table takes.
#include "spectral/konno_ohmachi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct weight_case {
    double f, fc, b, want;
    const char* from;
};

TEST(KonnoOhmachi, WindowValues) {
    // Expected values from NumPy: x = b * np.log10(f / fc); (np.sin(x) / x) ** 4. Agreement to
    // 1e-14: a last-place difference in x grows by up to 4 |x cot x - 1| in W.
    const weight_case cases[] = {
        {1.0, 1.0, 40.0, 1.0, "f = fc: 1 by definition"},
        {1.1, 1.0, 40.0, 0.13115826474376763, "x = 1.6557, NumPy"},
        {0.9, 1.0, 40.0, 0.07775892006940398, "x = -1.8303, NumPy"},
        {2.0, 1.0, 40.0, 3.0055391472817334e-06, "x = 12.041 (a far side lobe), NumPy"},
        {5.3, 5.0, 40.0, 0.49260183439203853, "x = 1.0122, near half power, NumPy"},
        {5.3, 5.0, 20.0, 0.8417669251172623, "half the bandwidth coefficient, NumPy"},
        {1.0, 1.2, 10.0, 0.6524125209841461, "f below fc, b = 10, NumPy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_NEAR(spectral::ko_weight(c.f, c.fc, c.b), c.want, 1e-14 * c.want);
    }
}

TEST(KonnoOhmachi, SymmetricOnALogarithmicAxis) {
    // x(fc * r) = -x(fc / r) and sin is odd, so the two weights agree (by hand), to the rounding
    // of fc * r / fc and fc / r / fc.
    for (const double r : {1.05, 1.2, 1.7}) {
        EXPECT_NEAR(spectral::ko_weight(3.0 * r, 3.0, 40.0),
                    spectral::ko_weight(3.0 / r, 3.0, 40.0), 1e-13);
    }
}

struct table_case {
    double fc, b;
    int first, count;
    double wsum;
    const char* from;
};

TEST(KonnoOhmachi, TableTakesTheBinsInsideTheCut) {
    // Bins k = 1..100 at k Hz (df = 1). |x| <= 2 pi:
    //   fc * 10^(-2 pi / b) <= k <= fc * 10^(2 pi / b).
    // Sums of the weights: NumPy over the same bins.
    const table_case cases[] = {
        {10.0, 40.0, 7, 8, 1.21204853306994, "6.964 <= k <= 14.36, by hand"},
        {90.0, 40.0, 63, 38, 10.765325598405859, "the band ends at the last bin, 100"},
        {10.5, 400.0, 1, 0, 0.0, "10.13 <= k <= 10.89: no bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        const spectral::bin_weights t = spectral::ko_weights({c.fc}, 1.0, 101, c.b);
        ASSERT_EQ(t.first.size(), 1u);
        EXPECT_EQ(t.count[0], c.count);
        if (c.count > 0) {
            EXPECT_EQ(t.first[0], c.first);
        }
        EXPECT_NEAR(t.wsum[0], c.wsum, 1e-14 * c.wsum);
    }
}

TEST(KonnoOhmachi, BinAtZeroTakesNoPart) {
    // fc = 0.5 Hz with bins at 0, 1, 2 Hz and b = 4: the band 0.5 * 10^(+-pi/2) = 0.0134 .. 18.6
    // Hz holds bin 0 too, which is left out: bins 1 and 2 only.
    const spectral::bin_weights t = spectral::ko_weights({0.5}, 1.0, 3, 4.0);
    EXPECT_EQ(t.first[0], 1);
    EXPECT_EQ(t.count[0], 2);
}

TEST(KonnoOhmachi, SmoothedConstantSpectrumIsTheConstant) {
    // A flat spectrum stays flat: sum W * c / sum W = c (to rounding).
    const spectral::bin_weights t = spectral::ko_weights({1.0, 5.0, 20.0}, 0.25, 201, 40.0);
    const std::vector<double> amp(201, 3.5);
    std::vector<double> s(3);
    spectral::smooth(t, amp.data(), s.data());
    for (const double v : s) EXPECT_NEAR(v, 3.5, 1e-14);
}

}  // namespace
