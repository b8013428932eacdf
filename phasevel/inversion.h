// phasevel/inversion.h: reading kr, and so the phase velocity, from a method's ratio on the
// method's branch.
//
// Each method's ratio is a function of x = kr (methods.h), here its expectation at the array's own
// station places (array_response.h): SPAC J0(x); CCA and ncCCA s0(x) / s1(x); H0 s0(x); H1 s1(x).
// The branch is the stretch from x_low, where the ratio is read, up to the ratio's first extremum:
// for equally spaced stations (and at once for SPAC) the first minimum of J0 at 3.8317, the first
// zero of J0 at 2.4048 (CCA, ncCCA, H0) and the first maximum of J1^2 at 1.8412 (H1), moved only
// by the aliases; uneven azimuths move them more. The ends are found once per array: the ratio is
// followed in steps of scan_step from x_low until it turns, and the turn is located by Brent's
// minimisation. On the branch the ratio is monotonic, so a ratio between its values at the two
// ends has one kr, found by the bracketed TOMS 748 root finder (Alefeld, Potra and Shi 1995), and
// the velocity is c = 2 pi f r / kr. A ratio outside that range (or NaN) has no kr on the branch.
//
// The Bessel functions are Boost.Math's cyl_bessel_j; the root finder and the minimiser are
// Boost.Math's toms748_solve and brent_find_minima.
#pragma once

#include "phasevel/array_response.h"
#include "phasevel/methods.h"

namespace phasevel {

constexpr double x_low = 1e-4;       // the smallest kr read: a wavelength of 60000 radii
constexpr double scan_step = 0.005;  // the step in kr that follows a ratio to its first turn
constexpr double scan_reach = 1.5;   // ... as far as this many times the equally-spaced end
constexpr int root_bits = 52;        // the bracket of a root: to the last bit or so
constexpr int max_root_steps = 200;  // far more than TOMS 748 takes at this tolerance

class branch {
public:
    // The branch of method m for the array whose response is `resp` (kept by reference).
    branch(method m, const array_response& resp);

    // The method's expected ratio at x = kr.
    double model(double x) const;
    double low() const { return lo_; }
    double high() const { return hi_; }

    // The kr on the branch where the model equals `ratio`; NaN when there is none.
    double kr_of(double ratio) const;

private:
    method m_;
    const array_response& resp_;
    double lo_ = x_low;
    double hi_ = 0.0;
    double model_lo_ = 0.0, model_hi_ = 0.0;
};

// The phase velocity 2 pi f r / kr; NaN for a NaN kr.
double velocity(double f, double radius, double kr);

}  // namespace phasevel
