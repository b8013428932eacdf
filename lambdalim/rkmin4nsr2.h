// lambdalim/rkmin4nsr2.h: the bias function whose zero is kr_min, the shared parameter record
// it reads, and the settings of the search for its zero.
//
// With J0, J1 the Bessel functions of the first kind and e = eps / n the incoherent noise
// averaged over n sensors, the ratio J0^2/J1^2 observed with noise at x is
// (J0(x)^2 + e) / (J1(x)^2 + e). kr_min is the x at which it equals the noise-free ratio at
// x / (1 - alpha), alpha being the tolerated bias.
//
// rkmin4nsr2(x)
//   x       in: the wavenumber-radius product kr.
//   returns (j0s*j0s)/(j1s*j1s) - (j0*j0 + e)/(j1*j1 + e), with xs = x / shrink,
//           e = eps / n, and j0 = J0(x), j1 = J1(x), j0s = J0(xs), j1s = J1(xs) from cal_bsl,
//           evaluated in that order.
//   Reads param. Ends the tool through cal_bsl when a Bessel evaluation fails (for example
//   xs beyond the library's limits when alpha is close to 1, or infinite when alpha = 1).
//   No range checks: n = 0 makes e infinite (NaN when eps = 0 as well).
#pragma once

#include <cstdint>

namespace lambdalim {

// The shared parameter record, written by the main flow, read by rkmin4nsr2.
struct param_record {
    double eps;      // noise-to-signal ratio of the data line being handled
    double shrink;   // 1 - alpha
    std::int32_t n;  // number of sensors
};
extern param_record param;

double rkmin4nsr2(double x);

// The search for kr_min, the same for every data line. The ends are overwritten by the search
// and set again before each one. The guess equals the upper end, so every search evaluates
// rkmin4nsr2 first at 2.0 and then at 0.001.
constexpr double kr_lower = 0.001;
constexpr double kr_upper = 2.0;
constexpr double kr_guess = 2.0;
constexpr double re = 1.0e-9;  // relative tolerance of the search
constexpr double ae = 1.0e-9;  // absolute tolerance of the search

// Turns kr_min into a wavelength: lambda_max = two_pi * r / kr_min. This ten-digit value, not
// 2*pi to full precision: results depend on it.
constexpr double two_pi = 6.283185306;

}  // namespace lambdalim
