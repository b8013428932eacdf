// phasevel/cross_spectra.h: the quantities of quantities.h at every FFT bin of one window, from
// the complex spectra of its stations.
//
// Each quantity is a one-sided cross-spectrum: the bins 1 .. n/2 - 1 count twice (their negative
// frequencies folded in), the bin at 0 and, for even n, the bin at n/2 once. The psd of a station
// is then its power times dt / sum(taper^2) (spectra.h). The circle's part outside the modes 0 and
// +-1 is formed as the residual of the circle spectra after their projection onto the orthonormal
// basis of array_response.h, which keeps it exact where it is small beside the powers.
#pragma once

#include <vector>

#include "phasevel/array_response.h"
#include "phasevel/quantities.h"

namespace phasevel {

// bin_quantities(L, a, resp, spectra, n, out): spectra[s] points to the transform of station s
// (in the order of the ARRAY file) of a window of n samples: n / 2 + 1 bins, each re then im. out
// gets L.size values per bin, bin after bin ((n / 2 + 1) * L.size values).
void bin_quantities(const quantity_layout& L, const array_layout& a, const array_response& resp,
                    const std::vector<const double*>& spectra, int n, double* out);

}  // namespace phasevel
