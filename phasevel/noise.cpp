// phasevel/noise.cpp: the noise estimate, n^ and x taken in turn.
#include "phasevel/noise.h"

#include <cmath>
#include <limits>

namespace phasevel {

double circle_power(const quantity_layout& L, const array_layout& a, const double* g) {
    double sum = 0.0;
    for (const int s : a.circle) sum += g[L.power + s];
    return sum / static_cast<double>(L.ncircle);
}

double noise_at(const quantity_layout& L, const array_layout& a, const double* g, double q) {
    const double den = static_cast<double>(L.ncircle - 3) - q;
    // Written as !(>) so that a NaN q gives NaN.
    if (!(den > 0.0)) return std::numeric_limits<double>::quiet_NaN();
    return (g[L.resid] - circle_power(L, a, g) * q) / den;
}

noise_estimate estimate_noise(const quantity_layout& L, const array_layout& a,
                              const array_response& resp, const branch& nc, const double* g) {
    noise_estimate e;
    if (L.ncircle < min_circle_noise) return e;
    double q = 0.0;
    double kr = std::numeric_limits<double>::quiet_NaN();
    for (int step = 0; step < max_noise_steps; ++step) {
        const double nhat = noise_at(L, a, g, q);
        const double x = nc.kr_of(ratio_of(method::nccca, L, a, g, nhat));
        if (std::isnan(x)) return e;
        const bool settled = std::fabs(x - kr) <= noise_kr_tol * x;
        kr = x;
        q = resp.q(x);
        if (settled) {
            e.nhat = noise_at(L, a, g, q);
            if (std::isnan(e.nhat)) return e;
            e.formed = true;
            e.kr = kr;
            e.q = q;
            const double p = circle_power(L, a, g) - e.nhat;
            e.eps = p > 0.0 ? e.nhat / p : std::numeric_limits<double>::quiet_NaN();
            return e;
        }
    }
    return e;
}

}  // namespace phasevel
