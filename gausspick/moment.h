// gausspick/moment.h: sample mean, standard deviation, variance, skewness and excess kurtosis.
//
// Variance with divisor n - 1 and the two-pass correction (the sum of deviations corrects the
// sum of squares for the rounding of the mean); third and fourth moments with divisor n,
// normalised with that variance. All arithmetic 64-bit, sums in index order from 0, one
// accumulator each. No state, no allocation.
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
