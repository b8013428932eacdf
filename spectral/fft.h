// spectral/fft.h: the spectrum of a real series by FFTW's real-to-complex transform.
//
// For a series x(0..n-1) the transform holds, for k = 0 .. n/2 (bin k at frequency k / (n dt)),
//     X(k) = sum_j x(j) exp(-2 pi i j k / n),
// unnormalised (a tool scales it as its quantity needs: a spectral ratio cancels any common
// factor). The amplitude spectrum is A(k) = |X(k)| = sqrt(re^2 + im^2), correctly rounded.
//
// The plan is made once per length with FFTW_ESTIMATE and without SIMD codelets
// (FFTW_NO_SIMD): a measured plan, or one that takes the vector units of the machine at hand,
// may order the operations differently from run to run or from machine to machine, and so change
// the last bits of the results. With these flags the same FFTW release gives the same bits on
// every machine and in every run.
#pragma once

#include <fftw3.h>

namespace spectral {

// The planner flags, shared with the benchmarks' floor programs.
constexpr unsigned plan_flags = FFTW_ESTIMATE | FFTW_NO_SIMD;

class spectrum {
public:
    // A plan for series of n samples (n of 2 or more). Making a plan is not thread-safe: make
    // every plan on one thread; a plan made may then be used by one thread at a time.
    explicit spectrum(int n);
    ~spectrum();
    spectrum(const spectrum&) = delete;
    spectrum& operator=(const spectrum&) = delete;

    int bins() const { return n_ / 2 + 1; }

    // Where the caller puts the n samples before transform() or amplitudes(); both overwrite them.
    double* input() { return in_; }

    // Transforms the samples in input(); returns X(0 .. n/2) (bins() values), valid until the
    // next transform.
    const fftw_complex* transform();

    // Transforms the samples in input() and writes A(0 .. n/2) to amp (bins() values).
    void amplitudes(double* amp);

private:
    int n_;
    double* in_;
    fftw_complex* out_;
    fftw_plan plan_;
};

}  // namespace spectral
