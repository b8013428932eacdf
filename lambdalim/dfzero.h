// lambdalim/dfzero.h: bracketing root finder of Dekker's family (secant steps guarded by
// bisection) as published by L. F. Shampine and H. A. Watts (1970), the method of the SLATEC
// routine DFZERO, for a real function of one real variable in 64-bit reals. It mixes secant
// steps with bisection and with minimal steps of one tolerance, and keeps the zero bracketed
// (f of opposite signs at b and c) whenever it has a bracket. It always returns a point, with a
// status that says how far the point can be trusted. No input or output, no state between
// calls, at most max_evals evaluations of f.
//
// Each step moves b, the end with the smaller |f|, by a secant step when that lands between b
// and the midpoint of b and c, by bisection otherwise, and always by at least one tolerance;
// every fourth step checks that the interval has shrunk by a factor 8 since the last check and
// bisects until it has.
//
// Order of operations: association changes the last bit ((a + b) + c differs from a + (b + c)),
// and one bit of an iterate moves every later point, so the count of evaluations and the status
// can follow it. Each quantity therefore keeps its written grouping: m = 0.5 * (c - b),
// tol = rw * |b| + aw, p = (b - a) * f(b), q = f(a) - f(b), the secant step b + p / q, and the
// bisection 0.5 * (c + b), not b + m. Commuting the two terms of a sum or the two factors of a
// product changes nothing.
//
// Signs: sign(v) is that of the sign bit, so +0.0 counts as positive and -0.0 as negative.
// "Same sign" and "opposite signs" below compare the sign bits.
//
// dfzero(f, b, c, guess, re, ae, status)
//   f       in:     the function; called with a copy of the point, so it cannot change b or c.
//   b       in/out: in: one end of the interval. out: the point at which the search stopped,
//                   the end of the final interval with the smaller |f|.
//   c       in/out: in: the other end. out: the other end of the final interval.
//   guess   in:     a first estimate of the zero. The search starts at guess when it lies
//                   strictly between b and c, and at c otherwise (c first, then b). A NaN guess
//                   is not outside by the tests of the start (guess <= min, guess >= max) and is
//                   taken as the start.
//   re      in:     relative tolerance; below rw_floor or NaN it is raised to rw_floor.
//   ae      in:     absolute tolerance; negative or NaN counts as 0.
//   status  out:    1  |c - b| / 2 within tol, f(b) and f(c) of opposite signs, and |f(b)| at
//                      most fx (the larger of |f(b)|, |f(c)| after the start): b is a zero to
//                      within the tolerance;
//                   2  f(b) is exactly zero (either sign); the interval need not have shrunk;
//                   3  as 1, but |f(b)| > fx: f changes sign but grew, b may be a pole;
//                   4  |c - b| / 2 within tol but f(b) and f(c) of the same sign: no sign
//                      change was found (local extremum, zero of even multiplicity, or neither);
//                   5  max_evals evaluations made: the search gave up.
//   The convergence test comes before the zero test, so a zero on an interval already within
//   the tolerance gives 1, 3 or 4, not 2.
#pragma once

#include <cstdint>

namespace lambdalim {

constexpr std::int32_t max_evals = 500;  // evaluation budget of one call, start phase included
constexpr double rw_floor = 4.44e-16;    // this decimal, not 2*epsilon: results depend on it

void dfzero(double (*f)(double), double& b, double& c, double guess, double re, double ae,
            std::int32_t& status);

}  // namespace lambdalim
