// The quantities at every bin, on spectra that hold one azimuthal mode each (by hand): the
// circle's spectra X_j = exp(i m th_j) put all their power in mode m: |Z0|^2 = 1 for m = 0,
// |Z1|^2 = 1 for m = 1, and for m = 2 the whole power N outside the modes 0 and +-1. Every
// quantity counts twice at the bins between 0 and n/2 (one-sided), once at those two.
#include "phasevel/cross_spectra.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

TEST(CrossSpectra, EachModeGoesWhereItBelongs) {
    phasevel::array_layout a;
    a.radius = 10.0;
    a.centre = 1;  // the centre second in the file, its spectrum 2 - i
    for (int j = 0; j < 5; ++j) {
        if (j == 1) a.stations.push_back({"c.txt", true, 0.0, 0.0});
        a.circle.push_back(static_cast<int>(a.stations.size()));
        a.stations.push_back({"s.txt", false, 72.0 * j, a.radius});
    }
    const phasevel::quantity_layout L(a);
    const phasevel::array_response r(a);
    // n = 4 samples: bins 0, 1, 2; bin b holds mode b.
    const int n = 4;
    std::vector<std::vector<double>> x(a.stations.size(), std::vector<double>(6));
    x[1] = {2, -1, 2, -1, 2, -1};
    for (int j = 0; j < 5; ++j) {
        const double th = 72.0 * j * std::numbers::pi / 180.0;
        std::vector<double>& s = x[static_cast<std::size_t>(a.circle[static_cast<std::size_t>(j)])];
        for (int b = 0; b < 3; ++b) {
            s[static_cast<std::size_t>(2 * b)] = std::cos(b * th);
            s[static_cast<std::size_t>(2 * b + 1)] = std::sin(b * th);
        }
    }
    std::vector<const double*> spectra;
    for (const auto& s : x) spectra.push_back(s.data());
    std::vector<double> out(static_cast<std::size_t>(3 * L.size));
    phasevel::bin_quantities(L, a, r, spectra, n, 0, 3, out.data());

    const double fold[] = {1, 2, 1};
    const double want_z0[] = {1, 0, 0}, want_z1[] = {0, 1, 0}, want_res[] = {0, 0, 5};
    for (int b = 0; b < 3; ++b) {
        SCOPED_TRACE("bin " + std::to_string(b));
        const double* o = out.data() + b * L.size;
        const double f = fold[b];
        EXPECT_NEAR(o[L.z0], f * want_z0[b], 1e-15);
        EXPECT_NEAR(o[L.z1], f * want_z1[b], 1e-15);
        EXPECT_NEAR(o[L.resid], f * want_res[b], 1e-14);
        EXPECT_EQ(o[L.power + 1], f * 5.0);  // |2 - i|^2
        for (int j = 0; j < 5; ++j) {
            const double th = 72.0 * j * std::numbers::pi / 180.0;
            EXPECT_NEAR(o[L.power + a.circle[static_cast<std::size_t>(j)]], f, 1e-15);
            // Re((2 - i) conj(exp(i b th))) = 2 cos(b th) - sin(b th)
            EXPECT_NEAR(o[L.cross + j], f * (2.0 * std::cos(b * th) - std::sin(b * th)), 1e-15);
        }
    }
}

}  // namespace
