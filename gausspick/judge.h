// gausspick/judge.h: the test of one component of one window.
#pragma once

#include <cstdint>

namespace gausspick {

// d(1..nlen) detrended in place (dtrd mode 1), its moments, jb = skew^2/6 + (kurt + 3)^2/24, and
// jbtest(2, 2, nlen, jb): the small-sample critical value at the 99% level. Returns 1 (accept)
// or 0 (reject; also when jb is not a number, as for a component of zero variance).
int judge_component(double* d, std::int32_t nlen);

}  // namespace gausspick
