// gausspick/cjb.h: small-sample critical value of the Jarque-Bera statistic (Jarque & Bera 1980,
// 1987) from its exact moments and a Wilson-Hilferty-type cube-root transformation, for
//   jb = skew^2 / 6 + (kurt + 3)^2 / 24
// (skew and kurt from `moment`; note the kurtosis itself, not the excess, is squared).
//
// Method: the statistic is standardised with its exact mean mu(n) and standard deviation
// sigma(n) in normal samples of size n, and its skewness is matched by a cube-root
// (Wilson-Hilferty type) transformation with shape parameter A, of the form Anscombe & Glynn
// (1983) gave for the kurtosis. The critical value is mu + sigma * u, where u is the value at
// which the transformation equals the normal quantile z.
//
// Order of operations: association changes the last bit ((a + b) + c differs from a + (b + c)),
// so that results agree to the last bit only when the steps are evaluated in the written order
// and grouping, in 64-bit arithmetic: the terms of P(N) are summed left to right, products of
// more than two factors (q3, the denominator of sigma) are multiplied left to right, and powers
// N^k are formed by successive multiplication (N^k = N^(k-1) * N). Commuting the two terms of a
// sum or the two factors of a product changes nothing.
#pragma once

namespace gausspick {

// 64-bit values of the constants of the method.
constexpr double sqrt2 = 1.4142135623730951;      // sqrt(2)
constexpr double two_sqrt2 = 2.8284271247461903;  // 2 sqrt(2)
constexpr double four_sqrt2 = 5.656854249492381;  // 4 sqrt(2)
constexpr double sqrt6 = 2.449489742783178;       // sqrt(6)
constexpr double beta_c1 = 305.55555555555554;    // 2750 / 9
constexpr double beta_c2 = 3774.222222222222;     // 33968 / 9

// cjb(n, z): the critical value of jb for n samples at the normal quantile z.
// No test of its own: meant for n of some tens and more; for small n the values are not
// monotone (beta changes sign between n = 9 and 10), and for n = 2 sigma is 0. Finite for every
// n from 1 to 65536.
double cjb(int n, double z);

}  // namespace gausspick
