// hvpeak/station_peak.cpp: the windows' peaks, f0, A0, sigma_f, sigma_A(f0), and the peaks of
// the curves beside A.
#include "hvpeak/station_peak.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "hvpeak/curves.h"

namespace hvpeak {

namespace {

// The value that defined() treats as undefined, and that the files write as 999.
constexpr double undefined = std::numeric_limits<double>::quiet_NaN();

// The refined peak frequency of the curve 10^(mu + sign * s), searched on its logarithm.
double peak_frequency(const lognormal_curve& c, double sign, band b) {
    std::vector<double> logy(c.mu.size());
    // A NaN in mu or s makes the sum NaN, which refined_peak skips; with one window s is NaN
    // everywhere, so both curves beside A have no peak.
    for (std::size_t i = 0; i < logy.size(); ++i) logy[i] = c.mu[i] + sign * c.s[i];  // NaN stays
    const peak p = refined_peak(c.f, logy, b);
    return p.found ? p.f : undefined;
}

}  // namespace

// Uses only the grid point, with no parabola. is_value skips missing values and zeros (curves.h);
// a window with none in the band returns found false.
window_peak peak_of_window(const std::vector<double>& f, const std::vector<double>& hv, band b) {
    window_peak w;
    std::size_t best = none;
    for (std::size_t i = b.lo; i <= b.hi && !b.empty(); ++i) {
        if (!is_value(hv[i])) continue;
        if (best == none || hv[i] > hv[best]) best = i;  // of equal values the first stays
    }
    if (best == none) return w;
    w.found = true;
    w.f = f[best];
    w.a = hv[best];
    return w;
}

// Two passes, the mean first and then the squared deviations, with n - 1; peaks at 1.0 and 1.2 Hz
// give a mean of 1.1, ss 0.02 and sigma_f of about 0.141.
double sigma_of_peaks(const std::vector<window_peak>& windows) {
    double sum = 0.0;
    int n = 0;
    for (const window_peak& w : windows) {
        if (!w.found) continue;
        sum += w.f;
        ++n;
    }
    // Windows without a peak are left out; fewer than two peaks leave sigma_f undefined.
    if (n < 2) return undefined;
    const double mean = sum / static_cast<double>(n);
    double ss = 0.0;
    for (const window_peak& w : windows) {
        if (w.found) ss += (w.f - mean) * (w.f - mean);
    }
    return std::sqrt(ss / static_cast<double>(n - 1));
}

// s is taken at f0 by linear interpolation in log10 f between the two grid points that bracket it,
// then raised as 10^s; upper_bound needs the grid in ascending order.
double sigma_a_at(const lognormal_curve& c, double f0) {
    // k: the last grid frequency at or below f0.
    const auto above = std::upper_bound(c.f.begin(), c.f.end(), f0);
    // f0 below the first grid frequency: undefined.
    if (above == c.f.begin()) return undefined;
    const auto k = static_cast<std::size_t>(above - c.f.begin()) - 1;
    double s = c.s[k];
    if (c.f[k] != f0) {
        // f0 above the last grid frequency: undefined.
        if (k + 1 >= c.f.size()) return undefined;
        const double x0 = std::log10(c.f[k]);
        const double x1 = std::log10(c.f[k + 1]);
        const double t = (std::log10(f0) - x0) / (x1 - x0);
        s = c.s[k] + t * (c.s[k + 1] - c.s[k]);
    }
    // A NaN at either bracketing point makes s NaN, so sigma_A(f0) is undefined.
    return defined(s) ? std::pow(10.0, s) : undefined;
}

station_peak peak_of_station(const lognormal_curve& c, band b,
                             const std::vector<window_peak>& windows) {
    station_peak p;
    // The search runs on mu = log10 A, so A0 = 10^log_value is the refined maximum of the mean
    // curve.
    p.mean = refined_peak(c.f, c.mu, b);
    p.f0 = p.mean.found ? p.mean.f : undefined;
    p.a0 = p.mean.found ? std::pow(10.0, p.mean.log_value) : undefined;
    p.windows_with_peak = static_cast<int>(std::count_if(
        windows.begin(), windows.end(), [](const window_peak& w) { return w.found; }));
    p.sigma_f = sigma_of_peaks(windows);
    p.sigma_a_f0 = p.mean.found ? sigma_a_at(c, p.f0) : undefined;
    // A sign of +1 searches A*sigma_A = 10^(mu + s), and -1 searches A/sigma_A, both within the
    // same band.
    p.f_peak_above = peak_frequency(c, 1.0, b);
    p.f_peak_below = peak_frequency(c, -1.0, b);
    return p;
}

}  // namespace hvpeak
