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
// aliases, about x^4 / 32 for small x. x is the one at which ncCCA (methods.h), formed with
// n^(x), reads x itself: the root of
//     h(x) = s1(x) (G_Z0Z0 - n^(x) / N) - s0(x) (G_Z1Z1 - n^(x) / N)
// on the ncCCA branch (inversion.h), the first from small kr. h is followed in noise_scan_steps
// steps over the branch and the first change of sign is closed in by TOMS 748. (Taking n^ and x in
// turn instead settles at small kr, but swings ever wider once P q dominates the residual, from
// kr about 1.9 with six stations.) At small kr h < 0 and near the end of the branch h > 0
// wherever the noise-corrected powers are positive, so a root is found where ncCCA can be
// formed at all.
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

constexpr int min_circle_noise = 4;   // N - 3 >= 1 places outside the modes 0 and +-1
constexpr int noise_scan_steps = 64;  // steps that follow h over the branch: about 0.04 in kr

struct noise_estimate {
    bool formed = false;  // false: no root of h on the ncCCA branch
    double nhat = 0.0;    // n^ on the scale of the quantities given (sums or means)
    double kr = 0.0;      // x
    double q = 0.0;       // q(x)
    double eps = 0.0;     // n^ / P^ (NaN when P^ is not positive)
};

// estimate_noise(L, a, resp, nc, g): the estimate from the quantities g (quantities.h); nc is the
// branch of ncCCA. Not formed with fewer than min_circle_noise circle stations.
noise_estimate estimate_noise(const quantity_layout& L, const array_layout& a,
                              const array_response& resp, const branch& nc, const double* g);

// noise_at(L, a, g, q): n^ from g for a given q(x) (NaN when N - 3 - q is not positive).
double noise_at(const quantity_layout& L, const array_layout& a, const double* g, double q);

// The mean power of the circle stations in g.
double circle_power(const quantity_layout& L, const array_layout& a, const double* g);

}  // namespace phasevel
