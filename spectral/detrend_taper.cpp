// spectral/detrend_taper.cpp: trend removal and taper of one window's samples.
#include "spectral/detrend_taper.h"

#include <cstddef>

#include "windowlist/dtrd.h"

namespace spectral {

void detrend_taper(const double* x, const std::vector<double>& taper, double* y) {
    const int n = static_cast<int>(taper.size());
    double b = 0.0;
    double a = 0.0;
    windowlist::dtrd(x, n, y, 1, b, a);
    for (int i = 0; i < n; ++i) y[i] *= taper[static_cast<std::size_t>(i)];
}

}  // namespace spectral
