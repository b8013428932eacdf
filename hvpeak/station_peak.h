// hvpeak/station_peak.h: the peak of a station's H/V and the spread of its windows, the
// quantities the reliability and clarity criteria judge (criteria.h), following the H/V
// guidelines of the SESAME project (2004, WP12 deliverable D23.12).
//
// Per window: the peak is the highest value of the window's curve inside the search band (the
// grid frequency and the value as the curve holds them, not refined; missing values skipped;
// of equal values the first). A window without any value in the band has no peak.
// Per station, from the lognormal statistics (lognormal_stats.h):
//   f0, A0     the peak of the mean curve A(f) inside the band, refined between the grid's
//              frequencies by the parabola in log10 f and log10 A (peak_search.h);
//   sigma_f    the standard deviation of the windows' peak frequencies, of the frequencies
//              themselves (not their logarithms, as the guidelines use it), with the n - 1
//              denominator (the sample standard deviation, as for sigma_A), over the windows
//              that have a peak; undefined below two;
//   sigma_A(f0) 10^s(f0), where s, the standard deviation of log10 H/V, is interpolated
//              linearly in log10 f between the two grid frequencies around f0 (s itself at f0
//              when f0 is a grid frequency); undefined when either of the two has no s;
//   f_peak of A * sigma_A and of A / sigma_A: the peaks of the curves one standard deviation
//              above and below A inside the band, found and refined as f0 is.
// Undefined values are NaN.
#pragma once

#include <cstddef>
#include <vector>

#include "hvpeak/lognormal_stats.h"
#include "hvpeak/peak_search.h"

namespace hvpeak {

struct window_peak {
    bool found = false;
    double f = 0.0;
    double a = 0.0;
};

// The peak of one window's curve (curves.h values) inside the band.
window_peak peak_of_window(const std::vector<double>& f, const std::vector<double>& hv, band b);

struct station_peak {
    peak mean;             // the peak of A: found, f0 = mean.f, log10 A0 = mean.log_value
    double f0 = 0.0;       // NaN when the mean curve has no value in the band
    double a0 = 0.0;       // NaN likewise
    double sigma_f = 0.0;  // NaN below two windows with a peak
    int windows_with_peak = 0;
    double sigma_a_f0 = 0.0;
    double f_peak_above = 0.0;  // the peak of A * sigma_A
    double f_peak_below = 0.0;  // the peak of A / sigma_A
};

station_peak peak_of_station(const lognormal_curve& c, band b,
                             const std::vector<window_peak>& windows);

// The sample standard deviation (n - 1) of the peak frequencies of the windows that have one;
// NaN below two.
double sigma_of_peaks(const std::vector<window_peak>& windows);

// s interpolated linearly in log10 f at f0 (f[0] <= f0 <= f.back()), then 10^s.
double sigma_a_at(const lognormal_curve& c, double f0);

}  // namespace hvpeak
