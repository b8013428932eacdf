// spectral/konno_ohmachi.h: the Konno-Ohmachi smoothing window.
//
// Method: K. Konno and T. Ohmachi (1998), Ground-motion characteristics estimated from spectral
// ratio between horizontal and vertical components of microtremor, Bulletin of the
// Seismological Society of America 88(1), 228-241. The window is symmetric on a logarithmic
// frequency axis, so that it has the same relative width at every frequency:
//     W(f, fc) = [ sin(x) / x ]^4,   x = b * log10(f / fc),   W(fc, fc) = 1,
// with the bandwidth coefficient b (larger b, narrower window; b = 40 is the usual choice).
//
// The smoothed spectrum at fc is sum_k W(f_k, fc) A(k) / sum_k W(f_k, fc) over the FFT bins f_k
// = k * df (smoothing.h), with two definitions that are part of the method here:
//   - the bin at f = 0 takes no part: it has no logarithm, and W tends to 0 as f tends to 0;
//   - only the bins with |x| <= ko_cut take part, i.e. fc * 10^(-2 pi / b) <= f_k <=
//     fc * 10^(2 pi / b): the main lobe of the window and its first side lobe on each side. At
//     the cut the window is zero, so the weights left out start from 0 and stay below
//     (1 / ko_cut)^4 = 6.4e-4 each. For windows of 4096 samples at 0.01 s, b = 40 and the
//     default frequencies (0.244 to 25 Hz) they are at most 0.07 % of the window's whole weight
//     over the bins 1 .. n/2.
// The cut keeps the work per output frequency to the bins inside it (about 0.74 * fc / df bins
// at b = 40) instead of the whole spectrum. x is computed as b * log10(f / fc) in 64-bit reals,
// and W = (sin(x) / x)^4 as ((s * s) * (s * s)) with s = sin(x) / x; W = 1 where x = 0.
#pragma once

#include <numbers>
#include <vector>

#include "spectral/smoothing.h"

namespace spectral {

constexpr double ko_b_default = 40.0;              // the usual bandwidth coefficient
constexpr double ko_cut = 2.0 * std::numbers::pi;  // |x| beyond it: weight left out

// ko_weight(f, fc, b): W(f, fc) for f, fc > 0 (no cut applied).
double ko_weight(double f, double fc, double b);

// ko_weights(fc, df, nbins, b): the table of the smoothing at each fc over the bins
// 1 .. nbins - 1 at frequencies k * df, with the cut above. b must be positive and finite.
bin_weights ko_weights(const std::vector<double>& fc, double df, int nbins, double b);

}  // namespace spectral
