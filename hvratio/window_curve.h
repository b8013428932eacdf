// hvratio/window_curve.h: the H/V curve of one window from its three components.
//
// Per component (Z, N, E), in this order of steps, each from the spectral module:
//   1. the least-squares straight line removed, as the window screening removes it, and
//   2. the cosine taper (spectral/detrend_taper.h);
//   3. the amplitude spectrum (spectral/fft.h);
//   4. the value at each output frequency from the table of bin weights: Konno-Ohmachi
//      smoothing, or linear interpolation when smoothing is off (spectral/smoothing.h); step 4
//      runs on the three spectra side by side (spectral::smooth_zne), with the same values as one
//      by one.
// Then the horizontal mean of N and E and the ratio to Z (ratio.h).
// The plan, the taper and the table are made once and serve every window of the run.
#pragma once

#include <vector>

#include "hvratio/ratio.h"
#include "spectral/fft.h"
#include "spectral/smoothing.h"

namespace hvratio {

struct curve_settings {
    int nlen = 0;           // samples per window
    double dt = 0.0;        // sampling interval
    double taper = 0.0;     // fraction tapered at each end
    bool smoothing = true;  // Konno-Ohmachi smoothing; off: linear interpolation
    double b = 0.0;         // Konno-Ohmachi bandwidth coefficient
    horizontal_mean mean = horizontal_mean::quadratic;
    std::vector<double> freqs;  // output frequencies
};

class curve_maker {
public:
    explicit curve_maker(const curve_settings& s);

    // compute(z, n, e, hv): the curve of the window whose components are z, n, e (nlen samples
    // each; left unchanged), written to hv (one value per output frequency).
    void compute(const double* z, const double* n, const double* e, double* hv);

private:
    // Steps 1 to 3 for one component; its amplitude spectrum goes to amp.
    void spectrum_of(const double* x, std::vector<double>& amp);

    curve_settings set_;
    spectral::spectrum fft_;
    std::vector<double> taper_;
    spectral::bin_weights table_;
    std::vector<double> az_, an_, ae_;
    std::vector<double> sz_, sn_, se_;
};

}  // namespace hvratio
