// The three-component expectations and solvers against direct sums over plane waves: NumPy, 720
// plane waves at azimuths 0.5 degrees apart for each wave type (Rayleigh: vertical 1, horizontal
// along the direction of travel a quarter period ahead, power 1; Love: transverse, power 1), each
// quantity formed from the stations' spectra as its definition says (radial and transverse
// motion, ring modes, the centre's rotating components) and averaged over the waves; J_m(x) by
// Bessel's integral (trapezoid rule over a period) for the closed forms. The sums over 720 equally
// spaced directions are exact to rounding: the integrands hold no azimuthal order near 720.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "phasevel/three_component_response.h"
#include "phasevel/three_component_rows.h"

namespace {

using phasevel::three_component_response;
using tcr = three_component_response;

struct geometry {
    std::vector<double> az;  // degrees
    std::vector<double> rho;
};

const geometry regular6 = {{0, 60, 120, 180, 240, 300}, {1, 1, 1, 1, 1, 1}};
const geometry uneven5 = {{0, 50, 130, 200, 290}, {1, 0.9, 1.1, 1.0, 0.8}};
const geometry regular3 = {{0, 120, 240}, {1, 1, 1}};

three_component_response response_of(const geometry& g) {
    std::vector<double> th;
    for (const double a : g.az) th.push_back(a * std::numbers::pi / 180.0);
    return three_component_response(th, g.rho);
}

struct response_case {
    const geometry* g;
    double x;
    tcr::values want;  // z0 z1 cz zr zu r0 t0 r1 t1 cr ct
    const char* from;
};

// zr is <Z0 R0*> / (-i conj(chi') S), zu is 2 |<Z+1 U+1*>| / (chi S), as the header defines them.
const response_case response_cases[] = {
    {&regular6,
     0.7,
     {0.7765150060950686, 0.10823819979041006, 0.8812008886074038, -0.28991133968588356,
      0.32899574154005895, 0.10823819886556092, 9.248493172616245e-10, 0.16909126621384196,
      0.22089437535671153, 0.41120697212160656, 0.469993916485799},
     "six equally spaced, kr 0.7"},
    {&regular6,
     2.0,
     {0.05012997265533408, 0.3326610908747318, 0.22389077914123579, -0.12911511226182049,
      0.5767248077568727, 0.332635065836952, 2.60250377798678e-05, 0.004425788624403084,
      0.08346297830644944, -0.0644716247372009, 0.2883624038784371},
     "six, kr 2: r1 6 % above u^2 = 0.0041566 (the alias J4)"},
    {&uneven5,
     0.7,
     {0.7928524841909704, 0.11082903804067906, 0.8891825124492007, -0.27913834860945536,
      0.3167898578111283, 0.10523326540005509, 0.005595772640623968, 0.17810832653261155,
      0.22711753292189876, 0.41716434235014943, 0.4720181700990498},
     "five at uneven azimuths and radii, kr 0.7"},
    {&uneven5,
     1.9,
     {0.11961997728293822, 0.34595204944848723, 0.32575560623624, -0.18219749274686886,
      0.5741211743799133, 0.3361426506639625, 0.009809398784524626, 0.011506863717581575,
      0.11232381643254381, 0.007516459781642798, 0.3182391464545977},
     "five uneven, kr 1.9"},
    {&regular3,
     1.0,
     {0.5862929500285949, 0.2068535249857028, 0.7651976865579673, -0.33452623879762255,
      0.44005058574493394, 0.19996444667696925, 0.006889078308733733, 0.15001777666151533,
      0.24655546084563318, 0.32514710081303316, 0.4400505857449339},
     "three, kr 1"},
};

TEST(ThreeComponentResponse, EveryTermMatchesThePlaneWaveSums) {
    for (const response_case& c : response_cases) {
        SCOPED_TRACE(c.from);
        const three_component_response r = response_of(*c.g);
        const tcr::values v = r.direct(c.x);
        for (int t = 0; t < tcr::term_count; ++t) {
            SCOPED_TRACE(t);
            const auto k = static_cast<std::size_t>(t);
            EXPECT_NEAR(v[k], c.want[k], 1e-14);
            EXPECT_NEAR(r.at(static_cast<tcr::term>(t), c.x), c.want[k], 1e-9);  // the table
        }
    }
}

TEST(ThreeComponentResponse, LoveWavesAreTheRayleighHorizontalsTurned) {
    // Love waves of unit power, the same sums: r0 t0 r1 t1 cr ct.
    struct love_case {
        const geometry* g;
        double x;
        double want[6];
    };
    const love_case cases[] = {
        {&uneven5,
         0.7,
         {0.005595772640623969, 0.10523326540005508, 0.2271175329218987, 0.17810832653261155,
          0.4720181700990498, 0.41716434235014943}},
        {&regular6,
         2.0,
         {2.6025037779867802e-05, 0.332635065836952, 0.08346297830644944, 0.004425788624403083,
          0.2883624038784371, -0.06447162473720089}},
    };
    const tcr::term h[] = {tcr::r0, tcr::t0, tcr::r1, tcr::t1, tcr::cr, tcr::ct};
    for (const love_case& c : cases) {
        const tcr::values v = response_of(*c.g).direct(c.x);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(v[static_cast<std::size_t>(tcr::love(h[i]))], c.want[i], 1e-14) << i;
    }
}

TEST(ThreeComponentResponse, ContinuousRingGivesTheClosedForms) {
    // 64 stations stand for the continuous ring (aliases of order 62 and up). At x = 1.3, by
    // Bessel's integral: J0^2, J1^2, J0, -J0 J1, J1, J1^2, 0, u^2, w^2, u, w with u = (J0 - J2)/2,
    // w = (J0 + J2)/2.
    std::vector<double> th, rho(64, 1.0);
    for (int j = 0; j < 64; ++j) th.push_back(2.0 * std::numbers::pi * j / 64.0);
    const tcr::values v = three_component_response(th, rho).direct(1.3);
    const tcr::values want = {0.38450663445047606,
                              0.27250827084134766,
                              0.6200859895615092,
                              -0.3236993019472322,
                              0.5220232474146603,
                              0.27250827084134766,
                              0.0,
                              0.04775520591707011,
                              0.16124749753925904,
                              0.21852964539638578,
                              0.4015563441651234};
    for (std::size_t t = 0; t < want.size(); ++t) EXPECT_NEAR(v[t], want[t], 1e-14) << t;
}

TEST(ThreeComponentResponse, OutsideTheTableIsNaN) {
    const three_component_response r = response_of(regular6);
    EXPECT_TRUE(std::isnan(r.at(tcr::z0, -0.1)));
    EXPECT_TRUE(std::isnan(r.at(tcr::z0, phasevel::table_end + 0.01)));
    EXPECT_TRUE(std::isnan(r.slope(tcr::cr, std::nan(""))));
    EXPECT_FALSE(std::isnan(r.at(tcr::z0, phasevel::table_end)));
}

// The quantities of a wavefield, summed over plane waves as above (G_R0 G_T0 G_R1 G_T1 C_r C_t
// G_H; G_Z0 G_Z1 C_Z; <Z0 R0*>, <Z+1 U+1*>, <Z-1 U-1*>), and what was planted.
struct field_case {
    const geometry* g;
    phasevel::horizontal_powers h;
    double z0, z1, cz;
    std::complex<double> zr, zup, zum;
    double xr, xl, pr, pl, n, nz, chi2;
    const char* from;
};

const field_case field_cases[] = {
    {&regular6,
     {0.5049177162422603, 0.29880053531272643, 0.4297760490361885, 0.5117794561894584,
      1.1718596045341005, 1.318202413831576, 3.6},
     0.4537525013318404,
     0.251625690480763,
     0.6711327442643625,
     {0.47293856362237247, 0.0},
     {-0.35234357159683183, 0.0},
     {-0.35234357159683183, 0.0},
     1.2,
     1.0,
     2.0,
     1.5,
     0.05,
     0.02,
     2.0,
     "six stations, S 1, chi^2 2, P_L 1.5, n_z 0.02, n 0.05"},
    {&uneven5,
     {0.34641375402119773, 0.3648144551048984, 0.15559152310277446, 0.1728320408224039,
      0.4426121551734862, 0.37305412349783534, 2.2},
     0.25009992472357134,
     0.3252761596776088,
     0.48991067243508085,
     {0.268452087041973, 0.0},
     {-0.2786700697851191, 0.0},
     {-0.27867006978511916, 0.0},
     1.6,
     1.9,
     1.0,
     1.0,
     0.1,
     0.0,
     1.0,
     "five uneven, Love slower than Rayleigh, n_z 0, n 0.1"},
    {&regular6,
     {0.3321231603856036, 0.06202733974911769, 0.9921234219419768, 1.1226935934968887,
      2.221216448912485, 2.365272812317173, 5.04},
     0.8400862043778992,
     0.09053079028809113,
     0.9120048634972107,
     {0.5229453909277006, 0.0},
     {-0.2867009880639154, 0.0},
     {-0.2867009880639154, 0.0},
     0.6,
     0.5,
     4.0,
     1.0,
     0.02,
     0.05,
     4.0,
     "six, long waves: kr 0.6 and 0.5, chi^2 4, n_z 0.05, n 0.02"},
};

TEST(HorizontalSystems, SpacPlusAndMinusRecoverThePlantedField) {
    for (const field_case& c : field_cases) {
        SCOPED_TRACE(c.from);
        const three_component_response r = response_of(*c.g);
        const auto p = phasevel::solve_horizontal(phasevel::horizontal_system::spac_plus, r, c.h);
        ASSERT_TRUE(p.formed);
        EXPECT_NEAR(p.xr, c.xr, 1e-7);
        EXPECT_NEAR(p.xl, c.xl, 1e-7);
        EXPECT_NEAR(p.pr, c.pr, 1e-6);
        EXPECT_NEAR(p.pl, c.pl, 1e-6);
        EXPECT_NEAR(p.n, c.n, 1e-7);
        EXPECT_NEAR(phasevel::horizontal_nsr(p), 2.0 * c.n / (c.pr + c.pl), 1e-7);
        const auto m = phasevel::solve_horizontal(phasevel::horizontal_system::spac_minus, r, c.h);
        ASSERT_TRUE(m.formed);
        EXPECT_NEAR(m.xr, c.xr, 1e-7);
        EXPECT_NEAR(m.xl, c.xl, 1e-7);
        EXPECT_NEAR(m.pr, c.pr, 1e-6);
        EXPECT_NEAR(m.pl, c.pl, 1e-6);
        EXPECT_EQ(m.n, 0.0);
    }
}

TEST(HorizontalSystems, CcaTakesTheRootOfSmallestKr) {
    // Six stations, kr 2.0 and 1.8, P_R = P_L = 1, no noise: the CCA system has a second root
    // at larger kr with positive powers (near 2.3 and 2.2 on a continuous ring).
    const phasevel::horizontal_powers h = {0.33264465509091284,
                                           0.3381968434098429,
                                           0.10893912299251969,
                                           0.08387642665734725,
                                           0.25859334844677934,
                                           0.30528384173701484,
                                           2.0};
    const three_component_response r = response_of(regular6);
    const auto f = phasevel::solve_horizontal(phasevel::horizontal_system::cca, r, h);
    ASSERT_TRUE(f.formed);
    EXPECT_NEAR(f.xr, 2.0, 1e-7);
    EXPECT_NEAR(f.xl, 1.8, 1e-7);
    EXPECT_NEAR(f.pr, 1.0, 1e-6);
    EXPECT_NEAR(f.pl, 1.0, 1e-6);
    // Polished from near the second root, the same data reach it: it is there, and it is a root.
    phasevel::horizontal_fit near = f;
    near.xr = 2.35;
    near.xl = 2.2;
    const auto g = phasevel::refine_horizontal(phasevel::horizontal_system::cca, r, h, near);
    ASSERT_TRUE(g.formed);
    EXPECT_GT(g.xr + g.xl, f.xr + f.xl + 0.3);
    EXPECT_GT(g.pr, 0.0);
    EXPECT_GT(g.pl, 0.0);
}

TEST(HorizontalSystems, NoRootIsNotFormed) {
    const three_component_response r = response_of(regular6);
    const phasevel::horizontal_powers zero = {};
    const phasevel::horizontal_powers nan_in = {0.5, 0.3, std::nan(""), 0.5, 1.1, 1.3, 3.6};
    for (const auto s : {phasevel::horizontal_system::cca, phasevel::horizontal_system::spac_plus,
                         phasevel::horizontal_system::spac_minus}) {
        EXPECT_FALSE(phasevel::solve_horizontal(s, r, zero).formed);
        EXPECT_FALSE(phasevel::solve_horizontal(s, r, nan_in).formed);
    }
    // G_T0 = P_L J1^2(x_L) (+ aliases) and G_R1 >= P_L w^2(x_L): G_T0 / G_R1 stays below
    // J1^2 / w^2 = x_L^2, at most 16 in the search square. Here it is 500.
    const phasevel::horizontal_powers no_field = {5.0, 5.0, 0.01, 0.01, 1.0, 1.0, 3.0};
    EXPECT_FALSE(phasevel::solve_horizontal(phasevel::horizontal_system::cca, r, no_field).formed);
    EXPECT_TRUE(std::isnan(phasevel::horizontal_nsr(phasevel::horizontal_fit{})));
}

TEST(HorizontalSystems, RefineFromTheFullSolutionFollowsTheData) {
    // A jackknife replicate: the data of the first field case less 1 % of G_R1.
    const field_case& c = field_cases[0];
    const three_component_response r = response_of(*c.g);
    const auto full = phasevel::solve_horizontal(phasevel::horizontal_system::spac_plus, r, c.h);
    phasevel::horizontal_powers h = c.h;
    h.r1 *= 0.99;
    const auto a = phasevel::refine_horizontal(phasevel::horizontal_system::spac_plus, r, h, full);
    const auto b = phasevel::solve_horizontal(phasevel::horizontal_system::spac_plus, r, h);
    ASSERT_TRUE(a.formed && b.formed);
    EXPECT_NEAR(a.xr, b.xr, 1e-9);
    EXPECT_NEAR(a.xl, b.xl, 1e-9);
    EXPECT_GT(std::fabs(a.xr - full.xr), 1e-4);  // it moved
}

TEST(VerticalRows, VReadsTheRayleighKrWhateverTheNoise) {
    for (const field_case& c : field_cases) {
        SCOPED_TRACE(c.from);
        const three_component_response r = response_of(*c.g);
        const phasevel::v_branch b(r);
        EXPECT_NEAR(b.kr_of(phasevel::v_ratio(c.z0, c.z1, c.cz)), c.xr, 1e-8);
    }
    const three_component_response r = response_of(regular6);
    const phasevel::v_branch b(r);
    // Equal radii: cz = J0(x), whose first zero (2.404825557695773) ends the branch.
    EXPECT_NEAR(b.high(), 2.404825557695773, 1e-9);
    EXPECT_TRUE(std::isnan(b.kr_of(1.5)));  // above the model's value at kr 0
    EXPECT_TRUE(std::isnan(b.kr_of(std::nan(""))));
    EXPECT_TRUE(std::isnan(phasevel::v_ratio(0.5, 0.2, 0.0)));
    EXPECT_TRUE(std::isnan(phasevel::v_ratio(0.5, 0.2, -0.1)));
}

TEST(Partitions, HvRayleighShareAndNoise) {
    for (const field_case& c : field_cases) {
        SCOPED_TRACE(c.from);
        const three_component_response r = response_of(*c.g);
        const auto n = static_cast<double>(c.g->az.size());
        // chi^2 K times the bias of the vertical noise, 1 / ((1 + e0) (1 + e1)), e0 and e1 the
        // noise n_z / N over the signal parts of G_Z0 and G_Z1 (S = 1).
        const double e0 = c.nz / n / (c.z0 - c.nz / n), e1 = c.nz / n / (c.z1 - c.nz / n);
        const double raw = phasevel::hv_partition(c.zr, c.z0, c.z1);
        EXPECT_NEAR(raw / phasevel::hv_factor(r, c.xr) * (1.0 + e0) * (1.0 + e1), c.chi2, 1e-8);
        const double alpha = phasevel::rayleigh_share(r, c.zup, c.zum, c.cz, c.xr, c.h.gh, c.n);
        EXPECT_NEAR(alpha, c.pr / (c.pr + c.pl), 1e-8);
        EXPECT_NEAR(phasevel::rayleigh_to_love(alpha), c.pr / c.pl, 1e-7);
    }
    EXPECT_TRUE(std::isnan(phasevel::hv_partition({1.0, 0.0}, 0.0, 1.0)));
    EXPECT_TRUE(std::isnan(phasevel::rayleigh_to_love(1.0)));
    EXPECT_TRUE(std::isnan(phasevel::rayleigh_to_love(-0.1)));
}

}  // namespace
