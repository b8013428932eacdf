// spectral/frequencies.cpp: the frequency range of a window and the logarithmic grid.
#include "spectral/frequencies.h"

#include <cmath>

#include "recordio/recordio.h"

namespace spectral {

// For example, 4096 samples at 0.01 s give T = 40.96 s, so lowest = 0.0244 Hz and fN = 50 Hz. The
// defaults are then fmin = 0.244 Hz and fmax = 25 Hz.
frequency_range range_for(std::int32_t nlen, double dt) {
    const double t = static_cast<double>(nlen) * dt;
    const double fn = 1.0 / (2.0 * dt);
    return {1.0 / t, fn, cycles_default / t, nyquist_fraction * fn};
}

// The two option texts are built first so that each reason names its value and marks a default as
// such. The tests run in a fixed order (fmin against the range, fmax against the range, fmin
// against fmax, then nfreq), and the first one that fails is the one returned.
std::string check_frequencies(const frequency_range& r, double fmin, double fmax, int nfreq,
                              bool fmin_given, bool fmax_given) {
    const std::string lo =
        "--fmin " + recordio::real_text(fmin) + " Hz" + (fmin_given ? "" : " (the default, 10/T)");
    const std::string hi = "--fmax " + recordio::real_text(fmax) + " Hz" +
                           (fmax_given ? "" : " (the default, half the Nyquist frequency)");
    // Each test written as !(ok) so that a NaN is refused.
    if (!(fmin >= r.lowest)) {
        return lo + " is below one cycle per window (" + recordio::real_text(r.lowest) + " Hz)";
    }
    if (!(fmax <= r.highest)) {
        return hi + " is above the Nyquist frequency (" + recordio::real_text(r.highest) + " Hz)";
    }
    if (!(fmin < fmax)) return lo + " is not below " + hi;
    // The count is checked last, so a bad range is reported before a bad count.
    if (nfreq < nfreq_min || nfreq > nfreq_max) {
        return "--nfreq " + std::to_string(nfreq) + " is not between " + std::to_string(nfreq_min) +
               " and " + std::to_string(nfreq_max);
    }
    return {};
}

// Only values the user gave are tested here. spectrum_options starts fmin and fmax at 0, and they
// get their window defaults later in fit_to_windows, where check_frequencies judges them.
std::string check_grid(double fmin, double fmax, int nfreq, bool fmin_given, bool fmax_given) {
    // Each test written as !(ok) so that a NaN is refused.
    if (fmin_given && !(fmin > 0.0 && std::isfinite(fmin))) {
        return "--fmin " + recordio::real_text(fmin) + " Hz is not a positive frequency";
    }
    if (fmax_given && !(fmax > 0.0 && std::isfinite(fmax))) {
        return "--fmax " + recordio::real_text(fmax) + " Hz is not a positive frequency";
    }
    if (fmin_given && fmax_given && !(fmin < fmax)) {
        return "--fmin " + recordio::real_text(fmin) + " Hz is not below --fmax " +
               recordio::real_text(fmax) + " Hz";
    }
    if (nfreq < nfreq_min || nfreq > nfreq_max) {
        return "--nfreq " + std::to_string(nfreq) + " is not between " + std::to_string(nfreq_min) +
               " and " + std::to_string(nfreq_max);
    }
    return {};
}

// nfreq must be 2 or more, or step divides by zero. For example, 0.5 to 20 Hz with 3 points gives
// step = ln(40) / 2, so f(1) = 0.5 * sqrt(40) = 3.162 Hz.
std::vector<double> log_grid(double fmin, double fmax, int nfreq) {
    std::vector<double> f(static_cast<std::size_t>(nfreq));
    const double step = std::log(fmax / fmin) / static_cast<double>(nfreq - 1);
    for (int i = 0; i < nfreq; ++i) {
        f[static_cast<std::size_t>(i)] = fmin * std::exp(static_cast<double>(i) * step);
    }
    // The rounded step can make exp land a last bit off the ends, so both ends are set exactly.
    // This keeps f.back() within the fmax that check_frequencies accepted.
    f.front() = fmin;
    f.back() = fmax;
    return f;
}

}  // namespace spectral
