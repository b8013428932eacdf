// The usable range of each method's dispersion curve: the ends of the bands, the aliasing of few
// stations, CCA's lambda_max, and where a curve ends as kr passes its short-wavelength end.
#include "mtsurvey/usable_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using mtsurvey::find_band;
using mtsurvey::short_end;
using mtsurvey::usable;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The velocity at which kr = 2 pi f r / c takes the value kr.
double c_at(double kr, double f, double r) { return 2.0 * std::numbers::pi * f * r / kr; }

TEST(usable_range, short_end_is_the_lower_of_the_band_and_the_aliasing_of_n_stations) {
    struct row {
        const char* method;
        int n;
        double want;
        const char* from;
    };
    // phasevel's statements: the bands for six stations, |J_N(kr)| < 0.02 up to kr = 1.0, 1.7,
    // 2.5, 3.3, 4.2, 5.1 for N = 3 to 8.
    const row rows[] = {
        {"spac", 6, 3.0, "six stations: the band's own end"},
        {"h1", 6, 1.3, "six stations: H1's end"},
        {"spac", 5, 2.5, "five stations alias from 2.5, below SPAC's 3"},
        {"cca", 5, 2.0, "CCA's 2 below five stations' 2.5"},
        {"cca", 4, 1.7, "four stations alias from 1.7"},
        {"h1", 3, 1.0, "three stations alias from 1.0, below H1's 1.3"},
        {"h1", 4, 1.3, "H1's 1.3 below four stations' 1.7"},
        {"spac", 8, 3.0, "eight stations alias from 5.1"},
        {"spac", 12, 3.0, "beyond the table: the band's end"},
        {"spac", 2, 1.0, "below the table: the lowest aliasing limit"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.from);
        ASSERT_NE(find_band(r.method), nullptr);
        EXPECT_EQ(short_end(*find_band(r.method), r.n), r.want);
    }
    EXPECT_EQ(find_band("v"), nullptr);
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
        EXPECT_EQ(usable(*find_band(w.method), 6, r, f, w.c, w.lambda_max), w.want);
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
        EXPECT_EQ(mtsurvey::mark_usable(*find_band("cca"), 6, r, f, c, none), w.want);
    }
}

}  // namespace
