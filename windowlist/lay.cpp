// windowlist/lay.cpp: laying candidate windows over a run of records.
#include "windowlist/lay.h"

#include <cmath>

#include "recordio/recordio.h"
#include "windowlist/window_arith.h"

namespace windowlist {

// nlen is written only when the length is accepted. For example, twin 40.955 s at dt 0.01 s gives
// trunc(4095.5 + 0.5) = 4096 samples, but 4096 × 0.01 = 40.96 is 0.005 s away, beyond 1e-6 ×
// 40.955, so it is refused.
std::string whole_window(double twin, double dt, std::int32_t& nlen) {
    std::int32_t n = 0;
    // Written as !(>) so that a NaN length is refused.
    const bool counted = twin > 0.0 && window_samples(twin, dt, n);
    if (!counted || n < min_window ||
        !(std::fabs(static_cast<double>(n) * dt - twin) <= whole_sample_tol * twin)) {
        return recordio::real_text(twin) + " s is not a whole number (" +
               std::to_string(min_window) + " or more) of samples of " + recordio::real_text(dt) +
               " s";
    }
    nlen = n;
    return {};
}

std::int64_t window_step(std::int32_t nlen, double overlap) {
    const double n = static_cast<double>(nlen);
    // For example, nlen 4096 at overlap 99.99 gives trunc(4095.59 + 0.5) = 4096 shared samples.
    // The step would be 0, which the next lines raise to 1.
    const auto shared = static_cast<std::int64_t>(std::trunc(n * overlap / 100.0 + 0.5));
    const std::int64_t step = nlen - shared;
    return step < 1 ? 1 : step;
}

void lay_windows(std::int64_t first, std::int64_t count, std::int32_t nlen, std::int64_t step,
                 std::vector<std::int64_t>& starts) {
    // s counts records from the run's start. A run shorter than nlen appends nothing. With count
    // 10, nlen 4 and step 3, the starts are 0, 3 and 6; a window at 9 would end at 13, past the
    // run.
    for (std::int64_t s = 0; s + nlen <= count; s += step) starts.push_back(first + s);
}

}  // namespace windowlist
