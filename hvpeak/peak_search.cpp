// hvpeak/peak_search.cpp: the band, the highest point, the parabola through it.
#include "hvpeak/peak_search.h"

#include <cmath>

#include "hvpeak/lognormal_stats.h"

namespace hvpeak {

band band_of(const std::vector<double>& f, double fmin, double fmax) {
    band b;
    bool any = false;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (!(f[i] >= fmin && f[i] <= fmax)) continue;
        if (!any) b.lo = i;
        b.hi = i;
        any = true;
    }
    if (!any) return band{};
    return b;
}

std::size_t highest(const std::vector<double>& y, band b) {
    std::size_t best = none;
    for (std::size_t i = b.lo; i <= b.hi && !b.empty(); ++i) {
        if (!defined(y[i])) continue;
        // Strictly higher: of equal values the first stays.
        if (best == none || y[i] > y[best]) best = i;
    }
    return best;
}

void parabola_vertex(double x0, double y0, double x1, double y1, double x2, double y2, double& xv,
                     double& yv) {
    const double h0 = x1 - x0;
    const double h2 = x2 - x1;
    const double d0 = (y1 - y0) / h0;
    const double d2 = (y2 - y1) / h2;
    const double c = (d2 - d0) / (h0 + h2);
    const double b = d0 + c * h0;
    xv = x1 - b / (2.0 * c);
    yv = y1 - b * b / (4.0 * c);
}

peak refined_peak(const std::vector<double>& f, const std::vector<double>& logy, band b) {
    peak p;
    const std::size_t i = highest(logy, b);
    if (i == none) return p;
    p.found = true;
    p.index = i;
    p.f = f[i];
    p.log_value = logy[i];
    p.on_edge = i == b.lo || i == b.hi;
    // Of equal values the first is the highest, so logy[i - 1] < logy[i]: the parabola is never
    // flat.
    if (p.on_edge || !defined(logy[i - 1]) || !defined(logy[i + 1])) return p;
    double xv = 0.0;
    double yv = 0.0;
    parabola_vertex(std::log10(f[i - 1]), logy[i - 1], std::log10(f[i]), logy[i],
                    std::log10(f[i + 1]), logy[i + 1], xv, yv);
    p.f = std::pow(10.0, xv);
    p.log_value = yv;
    p.refined = true;
    return p;
}

}  // namespace hvpeak
