// hvpeak/thresholds.h: every threshold of the reliability and clarity criteria of an H/V peak,
// in one table.
//
// Source: SESAME European research project (2004), "Guidelines for the implementation of the H/V
// spectral ratio technique on ambient vibrations: measurements, processing and interpretation",
// WP12, deliverable D23.12: the criteria for a reliable H/V curve and for a clear H/V peak, and
// the table of the thresholds epsilon(f0) and theta(f0) by the frequency band of f0.
//
// Notation of the guidelines: f0 the peak frequency of the mean H/V curve A(f), A0 = A(f0),
// lw the window length (s), nw the number of windows, sigma_A(f) the factor by which A(f) is
// multiplied or divided to give the curve one standard deviation above or below it, sigma_f the
// standard deviation of the windows' peak frequencies.
//
// The frequency bands of f0: below 0.2 Hz | 0.2-0.5 | 0.5-1.0 | 1.0-2.0 | above 2.0 Hz. The
// guidelines leave the band edges open; here each band holds its lower edge and not its upper one
// ([0.2, 0.5), ...), so that an f0 on an edge takes the thresholds of the band above it, the
// stricter ones. The split of reliability criterion (iii) at 0.5 Hz is read the same way: its
// limit 3 holds for f0 < 0.5 Hz, its limit 2 from 0.5 Hz up.
#pragma once

namespace hvpeak {

// Reliability criteria (all three should pass).
constexpr double min_cycles_per_window = 10.0;    // (i)   f0 > 10 / lw
constexpr double min_significant_cycles = 200.0;  // (ii)  nc(f0) = lw * nw * f0 > 200
constexpr double sigma_range_below = 0.5;         // (iii) sigma_A(f) < limit for 0.5 f0 < f < 2 f0
constexpr double sigma_range_above = 2.0;
constexpr double sigma_split = 0.5;          // Hz: from here up f0 takes the limit 2
constexpr double sigma_limit_high_f0 = 2.0;  // f0 >= 0.5 Hz
constexpr double sigma_limit_low_f0 = 3.0;   // f0 < 0.5 Hz

// Clarity criteria (at least five of the six should pass).
constexpr double drop_range = 4.0;       // (i)  f- in [f0 / 4, f0];  (ii) f+ in [f0, 4 f0]
constexpr double drop_fraction = 0.5;    // (i), (ii) A(f-) < A0 / 2, A(f+) < A0 / 2
constexpr double min_a0 = 2.0;           // (iii) A0 > 2
constexpr double max_peak_shift = 0.05;  // (iv) the peaks of A * sigma_A and A / sigma_A
                                         //      within f0 +/- 5 %
constexpr int clear_needed = 5;          // of the six

// (v) sigma_f < epsilon(f0) = epsilon_factor * f0;  (vi) sigma_A(f0) < theta(f0).
struct band_threshold {
    double f_from;          // Hz, the band's lower edge (included)
    double epsilon_factor;  // epsilon(f0) / f0
    double theta;           // theta(f0)
};
constexpr band_threshold bands[] = {
    {0.0, 0.25, 3.0},   // f0 < 0.2 Hz
    {0.2, 0.20, 2.5},   // 0.2 <= f0 < 0.5
    {0.5, 0.15, 2.0},   // 0.5 <= f0 < 1.0
    {1.0, 0.10, 1.78},  // 1.0 <= f0 < 2.0
    {2.0, 0.05, 1.58},  // f0 >= 2.0 Hz
};

// The band of f0 (f0 > 0): the last band whose lower edge f0 reaches.
const band_threshold& band_of(double f0);

// The limit of sigma_A(f) over 0.5 f0 < f < 2 f0 (reliability criterion iii).
double sigma_limit(double f0);

}  // namespace hvpeak
