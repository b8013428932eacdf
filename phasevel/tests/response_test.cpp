// The array's response to a wavefield from all directions, and the reading of each method's
// ratio on its branch, against an independent computation: NumPy, J_m(x) by Bessel's integral
// (trapezoid rule over a period), the expected powers by Graf's sums over the orders m (s0 =
// sum |a_m|^2 J_m^2, s1 = sum |a_(m-1)|^2 J_m^2, q = sum J_m^2 |Q v_m|^2, |m| <= 60), roots by
// bisection (script in the comment of each table).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "phasevel/array_response.h"
#include "phasevel/inversion.h"

namespace {

phasevel::array_layout circle_of(const std::vector<double>& az) {
    phasevel::array_layout a;
    a.radius = 30.0;
    for (const double z : az) {
        a.circle.push_back(static_cast<int>(a.stations.size()));
        a.stations.push_back({"st.txt", false, z, a.radius});
    }
    return a;
}

const std::vector<double> regular6 = {0, 60, 120, 180, 240, 300};
const std::vector<double> uneven5 = {0, 50, 130, 200, 290};
const std::vector<double> regular3 = {0, 120, 240};

struct response_case {
    const std::vector<double>* az;
    double x, s0, s1, q;
    const char* from;
};

TEST(ArrayResponse, PowersOfTheModesMatchGrafsSums) {
    const response_case cases[] = {
        {&regular6, 0.3, 0.9557530779205577, 0.021998471261052248, 0.0014998773440265812,
         "six equally spaced: J0^2, J1^2, 6 (1 - J0^2 - 2 J1^2) up to aliases"},
        {&regular6, 1.0, 0.5855275003904918, 0.1936445803956399, 0.16310003290936964, "kr 1"},
        {&regular6, 2.0, 0.05012997265533398, 0.3326610908747322, 1.7072870735712102, "kr 2"},
        {&uneven5, 0.3, 0.9561525311347597, 0.030961984367992194, 0.0011902178823691059,
         "five uneven: J0^2 into s1"},
        {&uneven5, 1.0, 0.5894747022387887, 0.2026786536551579, 0.12882594998695301, "kr 1"},
        {&uneven5, 2.0, 0.06149046356838036, 0.3461601057274862, 1.3207300861106834, "kr 2"},
        {&regular3, 1.0, 0.5862929500285943, 0.2068535249857028, 0.0,
         "three: J2^2 aliased into s1, nothing outside the modes 0, +-1"},
        {&regular3, 2.0, 0.0833826958377933, 0.4583086520811034, 0.0, "three, kr 2"},
    };
    for (const response_case& c : cases) {
        SCOPED_TRACE(c.from);
        const phasevel::array_response r(circle_of(*c.az));
        EXPECT_NEAR(r.s0(c.x), c.s0, 1e-14);
        EXPECT_NEAR(r.s1(c.x), c.s1, 1e-14);
        EXPECT_NEAR(r.q(c.x), c.q, 1e-13);
    }
}

// Seven stations at their own distances from the centre, as laid in the field: azimuths 0, 52,
// 101, 155, 207, 256, 310 degrees, distances 26.775, 24.3, 25.25, 24.525, 25.1, 24.375, 24.675 m
// (-2.8 % to +7.1 % of their mean, 25 m, the reference radius). NumPy, Graf's sums with each
// station's own J_m(x r_j / r) over |m| <= 50, J0(x r_j / r) averaged for SPAC.
phasevel::array_layout field7() {
    const double az[] = {0, 52, 101, 155, 207, 256, 310};
    const double r[] = {26.775, 24.3, 25.25, 24.525, 25.1, 24.375, 24.675};
    phasevel::array_layout a;
    for (int j = 0; j < 7; ++j) {
        a.circle.push_back(j);
        a.stations.push_back({"st.txt", false, az[j], r[j]});
    }
    return a;
}

TEST(ArrayResponse, EachStationAtItsOwnDistance) {
    struct {
        double x, s0, s1, q, spac;
    } const cases[] = {
        {0.5, 0.8806381217131511, 0.05871633539620636, 0.01387748167060287, 0.9384124590900529},
        {1.5, 0.26194414243167996, 0.31107260948140913, 0.8124093823115527, 0.5116783368327079},
        {3.0, 0.06765082420678194, 0.11548692635292077, 4.910225640769263, -0.2583187721701589},
    };
    const phasevel::array_layout a = field7();
    EXPECT_EQ(phasevel::reference_radius(a), 25.0);
    const phasevel::array_response r(a);
    EXPECT_EQ(r.radius(), 25.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(r.s0(c.x), c.s0, 1e-14);
        EXPECT_NEAR(r.s1(c.x), c.s1, 1e-14);
        EXPECT_NEAR(r.q(c.x), c.q, 1e-13);
        EXPECT_NEAR(r.spac(c.x), c.spac, 1e-14);
    }
    // The ends move with the places (NumPy: golden-section search on the ratios above): SPAC's
    // from 3.831706 on one radius, CCA's from 2.404817 for seven equally spaced stations.
    EXPECT_NEAR(phasevel::branch(phasevel::method::spac, r).high(), 3.830187266801054, 1e-6);
    EXPECT_NEAR(phasevel::branch(phasevel::method::cca, r).high(), 2.404245810413825, 1e-6);
}

struct reading_case {
    phasevel::method m;
    const std::vector<double>* az;
    double ratio, kr;
    const char* from;
};

TEST(Branch, EachRatioReadsItsKr) {
    const reading_case cases[] = {
        {phasevel::method::spac, &regular6, 0.5, 1.521144057668765, "J0(x) = 0.5"},
        {phasevel::method::cca, &regular6, 3.0, 1.0029989998006261, "s0/s1 = 3, six stations"},
        {phasevel::method::nccca, &regular6, 3.0, 1.0029989998006261, "ncCCA: the CCA branch"},
        {phasevel::method::h0, &regular6, 0.5, 1.1263642446777444, "s0 = 0.5"},
        {phasevel::method::h1, &regular6, 0.2, 1.0222792695267193, "s1 = 0.2"},
        {phasevel::method::cca, &uneven5, 3.0, 0.9878507460784756, "s0/s1 = 3, five uneven"},
    };
    for (const reading_case& c : cases) {
        SCOPED_TRACE(c.from);
        const phasevel::array_response r(circle_of(*c.az));
        const phasevel::branch b(c.m, r);
        const double x = b.kr_of(c.ratio);
        EXPECT_NEAR(x, c.kr, 1e-12);
        // c = 2 pi f r / kr: at 2 Hz on 30 m.
        EXPECT_NEAR(phasevel::velocity(2.0, 30.0, x), 4.0 * std::numbers::pi * 30.0 / c.kr, 1e-9);
    }
}

TEST(Branch, EndsAtTheFirstTurnAndReadsNothingBeyond) {
    // Six stations: SPAC to the first zero of J1, CCA to the minimum of s0/s1 and H1 to the
    // maximum of s1 (NumPy: bisection on the central difference of the ratio).
    const phasevel::array_response r(circle_of(regular6));
    const phasevel::branch spac(phasevel::method::spac, r);
    const phasevel::branch cca(phasevel::method::cca, r);
    const phasevel::branch h1(phasevel::method::h1, r);
    EXPECT_NEAR(spac.high(), 3.831705970207512, 1e-7);
    EXPECT_NEAR(cca.high(), 2.4045907829433446, 1e-6);
    EXPECT_NEAR(h1.high(), 1.8414288809639423, 1e-7);
    EXPECT_EQ(spac.low(), phasevel::x_low);
    // Outside the branch, or not a number: no kr.
    EXPECT_TRUE(std::isnan(spac.kr_of(1.0)));   // above J0 at x_low
    EXPECT_TRUE(std::isnan(spac.kr_of(-0.5)));  // below the minimum of J0, -0.4028
    EXPECT_TRUE(std::isnan(cca.kr_of(-1e-3)));
    EXPECT_TRUE(std::isnan(h1.kr_of(0.4)));  // above the maximum of J1^2, 0.3386
    EXPECT_TRUE(std::isnan(cca.kr_of(std::nan(""))));
    // The ends themselves read.
    EXPECT_EQ(cca.kr_of(cca.model(cca.high())), cca.high());
}

struct follow_case {
    phasevel::method m;
    std::vector<double> ratio;
    double se;
    std::size_t end;
    const char* from;
};

TEST(Branch, FollowedOverFrequencyToItsTurn) {
    // Six equally spaced stations. SPAC: the following begins at a ratio above J0(0.5 * 3.8317) =
    // 0.2726, a turn is looked for from a ratio below J0(0.7 * 3.8317) = -0.1345. H1: from J1^2 =
    // 0.1708 and 0.2700. Ratios: J0 and J1^2 at the kr named (NumPy, Bessel's integral); the
    // expected ends by the rule of inversion.h, worked by hand.
    const double nan = std::nan("");
    const follow_case cases[] = {
        {phasevel::method::spac,
         {0.9385, 0.7652, 0.2239, -0.2601, -0.3801, -0.4018, -0.3205, -0.1776},
         0.001,
         5,
         "kr 0.5, 1, 2, 3, 3.5, 3.9, 4.5, 5: past the minimum at 3.9, back by 0.08 at 4.5"},
        {phasevel::method::spac,
         {0.9385, 0.7652, 0.2239, -0.2601, -0.3801, -0.4018, -0.3205, -0.1776},
         0.1,
         8,
         "the same, each ratio +-0.1: back by 0.22 is not yet 2 sd (0.28) of a turn"},
        {phasevel::method::spac,
         {0.9385, 0.2239, -0.2601, -0.3801, nan, -0.4018, 0.2},
         0.001,
         3,
         "a ratio not formed near the end: not followed across it"},
        {phasevel::method::spac,
         {0.0, -0.2, 0.9385, 0.7652, 0.2239, -0.2601, -0.3801, -0.3205},
         0.001,
         6,
         "noise alone at the lowest frequencies (0, -0.2) is not the start"},
        {phasevel::method::spac, {0.9385, 0.7652, 0.2239, 0.1}, 0.001, 4, "not near the end"},
        {phasevel::method::h1,
         {0.0587, 0.1936, 0.2937, 0.3248, 0.3386, 0.2706},
         0.001,
         4,
         "a rising branch: kr 0.5, 1, 1.4, 1.6, 1.84, 2.4"},
        {phasevel::method::h1,
         {0.2937, 0.3386, 0.2706},
         0.001,
         1,
         "no ratio in the first half: followed from the first"},
    };
    const phasevel::array_response r(circle_of(regular6));
    for (const follow_case& c : cases) {
        SCOPED_TRACE(c.from);
        const phasevel::branch b(c.m, r);
        const std::vector<double> se(c.ratio.size(), c.se);
        EXPECT_EQ(phasevel::follow_branch(b, c.ratio, se), c.end);
    }
}

}  // namespace
