// spectral/fft.cpp: FFTW plan, transform and amplitude spectrum.
#include "spectral/fft.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "recordio/recordio.h"

namespace spectral {

// The output holds n/2 + 1 complex values because a real input's spectrum above n/2 mirrors the
// bins below it. The plan is made only when both arrays were allocated. Otherwise, or when FFTW
// gives no plan, the tool is stopped through io_fail.
spectrum::spectrum(int n) : n_(n) {
    const auto sn = static_cast<std::size_t>(n);
    in_ = static_cast<double*>(fftw_malloc(sizeof(double) * sn));
    out_ = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * (sn / 2 + 1)));
    plan_ = (in_ != nullptr && out_ != nullptr) ? fftw_plan_dft_r2c_1d(n, in_, out_, plan_flags)
                                                : nullptr;
    if (plan_ == nullptr) {
        recordio::io_fail("no FFT plan for windows of " + std::to_string(n) + " samples");
    }
}

// The plan goes first, while the arrays it was made on are still allocated.
spectrum::~spectrum() {
    fftw_destroy_plan(plan_);
    fftw_free(out_);
    fftw_free(in_);
}

const fftw_complex* spectrum::transform() {
    fftw_execute(plan_);
    return out_;
}

// For n = 8 this runs the plan on input() and writes bins() = 5 magnitudes, k = 0 .. 4.
void spectrum::amplitudes(double* amp) {
    fftw_execute(plan_);
    const int nb = bins();
    for (int k = 0; k < nb; ++k) {
        const double re = out_[k][0];
        const double im = out_[k][1];
        amp[k] = std::sqrt(re * re + im * im);
    }
}

}  // namespace spectral
