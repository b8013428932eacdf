// runmean/tv.h: two-sided critical values of Student's t distribution from the standard table
// of three-decimal values, with linear interpolation between its nodes above 30, at the 95% and
// the 99% confidence levels, for a number of degrees of freedom. No I/O, no state.
//
// Rows 1 to 30 come straight from a table of three-decimal values. Above 30 the values lie on
// straight lines between coarser nodes (30, 40, 60, 120 and the normal-distribution limit, placed
// at n = 1000 for the last line); from 1000 degrees of freedom on, the limit values themselves.
//
// Order of operations: a point on a line is slope * (n - lower) + v_lower with the slope
// (v_upper - v_lower) / (upper - lower) formed first. Association changes the last bit:
// multiplying before dividing, (v_upper - v_lower) * (n - lower) / (upper - lower), gives
// another 99% value at n = 563, for one. Writing v_lower + slope * (n - lower), a sum of two
// terms commuted, changes nothing.
#pragma once

#include <cstdint>

namespace runmean {

// n    in: degrees of freedom, at least 1.
// t95  out: the two-sided 95% critical value.
// t99  out: the two-sided 99% critical value.
// Both outputs are set on every call. For n below 1, which the table has no row for, both are
// NaN, so that nothing computed from them passes for a result.
void tv(std::int32_t n, double& t95, double& t99);

}  // namespace runmean
