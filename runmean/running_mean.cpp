// The one-pass mean and standard deviation of a record's values and the Student-t half-widths of
// its mean, in the order of operations its results depend on (running_mean.h).
#include "runmean/running_mean.h"

#include "runmean/tv.h"

#include <cmath>

namespace runmean {

namespace {

// count + k in two's complement, as the counters of the state records have always wrapped: a
// hand-written count near the 32-bit limit must not make the arithmetic undefined.
std::int32_t wrap_add(std::int32_t count, std::int32_t k) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(count) +
                                     static_cast<std::uint32_t>(k));
}

void undefined(state& st) { st.half95 = st.half99 = missing; }

}  // namespace

state fresh_state() {
    state st;
    st.count = 0;
    st.sum = 0.0;
    st.sum_sq = 0.0;
    st.v_max = v_max_none;
    st.v_min = v_min_none;
    return st;
}

void accumulate(state& st, double v, std::int32_t log_flag) {
    // 1. Logarithms: a value of 0 or less has none and is missing.
    if (log_flag == log_values) {
        if (v <= 0.0) return;
        v = std::log10(v);
    }
    // 2. The marker itself.
    if (v == missing) return;
    // 3. Extremes first, then the sums, unless the value or the sum is all but the marker.
    if (v < st.v_min) st.v_min = v;
    if (v > st.v_max) st.v_max = v;
    if (std::fabs(v - missing) < near_missing || std::fabs(st.sum - missing) < near_missing) return;
    st.count = wrap_add(st.count, 1);
    st.sum = st.sum + v;
    st.sum_sq = v * v + st.sum_sq;
}

void finalise(state& st) {
    if (st.count == 0) {
        st.sum = missing;
        st.sum_sq = missing;
        undefined(st);
        return;
    }
    if (st.count == 1) {  // the one value is its own mean
        st.sum_sq = 0.0;
        undefined(st);
        return;
    }
    double r = 0.0, mean = 0.0, d = 0.0;
    if (st.count < trim_from) {
        r = static_cast<double>(st.count);
        mean = st.sum / r;
        d = st.sum_sq - (mean * mean) * r;
    } else {  // the trimmed mean: the smallest and the largest value left out
        st.count = wrap_add(st.count, -2);
        r = static_cast<double>(st.count);
        mean = ((st.sum - st.v_min) - st.v_max) / r;
        d = ((st.sum_sq - st.v_min * st.v_min) - st.v_max * st.v_max) - (mean * mean) * r;
    }
    st.sum = mean;
    // Written as !(d >= 0) so that a NaN in d takes this branch too.
    if (!(d >= 0.0)) {
        st.sum_sq = missing;
        undefined(st);
        return;
    }
    const double s = std::sqrt(d / (r - 1.0));
    st.sum_sq = s;
    if (s == 0.0 || s == missing) {
        undefined(st);
        return;
    }
    double t95 = 0.0, t99 = 0.0;
    tv(wrap_add(st.count, -1), t95, t99);
    st.half95 = (t95 * s) / std::sqrt(r);
    st.half99 = (s * t99) / std::sqrt(r);
}

}  // namespace runmean
