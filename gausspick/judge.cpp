// The test of one component of one window.
#include "gausspick/judge.h"

#include "gausspick/jbtest.h"
#include "gausspick/moment.h"
#include "windowlist/dtrd.h"

namespace gausspick {

int judge_component(double* d, std::int32_t nlen) {
    double a = 0.0;
    double b = 0.0;
    // The detrended series is written back over d itself, so the caller's samples are changed and
    // moment below sees only the detrended values.
    windowlist::dtrd(d, nlen, d, 1, b, a);
    double mean = 0.0;
    double sdev = 0.0;
    double var = 0.0;
    double skew = 0.0;
    double kurt = 0.0;
    moment(nlen, d, mean, sdev, var, skew, kurt);
    // moment returns the excess kurtosis, so kurt + 3 is the kurtosis itself; a zero-variance
    // component makes jb NaN, which jbtest rejects.
    const double jb = skew * skew / 6.0 + (kurt + 3.0) * (kurt + 3.0) / 24.0;
    int ok = 0;
    jbtest(2, 2, nlen, jb, ok);
    return ok;
}

}  // namespace gausspick
