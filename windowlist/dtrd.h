// windowlist/dtrd.h: removal of the mean or of the least-squares straight line (linear regression
// of the samples on their index, by the normal equations in closed form) from a series.
//
// The abscissa of sample i is its index i (1-based); the sampling interval plays no part. All
// arithmetic is 64-bit, sums accumulated in index order from 0 in one accumulator each, so that
// results are reproducible to the last bit. No I/O, no state, no allocation.
//
// Order of operations: association changes the last bit ((a + b) + c differs from a + (b + c)),
// so the sums s and c run in index order, and every expression keeps its written grouping: the
// slope -((c - s * tmid) * 12 / (n * (n * n - 1))) and y(i) = (x(i) - a) - (i - tmid) * b, not
// x(i) - (a + (i - tmid) * b). Commuting the two terms of a sum or the two factors of a product
// changes nothing.
#pragma once

namespace windowlist {

// Marks in `b` that no line was fitted.
constexpr double no_slope = 12345.0;

// dtrd(x, n, y, mode, b, a)
//   x     in:  n samples.
//   n     in:  number of samples; n of 0 or below writes no element of y.
//   y     out: the series with the mean or the line removed; may be the same storage as x.
//   mode  in:  below 0: remove nothing (y and a untouched); 0: remove the mean;
//              above 0: remove the least-squares straight line.
//   b     out: slope of the fitted line per sample; `no_slope` on every call unless a line is
//              fitted. n = 1 with mode above 0 gives a not-a-number slope (0 / 0).
//   a     out: mean of x (the line's value at the middle index); not written when mode < 0.
void dtrd(const double* x, int n, double* y, int mode, double& b, double& a);

}  // namespace windowlist
