// spectral/detrend_taper.h: the first two steps of a window's spectrum, the same for every tool
// that takes spectra of windows.
//
//   1. the least-squares straight line over the sample index removed (windowlist::dtrd, mode 1:
//      the line that the window screening removes before its test);
//   2. the cosine taper (taper.h) applied, sample by sample.
// The result is what goes into the FFT (fft.h).
#pragma once

#include <vector>

namespace spectral {

// detrend_taper(x, taper, y): y(i) = (x(i) - line(i)) * taper(i), i = 0 .. taper.size() - 1.
// x holds taper.size() samples (left unchanged); y may not be x.
void detrend_taper(const double* x, const std::vector<double>& taper, double* y);

}  // namespace spectral
