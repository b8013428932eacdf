// phasevel/jackknife.h: the standard error of an estimate by the delete-one jackknife.
//
// For an estimate t formed from M windows, and t_(w) the same estimate formed without window w
// (B. Efron and C. Stein 1981, The jackknife estimate of variance, Annals of Statistics 9(3)):
//     se = sqrt( (M - 1) / M * sum_w (t_(w) - t_(.))^2 ),   t_(.) = (1/M) sum_w t_(w).
// The sums run in window order. Fewer than two windows, or any t_(w) that is not a finite
// number, give NaN.
#pragma once

#include <vector>

namespace phasevel {

double jackknife_se(const std::vector<double>& t);

}  // namespace phasevel
