// spectral/taper.cpp: the split cosine bell.
#include "spectral/taper.h"

#include <cmath>
#include <numbers>

namespace spectral {

// A vector of ones is built, and the first and last m weights are then overwritten in mirrored
// pairs. For example, n = 10 and p = 0.2 give m = 2 and weights 0, 0.5, 1, …, 1, 0.5, 0. With p =
// 0, m is 0, so every weight stays 1. With n = 5 and p = 0.5, m = 2 and the middle weight stays 1.
std::vector<double> cosine_taper(int n, double p) {
    std::vector<double> w(static_cast<std::size_t>(n > 0 ? n : 0), 1.0);
    const int m = static_cast<int>(std::floor(p * static_cast<double>(n)));
    for (int i = 0; i < m && i < n; ++i) {
        const double v =
            0.5 *
            (1.0 - std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(m)));
        w[static_cast<std::size_t>(i)] = v;
        w[static_cast<std::size_t>(n - 1 - i)] = v;
    }
    return w;
}

}  // namespace spectral
