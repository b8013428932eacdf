// phasevel/noise.h: the power of the incoherent noise at the circle stations and the
// noise-to-signal ratio, estimated from the circle's own spectra (no centre needed).
//
// Estimator. Split the N circle spectra X of a window at one frequency by the orthogonal
// projector Q onto the part outside the azimuthal modes 0 and +-1 (array_response.h). Averaged
// over the windows, with signal power P, noise power n and x = kr:
//     resid = |Q X|^2 = P q(x) + n (N - 3),        pbar = mean power of the circle = P + n,
// so that, given x,
//     n^ = (resid - pbar q(x)) / (N - 3 - q(x)),   P^ = pbar - n^,   eps^ = n^ / P^.
// For equally spaced stations resid / N is the mean circle power less G_Z0Z0, G_Z1Z1 and
// G_Z-1Z-1 (Parseval over the circle's azimuthal modes), and q(x) / N = 1 - J0^2 - 2 J1^2 less the
// aliases, about x^4 / 32 for small x. x is that of ncCCA read with n^ (methods.h): starting from
// q = 0, n^ and x are taken in turn until x no longer moves (a few steps: where the signal part
// P q is small next to the noise, x changes n^ little, and n^ changes x little).
//
// Why this way. Solving the relations of methods.h for n directly is noisy: the cross terms
// between the waves of a window, which vanish only on average, sit in the modes 0 and +-1 with
// the signal (powers of order P) and fall into the estimate. Outside those modes the signal
// leaves only P q(x), cross terms included, so at small kr the residual is nearly all noise.
//
// Assumes: the signal is plane Rayleigh waves of one wavenumber per frequency, from directions
// spread evenly (on average over the windows) around the circle, with the same power at every
// circle station; the noise is incoherent between stations, with the same power at every circle
// station (otherwise n^ is its mean weighted by the diagonal of Q: the plain mean for equally
// spaced stations); at least four circle stations (N - 3 >= 1). Where P q(x) is large beside
// n (N - 3) (kr above about 1 at eps = 0.05 with six stations) the estimate leans on the model
// and on x, and is correspondingly less sure.
#pragma once

#include "phasevel/array_response.h"
#include "phasevel/inversion.h"
#include "phasevel/quantities.h"

namespace phasevel {

constexpr int min_circle_noise = 4;     // N - 3 >= 1 places outside the modes 0 and +-1
constexpr int max_noise_steps = 100;    // alternations of n^ and x; a few suffice
constexpr double noise_kr_tol = 1e-12;  // relative change of x that ends them

struct noise_estimate {
    bool formed = false;  // false: no x on the ncCCA branch, or the steps did not settle
    double nhat = 0.0;    // n^ on the scale of the quantities given (sums or means)
    double kr = 0.0;      // x of the last step
    double q = 0.0;       // q(x)
    double eps = 0.0;     // n^ / P^ (NaN when P^ is not positive)
};

// estimate_noise(L, a, resp, nc, g): the estimate from the quantities g (quantities.h); nc is the
// branch of ncCCA. Not formed with fewer than min_circle_noise circle stations.
noise_estimate estimate_noise(const quantity_layout& L, const array_layout& a,
                              const array_response& resp, const branch& nc, const double* g);

// noise_at(L, a, g, q): n^ from g for a given q(x) (the step above with x held).
double noise_at(const quantity_layout& L, const array_layout& a, const double* g, double q);

// The mean power of the circle stations in g.
double circle_power(const quantity_layout& L, const array_layout& a, const double* g);

}  // namespace phasevel
