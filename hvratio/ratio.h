// hvratio/ratio.h: the horizontal-to-vertical spectral ratio from the smoothed amplitude
// spectra of the three components.
//
// At each output frequency, from the smoothed spectra Z, N and E:
//     H = sqrt((N^2 + E^2) / 2)   (quadratic mean, the default)   or   H = sqrt(N * E) (geometric)
//     H/V = H / Z.
// A ratio that cannot be formed (Z of zero, or a value that is not a finite number, such as a
// smoothed spectrum without bins) is written as `missing`, which the running average skips.
#pragma once

namespace hvratio {

constexpr double missing = 999.0;  // the running average's mark of a missing value

enum class horizontal_mean { quadratic, geometric };

// hv_ratio(z, n, e, m, mean, hv): hv(0 .. m-1) from the smoothed spectra z, n, e.
void hv_ratio(const double* z, const double* n, const double* e, int m, horizontal_mean mean,
              double* hv);

}  // namespace hvratio
