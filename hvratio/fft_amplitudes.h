// hvratio/fft_amplitudes.h: the amplitude spectrum of a real series by FFTW's real-to-complex
// transform.
//
// For a series x(0..n-1) the spectrum holds, for k = 0 .. n/2 (bin k at frequency k / (n dt)),
//     A(k) = |X(k)|,   X(k) = sum_j x(j) exp(-2 pi i j k / n),
// unnormalised (a factor common to every component, which the spectral ratio cancels). The
// modulus is sqrt(re^2 + im^2), correctly rounded.
//
// The plan is made once per length with FFTW_ESTIMATE and without SIMD codelets
// (FFTW_NO_SIMD): a measured plan, or one that takes the vector units of the machine at hand,
// may order the operations differently from run to run or from machine to machine, and so change
// the last bits of the results. With these flags the same FFTW release gives the same bits on
// every machine and in every run.
#pragma once

#include <fftw3.h>

namespace hvratio {

// The planner flags, shared with the benchmark's floor program.
constexpr unsigned plan_flags = FFTW_ESTIMATE | FFTW_NO_SIMD;

class spectrum {
public:
    // A plan for series of n samples (n of 2 or more).
    explicit spectrum(int n);
    ~spectrum();
    spectrum(const spectrum&) = delete;
    spectrum& operator=(const spectrum&) = delete;

    int length() const { return n_; }
    int bins() const { return n_ / 2 + 1; }

    // Where the caller puts the n samples before amplitudes(); amplitudes() overwrites them.
    double* input() { return in_; }

    // Transforms the samples in input() and writes A(0 .. n/2) to amp (bins() values).
    void amplitudes(double* amp);

private:
    int n_;
    double* in_;
    fftw_complex* out_;
    fftw_plan plan_;
};

}  // namespace hvratio
