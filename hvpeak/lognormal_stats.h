// hvpeak/lognormal_stats.h: the lognormal statistics of the windows' H/V curves, frequency by
// frequency.
//
// H/V amplitudes of windows of ambient noise are close to lognormally distributed, and the H/V
// guidelines of the SESAME project (2004, WP12 deliverable D23.12) take their statistics on the
// logarithm: at each frequency f, over the windows that have a value there (curves.h: not
// missing, not 0),
//     mu(f) = mean of log10 H/V,
//     s(f)  = standard deviation of log10 H/V with the n - 1 denominator (the sample standard
//             deviation; undefined below two values),
//     A(f) = 10^mu(f), the lognormal mean curve (the geometric mean of the windows' values),
//     sigma_A(f) = 10^s(f), a factor: A / sigma_A and A * sigma_A = 10^(mu -+ s) are the curves
//                  one standard deviation below and above A.
// The mean and the sum of squared deviations are accumulated window by window by Welford's
// updates (B. P. Welford 1962, Technometrics 4(3), "Note on a method for calculating corrected
// sums of squares and products"), so that a station's curves are read once and never held,
// and the sums do not lose the spread to cancellation as a sum of squares would. The windows
// are taken in the order given, so the results are the same bits on every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hvpeak {

// Welford's running mean and corrected sum of squares of log10 H/V, per frequency.
class log_accumulator {
public:
    explicit log_accumulator(std::size_t nfreq) : n_(nfreq), mean_(nfreq), m2_(nfreq) {}
    // Adds one window's values (nfreq of them, curves.h); missing values and zeros are skipped.
    void add(const std::vector<double>& hv);

    const std::vector<std::int32_t>& n() const { return n_; }
    const std::vector<double>& mean() const { return mean_; }
    const std::vector<double>& m2() const { return m2_; }

private:
    std::vector<std::int32_t> n_;
    std::vector<double> mean_;
    std::vector<double> m2_;
};

// The statistics curve. Undefined values (A without any value, sigma_A and the curves beside A
// with fewer than two) are NaN here; the output writes them 999.
struct lognormal_curve {
    std::vector<double> f;
    std::vector<std::int32_t> n;  // windows with a value at f
    std::vector<double> mu;       // mean of log10 H/V
    std::vector<double> s;        // standard deviation of log10 H/V (n - 1)
    std::vector<double> a;        // A = 10^mu
    std::vector<double> sigma_a;  // sigma_A = 10^s
    std::vector<double> a_over;   // A / sigma_A = 10^(mu - s)
    std::vector<double> a_times;  // A * sigma_A = 10^(mu + s)
};

lognormal_curve finish(const std::vector<double>& f, const log_accumulator& acc);

// Whether a value of the statistics is defined (not NaN).
bool defined(double x);

}  // namespace hvpeak
