// phasevel/jackknife.cpp: the delete-one jackknife's standard error.
#include "phasevel/jackknife.h"

#include <cmath>
#include <limits>

namespace phasevel {

// The error is formed from the leave-one-out estimates alone. For t = {1, 3} the mean is 2 and ss
// is 2, so se = sqrt(1/2 * 2) = 1.
double jackknife_se(const std::vector<double>& t) {
    const std::size_t m = t.size();
    if (m < 2) return std::numeric_limits<double>::quiet_NaN();
    double mean = 0.0;
    for (const double v : t) {
        // A single infinite or NaN estimate makes the whole error NaN.
        if (!std::isfinite(v)) return std::numeric_limits<double>::quiet_NaN();
        mean += v;
    }
    mean /= static_cast<double>(m);
    double ss = 0.0;
    for (const double v : t) ss += (v - mean) * (v - mean);
    const double dm = static_cast<double>(m);
    return std::sqrt((dm - 1.0) / dm * ss);
}

}  // namespace phasevel
