// hvratio/ratio.h: the horizontal-to-vertical spectral ratio from the smoothed amplitude
// spectra of the three components.
//
// At each output frequency, from the smoothed spectra Z, N and E:
//     H = sqrt((N^2 + E^2) / 2)   (quadratic mean, the default)   or   H = sqrt(N * E) (geometric)
//     H/V = H / Z.
// A ratio that cannot be formed (Z of zero, or a value that is not a finite number, such as a
// smoothed spectrum without bins) is written as `missing`, which the running average skips.
#pragma once

#include "recordio/marks.h"

namespace hvratio {

constexpr double missing = recordio::missing_value;  // the running average's mark (marks.h)

enum class horizontal_mean { quadratic, geometric };

// hv_ratio(z, n, e, m, mean, hv): hv(0 .. m-1) from the smoothed spectra z, n, e.
void hv_ratio(const double* z, const double* n, const double* e, int m, horizontal_mean mean,
              double* hv);

}  // namespace hvratio
