// hvratio/ratio.cpp: the horizontal mean and the spectral ratio.
#include "hvratio/ratio.h"

#include <cmath>

namespace hvratio {

void hv_ratio(const double* z, const double* n, const double* e, int m, horizontal_mean mean,
              double* hv) {
    for (int i = 0; i < m; ++i) {
        const double h = mean == horizontal_mean::quadratic
                             ? std::sqrt((n[i] * n[i] + e[i] * e[i]) / 2.0)
                             : std::sqrt(n[i] * e[i]);
        const double r = h / z[i];
        // Written as !(>) so that a NaN in z also gives the mark.
        hv[i] = !(z[i] > 0.0) || !std::isfinite(r) ? missing : r;
    }
}

}  // namespace hvratio
