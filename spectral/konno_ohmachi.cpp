// spectral/konno_ohmachi.cpp: the Konno-Ohmachi window and its table of bin weights.
#include "spectral/konno_ohmachi.h"

#include <algorithm>
#include <cmath>

namespace spectral {

namespace {

// W at x = b * log10(f / fc).
double ko_at(double x) {
    if (x == 0.0) return 1.0;
    const double s = std::sin(x) / x;
    return (s * s) * (s * s);
}

double ko_x(double f, double fc, double b) { return b * std::log10(f / fc); }

}  // namespace

double ko_weight(double f, double fc, double b) { return ko_at(ko_x(f, fc, b)); }

bin_weights ko_weights(const std::vector<double>& fc, double df, int nbins, double b) {
    bin_weights t;
    const double span = std::pow(10.0, ko_cut / b);
    for (const double f0 : fc) {
        // Candidate bins from the band's ends with a margin of one bin each way; the test
        // |x| <= ko_cut on each bin decides.
        const double lo = std::floor(f0 / span / df) - 1.0;
        const double hi = std::ceil(f0 * span / df) + 1.0;
        const int k0 = lo < 1.0 ? 1 : static_cast<int>(std::min(lo, static_cast<double>(nbins)));
        const int k1 = static_cast<int>(std::min(hi, static_cast<double>(nbins - 1)));
        int first = -1;
        int last = -1;
        for (int k = k0; k <= k1; ++k) {
            const double x = ko_x(static_cast<double>(k) * df, f0, b);
            if (std::fabs(x) <= ko_cut) {
                if (first < 0) first = k;
                last = k;
            }
        }
        t.offset.push_back(t.w.size());
        double sum = 0.0;
        if (first < 0) {
            t.first.push_back(1);
            t.count.push_back(0);
        } else {
            t.first.push_back(first);
            t.count.push_back(last - first + 1);
            for (int k = first; k <= last; ++k) {
                const double w = ko_weight(static_cast<double>(k) * df, f0, b);
                t.w.push_back(w);
                sum += w;
            }
        }
        t.wsum.push_back(sum);
    }
    return t;
}

}  // namespace spectral
