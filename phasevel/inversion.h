// phasevel/inversion.h: reading kr, and so the phase velocity, from a method's ratio on the
// method's branch.
//
// Each method's ratio is a function of x = kr (methods.h; r the reference radius of
// array_file.h), here its expectation at the array's own station places (array_response.h): SPAC
// spac(x) (J0(x) on one radius); CCA and ncCCA s0(x) / s1(x); H0 s0(x); H1 s1(x).
// The branch is the stretch from x_low, where the ratio is read, up to the ratio's first extremum:
// for equally spaced stations (and at once for SPAC) the first minimum of J0 at 3.8317, the first
// zero of J0 at 2.4048 (CCA, ncCCA, H0) and the first maximum of J1^2 at 1.8412 (H1), moved only
// by the aliases; uneven azimuths move them more. The ends are found once per array: the ratio is
// followed in steps of scan_step from x_low until it turns, and the turn is located by Brent's
// minimisation. On the branch the ratio is monotonic, so a ratio between its values at the two
// ends has one kr, found by the bracketed TOMS 748 root finder (Alefeld, Potra and Shi 1995), and
// the velocity is c = 2 pi f r / kr. A ratio outside that range (or NaN) has no kr on the branch.
//
// Past the end. Beyond its branch a ratio turns back (J0 rises again from its minimum, J0^2 from
// its zero, J1^2 falls from its peak) and takes again values of the branch: read there it would
// give a kr folded back inside the branch (a SPAC ratio from kr = 5.5 reads as kr = 2.9), and a
// velocity that is the method's, not the wavefield's. The wavefield's kr = 2 pi f r / c rises
// with frequency (the group velocity is positive), so over the output frequencies a ratio moves
// along its branch one way, towards the end, until it passes it; then it comes back. The curve is
// followed over frequency (follow_branch): from its first ratio in the first half of the branch
// (kr <= start_share times the end; from its first ratio when none lies there), once a ratio lies
// near the end (kr >= arm_share times the end, or beyond the end's value), the ratio most advanced
// towards the end is kept; the first ratio that lies back from it by more than turn_floor and by
// more than turn_z standard errors of the difference shows that the ratio has turned, and the curve
// ends at that most advanced ratio: no ratio after it is read again. Near the end a ratio that
// cannot be formed ends the curve too, at the most advanced ratio before it: beyond such a gap a
// ratio cannot be told from one past the end (ncCCA's ratio, not formed past its end, may be
// formed again near the second zero of J0, kr 5.52, and lie further along than any before).
//
// The Bessel functions are Boost.Math's cyl_bessel_j; the root finder and the minimiser are
// Boost.Math's toms748_solve and brent_find_minima.
#pragma once

#include <cstddef>
#include <vector>

#include "phasevel/array_response.h"
#include "phasevel/methods.h"

namespace phasevel {

constexpr double x_low = 1e-4;       // the smallest kr read: a wavelength of 60000 radii
constexpr double scan_step = 0.005;  // the step in kr that follows a ratio to its first turn
constexpr double scan_reach = 1.5;   // ... as far as this many times the equally-spaced end
constexpr int root_bits = 52;        // the bracket of a root: to the last bit or so
constexpr int max_root_steps = 200;  // far more than TOMS 748 takes at this tolerance

// Where the following begins: a ratio in the first half of the branch. Before it, at the lowest
// frequencies, a ratio may be noise alone, which reads in the middle of the branch (SPAC 0, CCA 1,
// H0 and H1 1/N: 0.6 to 0.7 of the end for SPAC, CCA and H0, about 0.5 for H1 with six stations)
// and then moves back towards the start as the signal rises: that is not a turn.
constexpr double start_share = 0.5;
// Where a turn is looked for: a ratio read at kr >= arm_share times the end. Below it the branch
// is steep and the curve within the methods' usable bands; a ratio that noise of power up to half
// the signal's biases (methods.h) turns where it reads 0.75 to 0.8 of the end.
constexpr double arm_share = 0.7;
// How far back from its most advanced value a ratio must lie to show a turn: turn_floor, a third of
// the smallest return of a ratio past its end (J0^2, back up to 0.162 at kr 3.83 from its zero at
// 2.40; J0 rises by 0.70, J1^2 falls by 0.34, J0^2 / J1^2 without bound), and more than twice the
// largest step back that a ratio took before its end on the simulated arrays (0.02); and
// turn_z standard errors (jackknife) of the difference of the two ratios.
constexpr double turn_floor = 0.05;
constexpr double turn_z = 2.0;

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

// follow_branch(b, ratio, se): the index of the last ratio of a curve that may be read on branch
// b, the ratios given at rising frequencies (NaN where not formed) with their standard errors
// (NaN where none: the turn is then judged by turn_floor alone); ratio.size() when the curve does
// not turn within them.
std::size_t follow_branch(const branch& b, const std::vector<double>& ratio,
                          const std::vector<double>& se);

}  // namespace phasevel
