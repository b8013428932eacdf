// lambdalim/rkmin4nsr2.cpp: the bias function.
#include "lambdalim/rkmin4nsr2.h"

#include "lambdalim/cal_bsl.h"

namespace lambdalim {

param_record param = {0.0, 1.0, 0};

double rkmin4nsr2(double x) {
    // Steps 1 and 2.
    const double xs = x / param.shrink;
    const double e = param.eps / static_cast<double>(param.n);

    // Step 3: in this order; the first failing evaluation ends the tool.
    double j0 = 0.0;
    double j1 = 0.0;
    double j0s = 0.0;
    double j1s = 0.0;
    cal_bsl(0.0, x, j0);
    cal_bsl(1.0, x, j1);
    cal_bsl(0.0, xs, j0s);
    cal_bsl(1.0, xs, j1s);

    // Step 4: the noise-free ratio at xs less the ratio observed with noise at x.
    return (j0s * j0s) / (j1s * j1s) - (j0 * j0 + e) / (j1 * j1 + e);
}

}  // namespace lambdalim
