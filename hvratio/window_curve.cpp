// hvratio/window_curve.cpp: one window's curve, step by step.
#include "hvratio/window_curve.h"

#include <cstddef>

#include "spectral/detrend_taper.h"
#include "spectral/konno_ohmachi.h"
#include "spectral/taper.h"

namespace hvratio {

// Builds, once per settings, everything that depends only on them: the FFT plan for nlen samples,
// the taper, the bin-to-frequency weight table and the sized working spectra.
curve_maker::curve_maker(const curve_settings& s)
    : set_(s), fft_(s.nlen), taper_(spectral::cosine_taper(s.nlen, s.taper)) {
    // Bin spacing: with nlen = 4096 and dt = 0.01, df = 1 / 40.96 ≈ 0.0244 Hz, so bin k lies at
    // k·df.
    const double df = 1.0 / (static_cast<double>(s.nlen) * s.dt);
    // Smoothing selects Konno-Ohmachi weights with bandwidth b. Otherwise the table uses linear
    // weights between neighbouring bins.
    table_ = s.smoothing ? spectral::ko_weights(s.freqs, df, fft_.bins(), s.b)
                         : spectral::linear_weights(s.freqs, df, fft_.bins());
    az_.resize(static_cast<std::size_t>(fft_.bins()));
    an_.resize(az_.size());
    ae_.resize(az_.size());
    sz_.resize(s.freqs.size());
    sn_.resize(s.freqs.size());
    se_.resize(s.freqs.size());
}

void curve_maker::spectrum_of(const double* x, std::vector<double>& amp) {
    spectral::detrend_taper(x, taper_, fft_.input());
    fft_.amplitudes(amp.data());
}

void curve_maker::compute(const double* z, const double* n, const double* e, double* hv) {
    // All three components pass through the one FFT input buffer, so they are transformed one
    // after another, each into its own bins()-long amplitude vector.
    spectrum_of(z, az_);
    spectrum_of(n, an_);
    spectrum_of(e, ae_);
    spectral::smooth_zne(table_, az_.data(), an_.data(), ae_.data(), sz_.data(), sn_.data(),
                         se_.data());
    hv_ratio(sz_.data(), sn_.data(), se_.data(), static_cast<int>(set_.freqs.size()), set_.mean,
             hv);
}

}  // namespace hvratio
