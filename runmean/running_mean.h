// runmean/running_mean.h: the sample mean, the standard deviation by the one-pass formula from
// the sums of values and of squares, and the Student-t confidence interval of the mean, for one
// record's values accumulated over the passes of a chain and finalised on the last. No I/O.
//
// Each record of the curve keeps count, sum and sum of squares of its accepted values and the
// smallest and largest value seen. The last pass turns them into the mean, the standard
// deviation s = sqrt(d / (r - 1)) with d = sum_sq - mean^2 r, and the half-widths t s / sqrt(r)
// of the 95% and 99% confidence intervals of the mean, with t from Student's t for r - 1 degrees
// of freedom (runmean/tv.h).
//
// Order of operations: association changes the last bit ((a + b) + c differs from a + (b + c)),
// so sum and sum_sq grow one value at a time in the order the passes meet them (the state
// record carries them from pass to pass), and the finalisation keeps its written grouping:
// d = sum_sq - (mean * mean) * r, the trimmed ((sum - v_min) - v_max) and
// ((sum_sq - v_min * v_min) - v_max * v_max), s = sqrt(d / (r - 1)), and the half-widths
// (t * s) / sqrt(r), not t * (s / sqrt(r)). Commuting the two terms of a sum or the two factors
// of a product changes nothing: sum_sq = v * v + sum_sq, and s * t99 beside t95 * s.
#pragma once

#include "recordio/marks.h"
#include "runmean/records.h"

#include <cstdint>

namespace runmean {

constexpr double missing = recordio::missing_value;  // a missing value, an undefined result
constexpr double near_missing = 1e-8;       // a value or sum this close to 999 is not accepted
constexpr double v_min_none = 1e10;         // v_min while no value has been seen
constexpr double v_max_none = -1e10;        // v_max while no value has been seen
constexpr std::int32_t log_values = 1;      // the log_flag that averages common logarithms
constexpr std::int32_t trim_from = 100000;  // counts from here on drop their extreme values

// The accumulator of a record on the first pass: nothing accepted, nothing seen.
state fresh_state();

// Screens the value v of one data record and accumulates it into st. With log_flag 1, a value
// of 0 or less is missing and any other is replaced by its common logarithm; otherwise a value
// of exactly 999 is missing. A value that is not missing moves v_min and v_max; it is accepted
// (count, sum, sum_sq) unless it, or the record's sum, lies within 1e-8 of 999.
void accumulate(state& st, double v, std::int32_t log_flag);

// Finalises a record on the last pass, by count:
//   0                sum, sum_sq, half95, half99 all 999.
//   1                sum stays, sum_sq 0, half-widths 999.
//   otherwise        sum becomes the mean and sum_sq the standard deviation; from 100000 on the
//                    smallest and largest value are left out first (count less 2). A negative d
//                    (or NaN) gives 999 in sum_sq and both half-widths; a standard deviation of
//                    0 or 999 gives half-widths of 999.
// v_min and v_max stay as they are.
void finalise(state& st);

}  // namespace runmean
