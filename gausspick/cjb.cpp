// gausspick/cjb.cpp: the small-sample critical value of the Jarque-Bera statistic by a cube-root
// transformation (Anscombe & Glynn form of the shape parameter). The steps keep the order and
// grouping cjb.h fixes.
#include "gausspick/cjb.h"

#include <cmath>

namespace gausspick {

double cjb(int n, double z) {
    const double rn = static_cast<double>(n);
    // Step 1: the skewness of the statistic, which fixes the shape of the transformation.
    const double beta = (beta_c1 / rn + 8.0 - beta_c2 / rn / rn) * sqrt6 * (1.0 / std::sqrt(rn));
    // Step 2: the shape parameter.
    const double a = (std::sqrt(4.0 / (beta * beta) + 1.0) + 2.0 / beta) * (8.0 / beta) + 6.0;
    // Step 3: the polynomial P(N), terms summed left to right.
    const double n2 = rn * rn;
    const double n3 = n2 * rn;
    const double n4 = n3 * rn;
    const double n5 = n4 * rn;
    const double n6 = n5 * rn;
    const double n7 = n6 * rn;
    const double p = 3.0 * n7 + 239.0 * n6 + 6819.0 * n5 + 37283.0 * n4 - 8775.0 * n3 -
                     329451.0 * n2 - 327711.0 * rn - 99175.0;
    // Step 4.
    const double q3 = (rn + 5.0) * (rn + 3.0) * (rn + 1.0);
    // Step 5: standard deviation of the statistic.
    const double sigma =
        std::sqrt(p * ((rn - 2.0) * rn) /
                  ((rn + 11.0) * (rn + 7.0) * (rn + 9.0) * 2.0 * (rn + 13.0) * q3 * q3));
    // Step 6: mean of the statistic.
    const double mu = (12.0 * rn + n2 + 7.0) * (3.0 * rn - 5.0) / (8.0 * q3);
    // Step 7.
    const double g = std::sqrt(a);
    const double h = z * z;
    const double f = 2.0 - 9.0 * a;
    const double f2 = f * f;
    const double l = std::sqrt(1.0 / (a - 4.0));
    // Step 8.
    const double m = (((3.0 * a - 2.0) * 9.0 * a + 4.0) * sqrt2 + (9.0 * a - 2.0) * two_sqrt2 * h -
                      4.0 * z * h * g) *
                         27.0 * a -
                     (9.0 * f2 * z + four_sqrt2 / g) * 2.0 * g;
    // Step 9.
    const double q =
        ((sqrt2 / g * z - 9.0) * h - 18.0) * 6.0 * a + (12.0 * h + z * f2 * sqrt2 / g - 12.0);
    // Step 10: mu + sigma * u, with u the root of the transformation at z.
    return ((q * 9.0 * sigma + mu * (l / a) * m) * a + 8.0 * sigma) / (l * m);
}

}  // namespace gausspick
