// spectral/frequencies.h: the output frequencies, spaced logarithmically, and the range a window
// allows.
//
// For a window of nlen samples at interval dt (length T = nlen * dt, Nyquist frequency
// fN = 1 / (2 dt)):
//   allowed:   1 / T <= fmin < fmax <= fN  (no frequency below one cycle per window, none
//              above what the sampling can hold);
//   defaults:  fmin = 10 / T (ten cycles per window, the usual lower limit of a reliable H/V
//              value), fmax = fN / 2 (the smoothing window above it stays below fN for b >= 40,
//              and the digitiser's anti-alias filter is still flat there), nfreq = 100.
// The grid: f(i) = fmin * exp(i / (nfreq - 1) * ln(fmax / fmin)), i = 0 .. nfreq - 1, with
// f(0) = fmin and f(nfreq - 1) = fmax exactly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace spectral {

constexpr int nfreq_default = 100;
constexpr int nfreq_min = 2;
// The curves of every window are held until all are made: 10000 frequencies keep a day of
// 40.96 s windows at 50 % overlap (4217 curves) within 340 MB.
constexpr int nfreq_max = 10000;
constexpr double cycles_default = 10.0;   // default fmin: cycles per window
constexpr double nyquist_fraction = 0.5;  // default fmax: fraction of the Nyquist frequency

struct frequency_range {
    double lowest;   // 1 / T
    double highest;  // fN
    double fmin;     // default
    double fmax;     // default
};

frequency_range range_for(std::int32_t nlen, double dt);

// Checks fmin, fmax and nfreq against the range; returns an empty string when they are usable,
// else the reason, naming the option ("--fmin 0.01 Hz is below one cycle per window (0.0244...
// Hz)"); a value that is the default is marked so ("--fmin 5 Hz (the default, 10/T)").
std::string check_frequencies(const frequency_range& r, double fmin, double fmax, int nfreq,
                              bool fmin_given = true, bool fmax_given = true);

// The checks that need no window: a given fmin or fmax must be a positive finite number, fmin below
// fmax when both are given, nfreq from nfreq_min to nfreq_max. Returns an empty string or the
// reason, worded as check_frequencies words it.
std::string check_grid(double fmin, double fmax, int nfreq, bool fmin_given, bool fmax_given);

std::vector<double> log_grid(double fmin, double fmax, int nfreq);

}  // namespace spectral
