// spectral/smoothing.cpp: applying a table of bin weights; the table of linear interpolation.
#include "spectral/smoothing.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace spectral {

namespace {

// The weighted mean from its sum. Written as !(>) so that a NaN sum of weights also gives a NaN.
double mean_of(double sum, double wsum) {
    return !(wsum > 0.0) ? std::numeric_limits<double>::quiet_NaN() : sum / wsum;
}

// out[q] = sum over b < m of w[b] * p[b * stride + q], for q < W: W sums held at once, each
// taken in the order of b.
template <std::size_t W>
inline void weighted_sums(const double* w, int m, const double* p, std::size_t stride,
                          double* out) {
    double sum[W] = {};
    for (int b = 0; b < m; ++b, p += stride) {
        const double wb = w[b];
        for (std::size_t q = 0; q < W; ++q) sum[q] += wb * p[q];
    }
    for (std::size_t q = 0; q < W; ++q) out[q] = sum[q];
}

}  // namespace

void smooth(const bin_weights& t, const double* amp, double* s) {
    const std::size_t nf = t.first.size();
    for (std::size_t i = 0; i < nf; ++i) {
        const double* w = t.w.data() + t.offset[i];
        const double* a = amp + t.first[i];
        const int n = t.count[i];
        double sum = 0.0;
        for (int k = 0; k < n; ++k) sum += w[k] * a[k];
        s[i] = mean_of(sum, t.wsum[i]);
    }
}

void smooth_zne(const bin_weights& t, const double* z, const double* n, const double* e, double* sz,
                double* sn, double* se) {
    const std::size_t nf = t.first.size();
    for (std::size_t i = 0; i < nf; ++i) {
        const double* w = t.w.data() + t.offset[i];
        const double* az = z + t.first[i];
        const double* an = n + t.first[i];
        const double* ae = e + t.first[i];
        const int m = t.count[i];
        double zsum = 0.0;
        double nsum = 0.0;
        double esum = 0.0;
        for (int k = 0; k < m; ++k) {
            zsum += w[k] * az[k];
            nsum += w[k] * an[k];
            esum += w[k] * ae[k];
        }
        sz[i] = mean_of(zsum, t.wsum[i]);
        sn[i] = mean_of(nsum, t.wsum[i]);
        se[i] = mean_of(esum, t.wsum[i]);
    }
}

void smooth_many(const bin_weights& t, const double* v, int k, double* s) {
    const std::size_t nf = t.first.size();
    const auto uk = static_cast<std::size_t>(k);
    for (std::size_t i = 0; i < nf; ++i) {
        const double* w = t.w.data() + t.offset[i];
        const double* a = v + static_cast<std::size_t>(t.first[i]) * uk;
        double* out = s + i * uk;
        const int m = t.count[i];
        // Eight spectra, then four, then one at a time, each with a sum of its own held while
        // the bins go by: the sums stay in registers, and each is taken in the order of k.
        std::size_t j = 0;
        for (; j + 8 <= uk; j += 8) weighted_sums<8>(w, m, a + j, uk, out + j);
        for (; j + 4 <= uk; j += 4) weighted_sums<4>(w, m, a + j, uk, out + j);
        for (; j < uk; ++j) weighted_sums<1>(w, m, a + j, uk, out + j);
        for (std::size_t q = 0; q < uk; ++q) out[q] = mean_of(out[q], t.wsum[i]);
    }
}

bin_weights linear_weights(const std::vector<double>& fc, double df, int nbins) {
    bin_weights t;
    for (const double f : fc) {
        const double q = f / df;
        const double kf = std::floor(q);
        const int k = static_cast<int>(kf);
        const double u = q - kf;
        t.first.push_back(k);
        t.offset.push_back(t.w.size());
        if (u == 0.0 || k + 1 >= nbins) {
            t.count.push_back(1);
            t.w.push_back(1.0);
            t.wsum.push_back(1.0);
        } else {
            t.count.push_back(2);
            t.w.push_back(1.0 - u);
            t.w.push_back(u);
            t.wsum.push_back((1.0 - u) + u);
        }
    }
    return t;
}

}  // namespace spectral
