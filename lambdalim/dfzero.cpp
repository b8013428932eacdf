// lambdalim/dfzero.cpp: the bracketing root finder of Shampine & Watts (secant and bisection,
// Dekker's family). The steps are numbered as in the description of the method; their order,
// and the grouping of each expression (dfzero.h), decide the results and the status.
#include "lambdalim/dfzero.h"

#include <algorithm>
#include <cmath>

namespace lambdalim {

namespace {

// Sign by the sign bit, so that -0.0 and +0.0 differ and a NaN has the sign of its bit.
bool same_sign(double x, double y) { return std::signbit(x) == std::signbit(y); }

constexpr std::int32_t check_every = 4;  // steps between two checks of progress
constexpr double shrink_wanted = 8.0;    // the interval must shrink by this much per check

}  // namespace

void dfzero(double (*f)(double), double& b, double& c, double guess, double re, double ae,
            std::int32_t& status) {
    // Step 1: start at the guess only when it lies strictly inside the interval.
    double z = guess;
    if (guess <= std::min(b, c) || guess >= std::max(b, c)) z = c;

    // Step 2: tolerances in use. Written as (>=) so that a NaN takes the floor or 0.
    const double rw = re >= rw_floor ? re : rw_floor;
    const double aw = ae >= 0.0 ? ae : 0.0;

    // Step 3: the start point first, then b.
    double fz = f(z);
    double fb = f(b);
    std::int32_t evals = 2;

    // Step 4: find a bracket among z, b and c if there is one.
    double fc = 0.0;
    if (!same_sign(fz, fb)) {
        c = z;
        fc = fz;
    } else if (z == c) {
        fc = fz;
    } else {
        fc = f(c);
        evals = 3;
        if (!same_sign(fz, fc)) {
            b = z;
            fb = fz;
        }
    }

    // Step 5. fx keeps the larger magnitude when one of the two is a NaN.
    double a = c;
    double fa = fc;
    double ref_width = std::fabs(b - c);
    const double fx = std::fmax(std::fabs(fb), std::fabs(fc));
    std::int32_t since_check = 0;

    for (;;) {
        // Step 6: b becomes the better end. Written as !(>=) so a NaN in fb or fc forces the
        // exchange.
        if (!(std::fabs(fc) >= std::fabs(fb))) {
            a = b;
            fa = fb;
            b = c;
            fb = fc;
            c = a;
            fc = fa;
        }

        // Step 7.
        const double m = 0.5 * (c - b);
        const double tol = rw * std::fabs(b) + aw;

        // Step 8: converged. Written as !(>) so that a NaN half-width ends the search.
        if (!(std::fabs(m) > tol)) {
            if (same_sign(fb, fc)) {
                status = 4;
            } else {
                status = std::fabs(fb) <= fx ? 1 : 3;
            }
            return;
        }

        // Step 9: an exact zero (either sign).
        if (fb == 0.0) {
            status = 2;
            return;
        }

        // Step 10: the budget is spent.
        if (evals == max_evals) {
            status = 5;
            return;
        }

        // Step 11: the secant step from b is p/q, with p made non-negative (a NaN p counts as
        // negative, which flips the signs of both and changes nothing else).
        double p = (b - a) * fb;
        double q = fa - fb;
        if (!(p >= 0.0)) {
            p = -p;
            q = -q;
        }

        // Step 12.
        a = b;
        fa = fb;
        ++since_check;

        // Steps 13 and 14.
        bool bisect = false;
        if (since_check >= check_every) {
            if (!(ref_width > shrink_wanted * std::fabs(m))) {
                // Too little progress: bisect now, and check again at the next step.
                bisect = true;
            } else {
                ref_width = std::fabs(m);
                since_check = 0;
            }
        }
        if (bisect) {
            b = 0.5 * (c + b);  // 14c
        } else if (!(p > std::fabs(q) * tol)) {
            b = b + std::copysign(tol, m);  // 14a: one tolerance towards c
        } else if (m * q > p) {
            b = b + p / q;  // 14b: secant step, between b and the midpoint
        } else {
            b = 0.5 * (c + b);  // 14c: bisection, as half the sum, not as b + m
        }

        // Step 15.
        fb = f(b);
        ++evals;

        // Step 16: keep the bracket; the previous iterate becomes the other end.
        if (same_sign(fb, fc)) {
            c = a;
            fc = fa;
        }
    }
}

}  // namespace lambdalim
