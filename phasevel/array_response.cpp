// phasevel/array_response.cpp: the pair distances, the basis of the modes 0 and +-1, the
// projector outside them, and the expected powers.
#include "phasevel/array_response.h"

#include "phasevel/math_policy.h"

#include <boost/math/special_functions/bessel.hpp>
#include <cmath>
#include <numbers>

namespace phasevel {

namespace {
constexpr int low_modes = 3;  // the azimuthal modes 0, +1, -1
}  // namespace

array_response::array_response(const array_layout& a)
    : n_(static_cast<int>(a.circle.size())), r_(reference_radius(a)) {
    const auto n = static_cast<std::size_t>(n_);
    for (const int k : a.circle) {
        const station& st = a.stations[static_cast<std::size_t>(k)];
        theta_.push_back(st.azimuth * std::numbers::pi / 180.0);
        radii_.push_back(st.radius);
        rho_.push_back(st.radius / r_);
    }

    // The basis: 1, cos th, sin th, orthonormalised in this order (modified Gram-Schmidt, twice
    // over, so that the columns stay orthogonal to the last bit that matters).
    u_.assign(low_modes * n, 0.0);
    for (std::size_t j = 0; j < n; ++j) {
        u_[low_modes * j] = 1.0;
        u_[low_modes * j + 1] = std::cos(theta_[j]);
        u_[low_modes * j + 2] = std::sin(theta_[j]);
    }
    for (int m = 0; m < low_modes; ++m) {
        const auto um = static_cast<std::size_t>(m);
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t p = 0; p < um; ++p) {
                double dot = 0.0;
                for (std::size_t j = 0; j < n; ++j)
                    dot += u_[low_modes * j + p] * u_[low_modes * j + um];
                for (std::size_t j = 0; j < n; ++j)
                    u_[low_modes * j + um] -= dot * u_[low_modes * j + p];
            }
        }
        double norm = 0.0;
        for (std::size_t j = 0; j < n; ++j) norm += u_[low_modes * j + um] * u_[low_modes * j + um];
        norm = std::sqrt(norm);
        for (std::size_t j = 0; j < n; ++j) u_[low_modes * j + um] /= norm;
    }

    // Q = I - U U^T; q sums Q_jl C_jl.
    const auto qjl = [&](std::size_t j, std::size_t l) {
        double s = j == l ? 1.0 : 0.0;
        for (std::size_t m = 0; m < low_modes; ++m)
            s -= u_[low_modes * j + m] * u_[low_modes * l + m];
        return s;
    };
    const double nn = static_cast<double>(n_) * static_cast<double>(n_);
    d0_ = 1.0 / static_cast<double>(n_);
    d1_ = d0_;
    for (std::size_t j = 0; j < n; ++j) dq_ += qjl(j, j);
    for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t l = j + 1; l < n; ++l) {
            const double dth = theta_[j] - theta_[l];
            // The distance between the two places over r, written so that near stations lose no
            // digits: d^2 = (r_j - r_l)^2 + 4 r_j r_l sin^2(dth / 2); on one radius the chord
            // 2 |sin(dth / 2)|.
            const double dr = rho_[j] - rho_[l];
            const double chord = 2.0 * std::sin(dth / 2.0);
            const double dl = std::sqrt(dr * dr + rho_[j] * rho_[l] * chord * chord);
            pairs_.push_back({dl, 2.0 / nn, 2.0 * std::cos(dth) / nn, 2.0 * qjl(j, l)});
        }
    }
    if (n_ == low_modes) dq_ = 0.0;  // Q is 0: what the sums leave is rounding
}

double array_response::spac(double x) const {
    double s = 0.0;
    for (const double rho : rho_) s += boost::math::cyl_bessel_j(0, x * rho, math_policy());
    return s / static_cast<double>(n_);
}

double array_response::s0(double x) const {
    double s = d0_;
    for (const pair& p : pairs_) s += p.w0 * boost::math::cyl_bessel_j(0, x * p.dl, math_policy());
    return s;
}

double array_response::s1(double x) const {
    double s = d1_;
    for (const pair& p : pairs_) s += p.w1 * boost::math::cyl_bessel_j(0, x * p.dl, math_policy());
    return s;
}

double array_response::q(double x) const {
    if (n_ <= low_modes) return 0.0;
    double s = dq_;
    for (const pair& p : pairs_) s += p.wq * boost::math::cyl_bessel_j(0, x * p.dl, math_policy());
    return s;
}

array_response::powers array_response::all(double x) const {
    powers p{d0_, d1_, n_ <= low_modes ? 0.0 : dq_};
    for (const pair& pr : pairs_) {
        const double j = boost::math::cyl_bessel_j(0, x * pr.dl, math_policy());
        p.s0 += pr.w0 * j;
        p.s1 += pr.w1 * j;
        if (n_ > low_modes) p.q += pr.wq * j;
    }
    return p;
}

}  // namespace phasevel
