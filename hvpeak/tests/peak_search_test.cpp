// The band, the highest point and its refinement: an analytic resonance sampled on the grid, an
// exact parabola, and the cases that are not refined.
#include "hvpeak/peak_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();

// The grid that hvratio makes for 100 frequencies from fmin to fmax.
std::vector<double> log_grid(double fmin, double fmax, int n) {
    std::vector<double> f(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        f[static_cast<std::size_t>(i)] =
            fmin * std::pow(fmax / fmin, static_cast<double>(i) / static_cast<double>(n - 1));
    }
    return f;
}

// The amplitude of a damped oscillator of natural frequency fn and damping ratio zeta driven at
// f: 1 / sqrt((1 - r^2)^2 + (2 zeta r)^2), r = f / fn. Its peak (by hand, setting the derivative
// of the denominator to zero): r = sqrt(1 - 2 zeta^2), amplitude 1 / (2 zeta sqrt(1 - zeta^2)).
double oscillator(double f, double fn, double zeta) {
    const double r = f / fn;
    return 1.0 / std::sqrt((1.0 - r * r) * (1.0 - r * r) + (2.0 * zeta * r) * (2.0 * zeta * r));
}

TEST(PeakSearch, RefinedPeakOfAResonanceLiesWithinATenthOfAStep) {
    // 100 frequencies from 0.25 to 25 Hz (steps of 4.8 %), quality factors 2, 4 and 10, and
    // natural frequencies that put the peak at every fraction of a step.
    const std::vector<double> f = log_grid(0.25, 25.0, 100);
    const double step = std::log10(f[1] / f[0]);
    const hvpeak::band b = hvpeak::band_of(f, 0.0, 100.0);
    for (const double zeta : {0.25, 0.125, 0.05}) {
        double worst_f = 0.0;
        double worst_a = 0.0;
        double worst_grid = 0.0;
        for (int k = 0; k < 20; ++k) {
            const double fn = 3.0 * std::pow(10.0, step * k / 20.0);
            std::vector<double> logy(f.size());
            for (std::size_t i = 0; i < f.size(); ++i)
                logy[i] = std::log10(oscillator(f[i], fn, zeta));
            const double f_true = fn * std::sqrt(1.0 - 2.0 * zeta * zeta);
            const double a_true = 1.0 / (2.0 * zeta * std::sqrt(1.0 - zeta * zeta));
            const hvpeak::peak p = hvpeak::refined_peak(f, logy, b);
            ASSERT_TRUE(p.found && p.refined && !p.on_edge);
            worst_f = std::max(worst_f, std::fabs(std::log10(p.f / f_true)) / step);
            worst_a = std::max(worst_a, std::fabs(std::pow(10.0, p.log_value) / a_true - 1.0));
            worst_grid = std::max(worst_grid, std::fabs(std::log10(f[p.index] / f_true)) / step);
        }
        SCOPED_TRACE(zeta);
        // Bounds: a tenth of a step (the probe of the choice measured 0.047, 0.050 and 0.084
        // steps for these zeta), A within 5 % for the sharpest peak (4.5 % measured: the top is
        // narrower than two steps there) and 1 % for the others (0.05 % and 0.36 %).
        EXPECT_LT(worst_f, 0.1);
        EXPECT_LT(worst_a, zeta < 0.1 ? 0.05 : 0.01);
        EXPECT_GT(worst_grid, 0.4);  // the grid point alone is up to half a step away
    }
}

TEST(PeakSearch, ParabolaVertexIsExactOnAParabola) {
    // y = 2 - 3 (x - 0.37)^2 through x = 0, 0.5, 1.25 (unequal steps): vertex (0.37, 2), by hand.
    const auto y = [](double x) { return 2.0 - 3.0 * (x - 0.37) * (x - 0.37); };
    double xv = 0.0;
    double yv = 0.0;
    hvpeak::parabola_vertex(0.0, y(0.0), 0.5, y(0.5), 1.25, y(1.25), xv, yv);
    EXPECT_NEAR(xv, 0.37, 1e-15);
    EXPECT_NEAR(yv, 2.0, 1e-15);
    // Two equal highest values: the vertex half-way between them, by symmetry.
    hvpeak::parabola_vertex(1.0, 0.1, 2.0, 0.5, 3.0, 0.5, xv, yv);
    EXPECT_EQ(xv, 2.5);
}

struct highest_case {
    const char* what;
    std::vector<double> logy;
    double fmin, fmax;
    bool found;
    std::size_t index;
    bool on_edge, refined;
};

TEST(PeakSearch, HighestPointAndWhenItIsRefined) {
    const std::vector<double> f = {1.0, 2.0, 4.0, 8.0, 16.0};
    const highest_case cases[] = {
        {"highest at the grid's first point",
         {0.9, 0.5, 0.4, 0.3, 0.2},
         0,
         99,
         true,
         0,
         true,
         false},
        {"highest at the band's upper edge", {0.1, 0.2, 0.5, 0.9, 0.3}, 0, 8, true, 3, true, false},
        {"band of one point", {0.1, 0.2, 0.5, 0.9, 0.3}, 3, 5, true, 2, true, false},
        {"a neighbour undefined", {0.1, nan, 0.5, 0.4, 0.3}, 0, 99, true, 2, false, false},
        {"two equal highest values", {0.1, 0.5, 0.5, 0.3, 0.2}, 0, 99, true, 1, false, true},
        {"of equal highest values the first",
         {0.1, 0.7, 0.2, 0.7, 0.3},
         0,
         99,
         true,
         1,
         false,
         true},
        {"undefined values skipped", {nan, 0.2, nan, 0.1, 0.3}, 0, 99, true, 4, true, false},
        {"nothing defined in the band", {0.1, 0.2, nan, nan, 0.3}, 3, 9, false, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const hvpeak::peak p = hvpeak::refined_peak(f, c.logy, hvpeak::band_of(f, c.fmin, c.fmax));
        EXPECT_EQ(p.found, c.found);
        if (!c.found) continue;
        EXPECT_EQ(p.index, c.index);
        EXPECT_EQ(p.on_edge, c.on_edge);
        EXPECT_EQ(p.refined, c.refined);
        if (!c.refined) {
            EXPECT_EQ(p.f, f[c.index]);
            EXPECT_EQ(p.log_value, c.logy[c.index]);
        }
    }
}

TEST(PeakSearch, BandHoldsTheGridFrequenciesBetweenItsEdges) {
    const std::vector<double> f = {1.0, 2.0, 4.0, 8.0};
    const hvpeak::band inner = hvpeak::band_of(f, 2.0, 4.0);  // edges included
    EXPECT_EQ(inner.lo, 1u);
    EXPECT_EQ(inner.hi, 2u);
    EXPECT_TRUE(hvpeak::band_of(f, 2.5, 3.5).empty());
    EXPECT_TRUE(hvpeak::band_of(f, 9.0, 10.0).empty());
}

}  // namespace
