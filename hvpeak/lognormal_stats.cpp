// hvpeak/lognormal_stats.cpp: Welford's updates on log10 H/V, and the curves made from them.
#include "hvpeak/lognormal_stats.h"

#include <cmath>
#include <limits>

#include "hvpeak/curves.h"

namespace hvpeak {

namespace {
constexpr double undefined = std::numeric_limits<double>::quiet_NaN();
}

// NaN is the mark of an undefined value throughout the statistics.
bool defined(double x) { return !std::isnan(x); }

// Applies a Welford update for each frequency. Missing and 0 values are skipped, so each frequency
// keeps its own count n_[i]. hv must have at least n_.size() values.
void log_accumulator::add(const std::vector<double>& hv) {
    for (std::size_t i = 0; i < n_.size(); ++i) {
        if (!is_value(hv[i])) continue;
        const double x = std::log10(hv[i]);
        ++n_[i];
        const double d = x - mean_[i];
        mean_[i] += d / static_cast<double>(n_[i]);
        // d is taken against the old mean and multiplied by the distance from the new one. For log
        // values 0 then 1: the mean becomes 0.5, m2 becomes 0.5, and s = sqrt(0.5 / 1), about
        // 0.707.
        m2_[i] += d * (x - mean_[i]);
    }
}

lognormal_curve finish(const std::vector<double>& f, const log_accumulator& acc) {
    const std::size_t nf = f.size();
    lognormal_curve c;
    c.f = f;
    c.n = acc.n();
    c.mu.assign(nf, undefined);
    c.s.assign(nf, undefined);
    c.a.assign(nf, undefined);
    c.sigma_a.assign(nf, undefined);
    c.a_over.assign(nf, undefined);
    c.a_times.assign(nf, undefined);
    for (std::size_t i = 0; i < nf; ++i) {
        const std::int32_t n = c.n[i];
        // Every column starts as NaN. A count of 0 leaves the frequency undefined, and a count of
        // 1 defines only mu and A.
        if (n < 1) continue;
        c.mu[i] = acc.mean()[i];
        c.a[i] = std::pow(10.0, c.mu[i]);
        if (n < 2) continue;
        c.s[i] = std::sqrt(acc.m2()[i] / static_cast<double>(n - 1));
        c.sigma_a[i] = std::pow(10.0, c.s[i]);
        // a_over and a_times are 10^(mu - s) and 10^(mu + s), that is A / sigma_A and A * sigma_A.
        c.a_over[i] = std::pow(10.0, c.mu[i] - c.s[i]);
        c.a_times[i] = std::pow(10.0, c.mu[i] + c.s[i]);
    }
    return c;
}

}  // namespace hvpeak
