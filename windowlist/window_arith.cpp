// windowlist/window_arith.cpp: window length in samples and first record of a window.
#include "windowlist/window_arith.h"

#include <cmath>
#include <limits>

namespace windowlist {

namespace {

constexpr double int32_max = std::numeric_limits<std::int32_t>::max();
constexpr double int32_min = std::numeric_limits<std::int32_t>::min();

}  // namespace

bool window_samples(double twin, double dt, std::int32_t& nlen) {
    const double k = std::trunc(twin / dt + 0.5);
    // Written as !(<=) so that a NaN quotient is refused.
    if (!(k <= int32_max && k >= int32_min)) return false;
    nlen = static_cast<std::int32_t>(k);
    return true;
}

bool start_record(double t, double dt, std::int32_t& istart) {
    const double k = std::trunc(t / dt + 0.5) + 1.0;
    if (!(k <= int32_max && k >= int32_min)) return false;
    istart = static_cast<std::int32_t>(k);
    return true;
}

}  // namespace windowlist
