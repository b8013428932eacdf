// mtsurvey/usable_range.cpp: the usable range of each method's dispersion curve.
#include "mtsurvey/usable_range.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mtsurvey {

const method_band* find_band(std::string_view method) {
    for (const method_band& b : stated_bands) {
        if (b.method == method) return &b;
    }
    return nullptr;
}

double short_end(const method_band& b, int n) {
    const int i = n - alias_first_n;
    if (i < 0) return std::min(b.kr_high, alias_limit.front());
    if (i >= static_cast<int>(alias_limit.size())) return b.kr_high;
    return std::min(b.kr_high, alias_limit[static_cast<std::size_t>(i)]);
}

bool usable(const method_band& b, int n, double radius, double f, double c, double lambda_max) {
    // Written as !(>) so that a NaN velocity is not usable.
    if (!(c > 0.0) || !std::isfinite(c)) return false;
    const double kr = 2.0 * std::numbers::pi * f * radius / c;
    if (!(kr <= short_end(b, n))) return false;
    if (b.method == "cca" && lambda_max > 0.0) return c / f <= lambda_max;
    return kr >= b.kr_low;
}

std::vector<bool> mark_usable(const method_band& b, int n, double radius,
                              const std::vector<double>& f, const std::vector<double>& c,
                              const std::vector<double>& lambda_max) {
    std::vector<bool> out(f.size(), false);
    bool seen = false;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const bool formed = c[i] > 0.0 && std::isfinite(c[i]);
        if (!formed && seen) break;
        if (formed && 2.0 * std::numbers::pi * f[i] * radius / c[i] > short_end(b, n)) break;
        out[i] = usable(b, n, radius, f[i], c[i], lambda_max[i]);
        seen = seen || out[i];
    }
    return out;
}

}  // namespace mtsurvey
