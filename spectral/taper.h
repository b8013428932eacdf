// spectral/taper.h: the cosine taper applied to each component of a window before its spectrum.
//
// Over n samples (index i from 0) with a fraction p tapered at each end, m = floor(p * n)
// samples at each end are weighted
//     w(i) = w(n - 1 - i) = 0.5 * (1 - cos(pi * i / m)),   i = 0 .. m - 1,
// and the samples between them by 1: a split cosine bell that starts from 0 at each end. p of 0
// leaves the window as it is; p of 0.5 tapers the whole window (a Hann-type bell). The split
// cosine bell is that of Bingham, Godfrey and Tukey (1967, IEEE Trans. Audio Electroacoust. 15,
// 56-66), where p of 0.1 at each end is their recommended 10 % taper.
#pragma once

#include <vector>

namespace spectral {

constexpr double taper_default = 0.05;  // 5 % of the window at each end
constexpr double taper_max = 0.5;       // both ends together cover the whole window

// cosine_taper(n, p): the n weights for a fraction p in [0, taper_max] (checked by the caller).
std::vector<double> cosine_taper(int n, double p);

}  // namespace spectral
