// The usable range of each method's dispersion curve: the ends of the bands (phasevel's, as its
// bands.txt gives them for six stations), CCA's lambda_max, and where a curve ends as kr passes
// its short-wavelength end.
#include "mtsurvey/usable_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using mtsurvey::method_band;
using mtsurvey::usable;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The velocity at which kr = 2 pi f r / c takes the value kr.
double c_at(double kr, double f, double r) { return 2.0 * std::numbers::pi * f * r / kr; }

const method_band& band(const char* m) {
    static const std::vector<method_band> bands6 = {{"spac", 0.5, 3.0},
                                                    {"cca", 0.25, 2.0},
                                                    {"nccca", 0.25, 2.0},
                                                    {"h0", 0.5, 2.0},
                                                    {"h1", 0.3, 1.3}};
    return *mtsurvey::find_band(bands6, m);
}

TEST(usable_range, a_velocity_is_usable_between_the_ends) {
    const double r = 30.0;
    const double f = 2.0;
    struct row {
        const char* method;
        double c;
        double lambda_max;
        bool want;
        const char* from;
    };
    // kr = 2 pi f r / c, hand-derived at the ends of the bands (the next double beyond each).
    const row rows[] = {
        {"spac", c_at(0.5, f, r), nan, true, "SPAC at its long-wavelength end, 0.5"},
        {"spac", std::nextafter(c_at(0.5, f, r), 1e9), nan, false, "SPAC just beyond 0.5"},
        {"spac", c_at(3.0, f, r), nan, true, "SPAC at its short-wavelength end, 3"},
        {"spac", std::nextafter(c_at(3.0, f, r), 0.0), nan, false, "SPAC just beyond 3"},
        {"h1", c_at(1.0, f, r), nan, true, "H1 at kr 1"},
        {"h1", c_at(1.4, f, r), nan, false, "H1 at kr 1.4, beyond 1.3"},
        {"cca", c_at(0.1, f, r), nan, false, "CCA without lambda_max: the band, 0.25"},
        {"cca", c_at(0.3, f, r), nan, true, "CCA without lambda_max at kr 0.3"},
        // With lambda_max the wavelength c / f decides: c = 400 m/s at 2 Hz is 200 m.
        {"cca", 400.0, 200.0, true, "CCA at lambda_max"},
        {"cca", 400.0, 199.0, false, "CCA beyond lambda_max (kr 0.94 in the band)"},
        {"cca", 2000.0, 1000.0, true, "CCA within lambda_max at kr 0.19, below the band"},
        {"cca", 400.0, 0.0, true, "no lambda_max (0): the band"},
        {"nccca", 2000.0, 100.0, false, "lambda_max is CCA's alone: ncCCA's band at kr 0.19"},
        {"spac", nan, nan, false, "no velocity"},
        {"spac", -300.0, nan, false, "a velocity below 0"},
        {"spac", std::numeric_limits<double>::infinity(), nan, false, "an infinite velocity"},
    };
    for (const auto& w : rows) {
        SCOPED_TRACE(w.from);
        EXPECT_EQ(usable(band(w.method), r, f, w.c, w.lambda_max), w.want);
    }
}

// A ratio read beyond its branch folds back inside it: kr read from the curve rises to the end,
// then falls again. Whatever lies beyond the first point past the end is not usable.
TEST(usable_range, a_curve_ends_where_kr_first_passes_its_short_wavelength_end) {
    const double r = 30.0;
    const std::vector<double> f = {1, 2, 3, 4, 5, 6};
    const std::vector<double> none(f.size(), nan);
    struct row {
        std::vector<double> kr;  // the kr read at each f (NaN: no velocity formed)
        std::vector<bool> want;
        const char* from;
    };
    const row rows[] = {
        {{0.2, 0.8, 1.5, 2.1, 1.6, 1.2},
         {false, true, true, false, false, false},
         "CCA past 2 at 4 Hz, folded back to 1.6 and 1.2 beyond"},
        {{0.2, 0.8, nan, 1.5, 1.8, 1.9},
         {false, true, false, false, false, false},
         "no velocity after a usable one: the ratio left the branch"},
        {{nan, 0.3, 0.8, 1.5, 1.9, 2.0},
         {false, true, true, true, true, true},
         "no velocity before any usable one (a long-wavelength ratio out of its branch)"},
        {{0.1, 0.2, 0.8, 0.2, 1.8, 2.2},
         {false, false, true, false, true, false},
         "a point below the long-wavelength end between usable ones"},
    };
    for (const auto& w : rows) {
        SCOPED_TRACE(w.from);
        std::vector<double> c;
        for (std::size_t i = 0; i < f.size(); ++i) c.push_back(c_at(w.kr[i], f[i], r));
        EXPECT_EQ(mtsurvey::mark_usable(band("cca"), r, f, c, none), w.want);
    }
}

}  // namespace
