// hvpeak/criteria.cpp: the nine criteria.
#include "hvpeak/criteria.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "hvpeak/thresholds.h"

namespace hvpeak {

namespace {

constexpr double undefined = std::numeric_limits<double>::quiet_NaN();

// A verdict: the relation must hold, and a NaN value or threshold fails (each test is written so
// that a comparison with a NaN is false).
bool holds(double value, relation r, double threshold) {
    switch (r) {
    case relation::above: return value > threshold;
    case relation::below: return value < threshold;
    case relation::within: return value <= threshold;
    }
    return false;
}

criterion make(const char* name, const char* quantity, double value, relation r, double threshold) {
    criterion k{name, quantity};
    k.value = value;
    k.rel = r;
    k.threshold = threshold;
    k.pass = holds(value, r, threshold);
    return k;
}

// The grid frequencies of [lo, hi] (open ends when `open`), and whether the range leaves the grid.
struct range {
    std::size_t first = 1, last = 0;
    bool outside = false;
    bool empty() const { return first > last; }
};
range range_of(const std::vector<double>& f, double lo, double hi, bool open) {
    range r;
    r.outside = lo < f.front() || hi > f.back();
    bool any = false;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const bool in = open ? (f[i] > lo && f[i] < hi) : (f[i] >= lo && f[i] <= hi);
        if (!in) continue;
        if (!any) r.first = i;
        r.last = i;
        any = true;
    }
    return r;
}

// clear_i and clear_ii: the least A over the range, and the frequency nearest f0 where A falls
// below A0 / 2 (the highest of the range below f0, the lowest above it).
criterion drop(const char* name, const lognormal_curve& c, const range& r, double half,
               bool below_f0, double& f_drop) {
    double least = undefined;
    f_drop = undefined;
    for (std::size_t i = r.first; !r.empty() && i <= r.last; ++i) {
        const double a = c.a[i];
        if (!defined(a)) continue;
        if (!defined(least) || a < least) least = a;
        if (a < half && (below_f0 || !defined(f_drop))) f_drop = c.f[i];
    }
    criterion k = make(name, "min_A", least, relation::below, half);
    k.outside_grid = r.outside;
    return k;
}

// reliable_iii: the largest sigma_A over 0.5 f0 < f < 2 f0, undefined when any there is.
criterion stability(const lognormal_curve& c, double f0) {
    double worst = undefined;
    range r;
    if (defined(f0)) {
        r = range_of(c.f, sigma_range_below * f0, sigma_range_above * f0, true);
        bool all = !r.empty();
        for (std::size_t i = r.first; !r.empty() && i <= r.last; ++i) {
            if (!defined(c.sigma_a[i])) {
                all = false;
                continue;
            }
            // Written as !(<=) so that the first value replaces the NaN that worst starts as.
            if (!(c.sigma_a[i] <= worst)) worst = c.sigma_a[i];
        }
        if (!all) worst = undefined;
    }
    criterion k = make("reliable_iii", "max_sigma_A", worst, relation::below,
                       defined(f0) ? sigma_limit(f0) : undefined);
    k.outside_grid = r.outside;
    return k;
}

}  // namespace

const char* relation_text(relation r) {
    switch (r) {
    case relation::above: return ">";
    case relation::below: return "<";
    case relation::within: return "<=";
    }
    return "?";
}

verdicts judge(const lognormal_curve& c, const station_peak& p, double lw, int nw) {
    verdicts v;
    const bool has_f0 = defined(p.f0);
    const double f0 = p.f0;

    // Reliability.
    v.c[0] = make("reliable_i", "f0", f0, relation::above, min_cycles_per_window / lw);
    v.c[1] = make("reliable_ii", "nc", lw * static_cast<double>(nw) * f0, relation::above,
                  min_significant_cycles);
    v.c[2] = stability(c, f0);

    // Clarity.
    const double half = drop_fraction * p.a0;
    range lower;
    range upper;
    if (has_f0) {
        lower = range_of(c.f, f0 / drop_range, f0, false);
        upper = range_of(c.f, f0, drop_range * f0, false);
    }
    v.c[3] = drop("clear_i", c, lower, half, true, v.f_minus);
    v.c[4] = drop("clear_ii", c, upper, half, false, v.f_plus);
    v.c[5] = make("clear_iii", "A0", p.a0, relation::above, min_a0);
    const double shift =
        std::max(std::fabs(p.f_peak_above - f0), std::fabs(p.f_peak_below - f0)) / f0;
    // std::max of a NaN and a number may give the number: either peak undefined, no shift.
    const bool both = defined(p.f_peak_above) && defined(p.f_peak_below);
    v.c[6] =
        make("clear_iv", "peak_shift", both ? shift : undefined, relation::within, max_peak_shift);
    const band_threshold* t = has_f0 ? &band_of(f0) : nullptr;
    v.c[7] = make("clear_v", "sigma_f", p.sigma_f, relation::below,
                  t ? t->epsilon_factor * f0 : undefined);
    v.c[8] =
        make("clear_vi", "sigma_A_f0", p.sigma_a_f0, relation::below, t ? t->theta : undefined);

    for (std::size_t i = 0; i < n_reliable; ++i) v.reliable_passed += v.c[i].pass ? 1 : 0;
    for (std::size_t i = n_reliable; i < v.c.size(); ++i) v.clear_passed += v.c[i].pass ? 1 : 0;
    v.reliable = v.reliable_passed == static_cast<int>(n_reliable);
    v.clear = v.clear_passed >= clear_needed;
    return v;
}

}  // namespace hvpeak
