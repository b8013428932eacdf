// gausspick/moment.h: sample moments by the corrected two-pass algorithm (Chan, Golub & LeVeque
// 1983): mean, standard deviation, variance, skewness and excess kurtosis.
//
// Variance with divisor n - 1 and the two-pass correction (the sum of deviations corrects the
// sum of squares for the rounding of the mean); third and fourth moments with divisor n,
// normalised with that variance. All arithmetic 64-bit, sums in index order from 0, one
// accumulator each. No state, no allocation.
//
// Order of operations: association changes the last bit ((a + b) + c differs from a + (b + c)),
// so each sum runs in index order in its own accumulator, the powers of a deviation are formed
// by successive multiplication ((d * d) * d) * d, and the results keep their written grouping:
// var = (s2 - ep * ep / n) / (n - 1), skew = s3 / (sdev * (n * var)) and
// kurt = s4 / (var * (n * var)) - 3. Commuting the two terms of a sum or the two factors of a
// product changes nothing.
#pragma once

namespace gausspick {

// moment(n, x, mean, sdev, var, skew, kurt)
//   n     in:  number of samples (note: first here, second in dtrd).
//   x     in:  n samples.
//   mean, sdev, var, skew, kurt  out: the moments; kurt is the excess (3 subtracted).
// n below 2: writes two free-form lines to standard output, "ERROR moment(): n < 2: " with the
// value of n and then "RETURN (nothing done)", and returns with no output argument written.
// No test for a zero variance: deviations that are all exactly zero give var = sdev = 0 and
// not-a-number skew and kurt (IEEE division).
void moment(int n, const double* x, double& mean, double& sdev, double& var, double& skew,
            double& kurt);

}  // namespace gausspick
