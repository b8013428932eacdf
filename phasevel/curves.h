// phasevel/curves.h: the curves of the methods, the noise-to-signal ratio and the power spectra,
// from the quantities of every window at every output frequency.
//
// At each output frequency f the quantities are summed over the windows, in window order; each
// method's ratio is formed from the sums (methods.h; ncCCA with the noise estimate of noise.h)
// and read on its branch (inversion.h): c = 2 pi f r / kr. Its standard error comes from the
// delete-one jackknife over the windows (jackknife.h): the ratio formed again from the sums less
// one window's quantities, for each window (for ncCCA with n^ formed again as well, at the x of
// the whole estimate). c_low and c_high are the lower and the higher of the velocities read from
// ratio - se and ratio + se. A value that cannot be formed is NaN: a ratio outside the branch (no
// c, no bounds), a bound outside it, fewer than two windows (no bounds), no windows (nothing).
// The power spectral density of each station is its mean power over the windows times the
// scale that makes it a density (spectra.h).
#pragma once

#include <cstddef>
#include <vector>

#include "phasevel/array_response.h"
#include "phasevel/methods.h"
#include "phasevel/noise.h"
#include "phasevel/quantities.h"

namespace phasevel {

struct curve_point {
    double c = 0.0, c_low = 0.0, c_high = 0.0, ratio = 0.0;  // NaN where not formed
};

struct array_curves {
    std::vector<method> methods;                  // the methods run
    std::vector<std::vector<curve_point>> curve;  // per method of `methods`, per frequency
    std::vector<noise_estimate> noise;            // per frequency
    std::vector<std::vector<double>> psd;         // per frequency, per station (NaN: no window)
};

// combine(a, resp, methods, freqs, nwin, q, psd_scale): q holds, window after window (in list
// order), frequency after frequency, the quantity_layout(a).size quantities of that window.
array_curves combine(const array_layout& a, const array_response& resp,
                     const std::vector<method>& methods, const std::vector<double>& freqs,
                     std::size_t nwin, const std::vector<double>& q, double psd_scale);

}  // namespace phasevel
