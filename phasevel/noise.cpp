// phasevel/noise.cpp: the noise estimate, n^ and x found together.
#include "phasevel/noise.h"

#include "phasevel/math_policy.h"

#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>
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
    const double n = static_cast<double>(L.ncircle);
    const auto h = [&](double x) {
        const array_response::powers p = resp.all(x);
        const double nhat = noise_at(L, a, g, p.q);
        return p.s1 * (g[L.z0] - nhat / n) - p.s0 * (g[L.z1] - nhat / n);
    };
    // The first change of sign of h from small kr, from below zero to zero or above.
    const double step = (nc.high() - nc.low()) / noise_scan_steps;
    double xa = nc.low();
    double ha = h(xa);
    double xb = xa;
    double hb = ha;
    bool bracket = false;
    for (int k = 1; k <= noise_scan_steps && !bracket; ++k) {
        xb = k == noise_scan_steps ? nc.high() : nc.low() + k * step;
        hb = h(xb);
        // Written so that a NaN at either end gives no bracket.
        if (ha < 0.0 && hb >= 0.0) {
            bracket = true;
        } else {
            xa = xb;
            ha = hb;
        }
    }
    if (!bracket) return e;
    double x = xb;
    if (hb != 0.0) {
        std::uintmax_t steps = max_root_steps;
        const auto r = boost::math::tools::toms748_solve(
            h, xa, xb, ha, hb, boost::math::tools::eps_tolerance<double>(root_bits), steps,
            math_policy());
        x = r.first + (r.second - r.first) / 2.0;
    }
    e.q = resp.q(x);
    e.nhat = noise_at(L, a, g, e.q);
    if (std::isnan(e.nhat)) return e;
    e.formed = true;
    e.kr = x;
    const double p = circle_power(L, a, g) - e.nhat;
    e.eps = p > 0.0 ? e.nhat / p : std::numeric_limits<double>::quiet_NaN();
    return e;
}

}  // namespace phasevel
