// gausspick/cjb.h: small-sample critical value of the Jarque-Bera type statistic
//   jb = skew^2 / 6 + (kurt + 3)^2 / 24
// (skew and kurt from `moment`; note the kurtosis itself, not the excess, is squared).
//
// Method: the statistic is standardised with its exact mean mu(n) and standard deviation
// sigma(n) in normal samples of size n, and its skewness is matched by a cube-root
// (Wilson-Hilferty type) transformation with shape parameter A. The critical value is
// mu + sigma * u, where u is the value at which the transformation equals the normal quantile z.
// The steps are evaluated in the written order, in 64-bit arithmetic, so that results agree to
// the last bit; powers N^k are formed by successive multiplication (N^k = N^(k-1) * N).
#pragma once

namespace gausspick {

// 64-bit values of the constants of the method.
constexpr double sqrt2 = 1.4142135623730951;       // sqrt(2)
constexpr double two_sqrt2 = 2.8284271247461903;   // 2 sqrt(2)
constexpr double four_sqrt2 = 5.656854249492381;   // 4 sqrt(2)
constexpr double sqrt6 = 2.449489742783178;        // sqrt(6)
constexpr double beta_c1 = 305.55555555555554;     // 2750 / 9
constexpr double beta_c2 = 3774.222222222222;      // 33968 / 9

// cjb(n, z): the critical value of jb for n samples at the normal quantile z.
// No test of its own: meant for n of some tens and more; for small n the values are not
// monotone (beta changes sign between n = 9 and 10), and for n = 2 sigma is 0. Finite for every
// n from 1 to 65536.
double cjb(int n, double z);

}  // namespace gausspick
