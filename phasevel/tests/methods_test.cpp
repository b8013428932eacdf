// The methods' ratios and the noise estimate, on the quantities that a wavefield from all
// directions gives in expectation: signal power P = 1 at every station, noise power n = 0.05 at
// every station (centre too), six equally spaced circle stations, kr = 1. The expected powers
// s0, s1, q at kr = 1 are NumPy's (Graf's sums, response_test.cpp), J0(1) by Bessel's integral;
// the ratios below are the formulas of the defining relations worked out by NumPy:
//     SPAC J0 / (1 + eps) = 0.7287597014837776, CCA (s0 + eps/N) / (s1 + eps/N) =
//     2.9402265958678298, H0 (s0 + eps/N) / (1 + eps) = 0.565581746403643,
//     H1 (s1 + eps/N) / (1 + eps) = 0.19235991783711734, ncCCA s0 / s1 = 3.023722632434053.
#include <gtest/gtest.h>

#include <vector>

#include "phasevel/array_response.h"
#include "phasevel/inversion.h"
#include "phasevel/methods.h"
#include "phasevel/noise.h"

namespace {

constexpr double j0 = 0.7651976865579665;
constexpr double s0 = 0.5855275003904918;
constexpr double s1 = 0.1936445803956399;
constexpr double q = 0.16310003290936964;
constexpr double n = 0.05;

struct fixture {
    phasevel::array_layout a;
    phasevel::quantity_layout L;
    std::vector<double> g;
    fixture(double scale) {
        a.radius = 30.0;
        a.centre = 0;
        a.stations.push_back({"c.txt", true, 0.0, 0.0});
        for (int j = 0; j < 6; ++j) {
            a.circle.push_back(j + 1);
            a.stations.push_back({"s.txt", false, 60.0 * j, a.radius});
        }
        L = phasevel::quantity_layout(a);
        g.assign(static_cast<std::size_t>(L.size), 0.0);
        const auto at = [&](int i) -> double& { return g[static_cast<std::size_t>(i)]; };
        for (int s = 0; s < 7; ++s) at(L.power + s) = scale * (1.0 + n);
        for (int j = 0; j < 6; ++j) at(L.cross + j) = scale * j0;
        at(L.z0) = scale * (s0 + n / 6.0);
        at(L.z1) = scale * (s1 + n / 6.0);
        at(L.resid) = scale * (q + n * 3.0);
    }
};

TEST(Methods, EachRatioIsItsDefinitionWithTheNoiseBias) {
    // The same on sums as on means: the quantities of 37 windows alike.
    for (const double scale : {1.0, 37.0}) {
        SCOPED_TRACE(scale);
        const fixture f(scale);
        using phasevel::method;
        const double* g = f.g.data();
        EXPECT_NEAR(phasevel::ratio_of(method::spac, f.L, f.a, g), 0.7287597014837776, 1e-15);
        EXPECT_NEAR(phasevel::ratio_of(method::cca, f.L, f.a, g), 2.9402265958678298, 1e-14);
        EXPECT_NEAR(phasevel::ratio_of(method::h0, f.L, f.a, g), 0.565581746403643, 1e-15);
        EXPECT_NEAR(phasevel::ratio_of(method::h1, f.L, f.a, g), 0.19235991783711734, 1e-15);
        EXPECT_NEAR(phasevel::ratio_of(method::nccca, f.L, f.a, g, scale * n), 3.023722632434053,
                    1e-13);
    }
}

TEST(Noise, RecoversThePlantedNoiseAndKr) {
    for (const double scale : {1.0, 37.0}) {
        SCOPED_TRACE(scale);
        const fixture f(scale);
        const phasevel::array_response r(f.a);
        const phasevel::branch nc(phasevel::method::nccca, r);
        const phasevel::noise_estimate e = phasevel::estimate_noise(f.L, f.a, r, nc, f.g.data());
        ASSERT_TRUE(e.formed);
        EXPECT_NEAR(e.nhat, scale * n, scale * 1e-13);
        EXPECT_NEAR(e.kr, 1.0, 1e-11);
        EXPECT_NEAR(e.eps, n, 1e-12);
        EXPECT_NEAR(e.q, q, 1e-12);
    }
}

TEST(Noise, NotFormedWithThreeCircleStationsOrNoKr) {
    fixture f(1.0);
    // ncCCA's denominator below zero: no kr on the branch, no estimate.
    f.g[static_cast<std::size_t>(f.L.z1)] = 0.001;
    const phasevel::array_response r(f.a);
    const phasevel::branch nc(phasevel::method::nccca, r);
    EXPECT_FALSE(phasevel::estimate_noise(f.L, f.a, r, nc, f.g.data()).formed);

    phasevel::array_layout three;
    three.radius = 30.0;
    for (int j = 0; j < 3; ++j) {
        three.circle.push_back(j);
        three.stations.push_back({"s.txt", false, 120.0 * j, three.radius});
    }
    const phasevel::quantity_layout L3(three);
    const std::vector<double> g3(static_cast<std::size_t>(L3.size), 1.0);
    const phasevel::array_response r3(three);
    const phasevel::branch nc3(phasevel::method::nccca, r3);
    EXPECT_FALSE(phasevel::estimate_noise(L3, three, r3, nc3, g3.data()).formed);
}

}  // namespace
