// A window's curve end to end: horizontals that are k times the vertical, and a horizontal sine
// over noise.
#include "hvratio/window_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "spectral/frequencies.h"

namespace {

// Noise in [-0.5, 0.5) from the raw output of mt19937, which is the same on every platform.
std::vector<double> noise(std::size_t n, std::uint32_t seed) {
    std::mt19937 g(seed);
    std::vector<double> x(n);
    for (auto& v : x) v = static_cast<double>(g()) / 4294967296.0 - 0.5;
    return x;
}

hvratio::curve_settings settings(int nlen, double dt, bool smoothing, hvratio::horizontal_mean mean,
                                 std::vector<double> freqs) {
    return {nlen, dt, 0.05, smoothing, 40.0, mean, std::move(freqs)};
}

struct copy_case {
    double k;
    bool smoothing;
    hvratio::horizontal_mean mean;
    double tol;  // relative; 0: exact
    const char* from;
};

TEST(WindowCurve, HorizontalsThatAreKTimesTheVertical) {
    // N = E = k Z: every step is linear, so H/V = k at every frequency. For k a power of two each
    // operation scales exactly (and sqrt of a rounded square gives the value back), so the curve
    // is k to the last bit; otherwise to rounding.
    const auto q = hvratio::horizontal_mean::quadratic;
    const auto g = hvratio::horizontal_mean::geometric;
    const copy_case cases[] = {
        {2.0, true, q, 0.0, "k = 2, smoothed, quadratic: exact"},
        {0.5, true, g, 0.0, "k = 1/2, smoothed, geometric: exact"},
        {2.0, false, q, 0.0, "k = 2, interpolated: exact"},
        {3.0, true, q, 1e-12, "k = 3: to rounding"},
        {0.7, false, g, 1e-12, "k = 0.7, interpolated, geometric: to rounding"},
    };
    const int nlen = 512;
    const double dt = 0.01;
    std::vector<double> z = noise(nlen, 7);
    for (int i = 0; i < nlen; ++i) z[static_cast<std::size_t>(i)] += 0.01 * i;  // and a trend
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        const spectral::frequency_range r = spectral::range_for(nlen, dt);
        hvratio::curve_maker m(
            settings(nlen, dt, c.smoothing, c.mean, spectral::log_grid(r.fmin, r.fmax, 50)));
        std::vector<double> h(z.size());
        for (std::size_t i = 0; i < z.size(); ++i) h[i] = c.k * z[i];
        std::vector<double> hv(50);
        m.compute(z.data(), h.data(), h.data(), hv.data());
        for (const double v : hv) {
            if (c.tol == 0.0) {
                EXPECT_EQ(v, c.k);
            } else {
                EXPECT_NEAR(v, c.k, c.tol * c.k);
            }
        }
    }
}

TEST(WindowCurve, HorizontalSineOverNoisePeaksAtItsFrequency) {
    // N and E: noise plus a 3 Hz sine of amplitude 1; Z: noise alone; frequencies 2.00, 2.05,
    // ..., 4.00 Hz. Interpolated, the ratio is largest at 3.00 Hz, where the line stands
    // (between bins 122 and 123, at 3 * 40.96 = 122.88). Smoothed, the peak lies within the
    // half-power half-width of the window around 3 Hz: W = 1/2 at |x| = 1.0 (sin(1)^4 = 0.501,
    // by hand), so |log10(f / 3)| <= 1 / b. The peak stands well above the ratio at 2 Hz.
    const int nlen = 4096;
    const double dt = 0.01;
    std::vector<double> freqs;
    for (int i = 0; i <= 40; ++i) freqs.push_back(2.0 + 0.05 * i);
    const std::vector<double> z = noise(nlen, 1);
    std::vector<double> n = noise(nlen, 2);
    std::vector<double> e = noise(nlen, 3);
    for (int i = 0; i < nlen; ++i) {
        const double s = std::sin(2.0 * std::numbers::pi * 3.0 * i * dt);
        n[static_cast<std::size_t>(i)] += s;
        e[static_cast<std::size_t>(i)] += s;
    }
    for (const bool smoothing : {true, false}) {
        SCOPED_TRACE(smoothing ? "smoothed" : "interpolated");
        hvratio::curve_maker m(
            settings(nlen, dt, smoothing, hvratio::horizontal_mean::quadratic, freqs));
        std::vector<double> hv(freqs.size());
        m.compute(z.data(), n.data(), e.data(), hv.data());
        const auto peak =
            static_cast<std::size_t>(std::max_element(hv.begin(), hv.end()) - hv.begin());
        if (smoothing) {
            EXPECT_LE(std::fabs(std::log10(freqs[peak] / 3.0)), 1.0 / 40.0) << freqs[peak];
        } else {
            EXPECT_EQ(peak, 20u) << freqs[peak];
        }
        EXPECT_GT(hv[peak], 5.0 * hv[0]);
    }
}

}  // namespace
