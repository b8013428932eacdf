// gausspick/moment.cpp: the moments of a series by the corrected two-pass algorithm (Chan, Golub
// & LeVeque 1983). The sums and groupings below are the ones moment.h fixes.
#include "gausspick/moment.h"

#include <cmath>
#include <cstdint>

#include "recordio/recordio.h"

namespace gausspick {

void moment(int n, const double* x, double& mean, double& sdev, double& var, double& skew,
            double& kurt) {
    // Step 1: too few samples: the message and nothing else.
    if (n < 2) {
        recordio::sink& out = recordio::sink::std_out();
        out.write_list({"ERROR moment(): n < 2: ", std::int32_t{n}});
        out.write_list({"RETURN (nothing done)"});
        return;
    }
    const double rn = static_cast<double>(n);
    // Step 2: the mean.
    double s = 0.0;
    for (int i = 0; i < n; ++i) s += x[i];
    mean = s / rn;
    // Step 3: the sums of the deviations and of their powers, together in one pass.
    double ep = 0.0;
    double s2 = 0.0;
    double s3 = 0.0;
    double s4 = 0.0;
    for (int i = 0; i < n; ++i) {
        const double dev = x[i] - mean;
        double p = dev * dev;
        s2 += p;
        p *= dev;
        s3 += p;
        p *= dev;
        s4 += p;
        ep += dev;
    }
    // Step 4: ep is zero in exact arithmetic; ep*ep/n removes the rounding of the mean.
    var = (s2 - ep * ep / rn) / (rn - 1.0);
    // Steps 5 to 7.
    sdev = std::sqrt(var);
    skew = s3 / (sdev * (rn * var));
    kurt = s4 / (var * (rn * var)) - 3.0;
}

}  // namespace gausspick
