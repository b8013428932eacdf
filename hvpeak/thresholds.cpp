// hvpeak/thresholds.cpp: the band of f0 and the limits that depend on it.
#include "hvpeak/thresholds.h"

namespace hvpeak {

const band_threshold& band_of(double f0) {
    const band_threshold* b = &bands[0];
    for (const band_threshold& t : bands) {
        if (f0 >= t.f_from) b = &t;
    }
    return *b;
}

double sigma_limit(double f0) {
    return f0 >= sigma_split ? sigma_limit_high_f0 : sigma_limit_low_f0;
}

}  // namespace hvpeak
