// phasevel/curves.h: the curves of the methods, the noise-to-signal ratio and the power spectra,
// from the quantities of every window at every output frequency.
//
// At each output frequency f the quantities are summed over the windows, in window order; each
// method's ratio is formed from the sums (methods.h; ncCCA with the noise estimate of noise.h)
// and read on its branch (inversion.h): c = 2 pi f r / kr, r the reference radius (array_file.h).
// Its standard error comes from the delete-one jackknife over the windows (jackknife.h): the ratio
// formed again from the sums less one window's quantities, for each window (for ncCCA with n^
// formed again as well, at the x of the whole estimate). c_low and c_high are the lower and the
// higher of the velocities read from ratio - se and ratio + se. Each curve is followed over
// frequency to the end of its branch (follow_branch, inversion.h): past the ratio that ends it, no
// velocity is read (c and its bounds NaN, the ratio kept). The noise estimate ends where the ncCCA
// curve ends (with four circle stations or more its ratios are formed and followed whether or not
// ncCCA is run): past its branch the kr at which it is formed is misread as well. A value that
// cannot be formed is NaN: a ratio outside the branch or past its end (no c, no bounds), a bound
// outside the branch, fewer than two windows (no bounds), no windows (nothing). The power spectral
// density of each station is its mean power over the windows times the scale that makes it a
// density (spectra.h).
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
    // Per method of `methods`: the index of the last frequency at which its curve is read, past
    // which its ratio has turned back beyond the end of its branch; the number of frequencies
    // when the curve does not turn within them.
    std::vector<std::size_t> ends;
    std::vector<noise_estimate> noise;     // per frequency (not formed past the ncCCA curve's end)
    std::vector<std::vector<double>> psd;  // per frequency, per station (NaN: no window)
};

// combine(a, resp, methods, freqs, nwin, q, psd_scale): q holds, window after window (in list
// order), frequency after frequency, the quantity_layout(a).size quantities of that window.
array_curves combine(const array_layout& a, const array_response& resp,
                     const std::vector<method>& methods, const std::vector<double>& freqs,
                     std::size_t nwin, const std::vector<double>& q, double psd_scale);

}  // namespace phasevel
