// phasevel/cross_spectra.h: the quantities of quantities.h at every FFT bin of one window, from
// the complex spectra of its stations.
//
// Each quantity is a one-sided cross-spectrum: the bins 1 .. n/2 - 1 count twice (their negative
// frequencies folded in), the bin at 0 and, for even n, the bin at n/2 once. The psd of a station
// is then its power times dt / sum(taper^2) (window_quantities.h). The circle's power outside the
// modes 0 and +-1 is its whole power less the power of its projection onto the orthonormal basis
// of array_response.h (a difference that keeps 14 digits or more while that part is above 1e-2
// of the whole, as it is wherever there is noise or kr is not small).
#pragma once

#include <vector>

#include "phasevel/array_response.h"
#include "phasevel/quantities.h"

namespace phasevel {

// bin_quantities(L, a, resp, spectra, n, k0, k1, out): spectra[s] points to the bins k0 .. k1 - 1
// of the transform of station s (in the order of the ARRAY file) of a window of n samples, each re
// then im. out gets L.size values per bin for those bins, bin after bin ((k1 - k0) * L.size
// values).
void bin_quantities(const quantity_layout& L, const array_layout& a, const array_response& resp,
                    const std::vector<const double*>& spectra, int n, int k0, int k1, double* out);

}  // namespace phasevel
