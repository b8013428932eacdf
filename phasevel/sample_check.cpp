// phasevel/sample_check.cpp: the one pass over a window's samples and the two judgements.
#include "phasevel/sample_check.h"

#include <algorithm>
#include <cmath>

namespace phasevel {

window_samples describe_samples(const double* z, int n) {
    window_samples d;
    d.n = n;
    // Both extremes start at the first sample, which is why n must be at least 1. The equality
    // tests below then count that sample toward both.
    double hi = z[0];
    double lo = z[0];
    int run = 0;
    for (int i = 0; i < n; ++i) {
        const double v = z[i];
        // The run restarts at 1 whenever the value changes. For example, 3, 3, 3, 5 gives runs 1,
        // 2, 3, 1, so the longest run is 3.
        run = i > 0 && v == z[i - 1] ? run + 1 : 1;
        d.longest_run = std::max(d.longest_run, run);
        // A new extreme resets its count to 0, and the equality test that follows counts the new
        // sample as 1.
        if (v > hi) {
            hi = v;
            d.at_max = 0;
        }
        if (v < lo) {
            lo = v;
            d.at_min = 0;
        }
        if (v == hi) ++d.at_max;
        if (v == lo) ++d.at_min;
    }
    return d;
}

bool window_samples::clipped() const {
    // A window of one value throughout counts as constant, not clipped.
    if (n == 0 || longest_run == n) return false;
    // The threshold is the larger of the two limits. With 2048 samples it is 20.48, so 21 samples
    // are needed at one extreme; with 400 samples, 8.
    const double need = std::max(clip_share * n, static_cast<double>(clip_least));
    return at_max >= need || at_min >= need;
}

bool window_samples::constant() const { return n > 0 && longest_run >= constant_share * n; }

}  // namespace phasevel
