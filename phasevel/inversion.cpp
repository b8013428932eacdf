// phasevel/inversion.cpp: the branch ends and the bracketed reading of a ratio.
#include "phasevel/inversion.h"

#include "phasevel/math_policy.h"

#include <algorithm>
#include <boost/math/tools/minima.hpp>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace phasevel {

namespace {

// The end of each branch for equally spaced stations: the first minimum of J0 (first zero of J1),
// the first zero of J0, the first maximum of J1^2 (first zero of J1').
constexpr double spac_end = 3.8317;
constexpr double j0_zero = 2.4048;
constexpr double j1_peak = 1.8412;

double regular_end(method m) {
    switch (m) {
    case method::spac: return spac_end;
    case method::h1: return j1_peak;
    default: return j0_zero;
    }
}

}  // namespace

branch::branch(method m, const array_response& resp) : m_(m), resp_(resp) {
    // Follow the ratio from x_low while it keeps its direction.
    const double reach = scan_reach * regular_end(m);
    const double f0 = model(lo_);
    double xp = lo_;
    double x = lo_ + scan_step;
    double fx = model(x);
    const bool rising = fx > f0;
    hi_ = reach;
    while (x < reach) {
        const double xn = x + scan_step;
        const double fn = model(xn);
        if (rising ? !(fn > fx) : !(fn < fx)) {
            // The turn lies between xp and xn: locate it.
            const double sign = rising ? -1.0 : 1.0;
            std::uintmax_t steps = max_root_steps;
            const auto r = boost::math::tools::brent_find_minima(
                [&](double t) { return sign * model(t); }, xp, xn, root_bits / 2, steps);
            hi_ = r.first;
            break;
        }
        xp = x;
        x = xn;
        fx = fn;
    }
    model_lo_ = f0;
    model_hi_ = model(hi_);
}

double branch::model(double x) const {
    switch (m_) {
    case method::spac: return resp_.spac(x);
    case method::cca:
    case method::nccca: {
        const array_response::powers p = resp_.all(x);
        return p.s0 / p.s1;
    }
    case method::h0: return resp_.s0(x);
    case method::h1: return resp_.s1(x);
    }
    return std::numeric_limits<double>::quiet_NaN();
}

double branch::kr_of(double ratio) const {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double a = ratio - model_lo_;
    const double b = ratio - model_hi_;
    // Written so that a NaN ratio has no kr: it must lie between the ends' values.
    if (!(a * b <= 0.0)) return nan;
    if (a == 0.0) return lo_;
    if (b == 0.0) return hi_;
    std::uintmax_t steps = max_root_steps;
    const auto r = boost::math::tools::toms748_solve(
        [&](double x) { return ratio - model(x); }, lo_, hi_, a, b,
        boost::math::tools::eps_tolerance<double>(root_bits), steps, math_policy());
    return r.first + (r.second - r.first) / 2.0;
}

double velocity(double f, double radius, double kr) {
    return 2.0 * std::numbers::pi * f * radius / kr;
}

std::size_t follow_branch(const branch& b, const std::vector<double>& ratio,
                          const std::vector<double>& se) {
    // Signed so that a larger value lies further along the branch.
    const double s = b.model(b.high()) < b.model(b.low()) ? -1.0 : 1.0;
    const double start = s * b.model(start_share * b.high());
    const double arm = s * b.model(arm_share * b.high());
    // A curve none of whose ratios lies in the first half of the branch (a band that begins past
    // it) is followed from its first ratio.
    bool started =
        std::none_of(ratio.begin(), ratio.end(), [&](double r) { return s * r <= start; });
    bool armed = false;
    std::size_t best = 0;  // the most advanced ratio since the curve came near its end
    for (std::size_t i = 0; i < ratio.size(); ++i) {
        const double v = s * ratio[i];
        if (std::isnan(v)) {
            // Near the end, a ratio that cannot be formed (ncCCA's, where no noise estimate reads
            // on the branch) hides whether the ratio has passed the end: the curve is not
            // followed across it.
            if (armed) return best;
            continue;
        }
        if (!started) {
            started = v <= start;
            continue;
        }
        if (!armed) {
            if (v >= arm) {
                armed = true;
                best = i;
            }
            continue;
        }
        const double vb = s * ratio[best];
        if (v > vb) {
            best = i;
            continue;
        }
        // The difference's standard error; NaN when either is missing, and then the floor alone
        // (written as !(<=) so that a NaN passes).
        const double sd = std::sqrt(se[i] * se[i] + se[best] * se[best]);
        if (vb - v > turn_floor && !(vb - v <= turn_z * sd)) return best;
    }
    return ratio.size();
}

}  // namespace phasevel
