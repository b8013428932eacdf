// gausspick/jbtest.h: the Jarque-Bera test of normality (Jarque & Bera 1980, 1987): the decision
// for one statistic jb = skew^2/6 + (kurt + 3)^2/24.
//
// The statistic is compared with a critical value: a fixed point of the chi-square
// distribution with two degrees of freedom (itype 1), or the small-sample value of `cjb` for the
// actual number of samples (itype 2), at the 95% (iconf 1) or 99% (iconf 2) level.
//
// Order of operations: none of its own. The only arithmetic behind the decision is that of
// moment and cjb, which fix their order; here a single comparison, written so that a NaN rejects.
#pragma once

namespace gausspick {

// Critical values of chi-square with two degrees of freedom, 95% and 99% points.
constexpr double chi2_95 = 5.991;
constexpr double chi2_99 = 9.21;
// One-sided 95% and 99% points of the standard normal distribution, for cjb.
constexpr double z_95 = 1.645;
constexpr double z_99 = 2.326;

// jbtest(itype, iconf, n, jb, ok)
//   itype  in:  1 fixed chi-square critical value; 2 small-sample value cjb(n, z).
//   iconf  in:  1 the 95% level; 2 the 99% level.
//   n      in:  number of samples behind jb (itype 2 only).
//   jb     in:  the statistic.
//   ok     out: 1 accept (jb <= critical value), 0 reject; a not-a-number jb rejects.
// An iconf other than 1 or 2 (tested first), then an itype other than 1 or 2, writes two
// free-form lines to standard output, "ERROR jbtest(): iconf not defined:" (or itype) with the
// value, then "STOP", and ends the tool with a normal stop (exit status 0).
void jbtest(int itype, int iconf, int n, double jb, int& ok);

}  // namespace gausspick
