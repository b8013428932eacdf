// windowlist/dtrd.cpp: mean and least-squares straight-line removal (the normal equations of the
// line on the sample index). The sums and groupings below are the ones dtrd.h fixes.
#include "windowlist/dtrd.h"

namespace windowlist {

void dtrd(const double* x, int n, double* y, int mode, double& b, double& a) {
    // Step 1: the marker stays unless a line is fitted.
    b = no_slope;
    // Step 2: nothing to remove.
    if (mode < 0) return;
    const double rn = static_cast<double>(n);
    if (mode == 0) {
        // Step 3: remove the mean.
        double s = 0.0;
        for (int i = 0; i < n; ++i) s += x[i];
        a = s / rn;
        for (int i = 0; i < n; ++i) y[i] = x[i] - a;
        return;
    }
    // Step 4: s = running sum, c = sum of the running sums P(1) + ... + P(n).
    double s = 0.0;
    double c = 0.0;
    for (int i = 0; i < n; ++i) {
        s += x[i];
        c += s;
    }
    // Step 5: the middle index.
    const double tmid = static_cast<double>(n + 1) * 0.5;
    // Step 6.
    a = s / rn;
    // Step 7: least-squares slope. c - s*tmid = -sum (i - tmid) x(i); n(n*n - 1)/12 is
    // sum (i - tmid)^2.
    b = -((c - s * tmid) * 12.0 / (rn * (rn * rn - 1.0)));
    // Step 8: each y(i) needs only x(i) and the values above, so y may overwrite x.
    for (int i = 0; i < n; ++i) {
        y[i] = (x[i] - a) - (static_cast<double>(i + 1) - tmid) * b;
    }
}

}  // namespace windowlist
