// phasevel/curves.cpp: sums over the windows, the ratios and their jackknife, the readings.
#include "phasevel/curves.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "phasevel/inversion.h"
#include "phasevel/jackknife.h"

namespace phasevel {

namespace {

// The one marker of a value not formed: every curve point, ratio, standard error and power density
// starts as NaN and keeps it unless a later step forms a value.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// c, c_low and c_high from a ratio and its standard error.
curve_point read_curve(const branch& b, double f, double radius, double ratio, double se) {
    // The ratio is kept only when finite. c comes from kr_of, which gives NaN for a ratio outside
    // the branch's range, so velocity is NaN too and the bounds are then not read.
    curve_point p;
    p.ratio = std::isfinite(ratio) ? ratio : nan;
    p.c = velocity(f, radius, b.kr_of(ratio));
    p.c_low = nan;
    p.c_high = nan;
    if (std::isnan(p.c) || std::isnan(se)) return p;
    // The larger kr is the lower velocity: ratio - se gives it on a falling branch.
    const double v_minus = velocity(f, radius, b.kr_of(ratio - se));
    const double v_plus = velocity(f, radius, b.kr_of(ratio + se));
    // A falling branch is lower at its end than at x_low. For SPAC, J0 falls from about 1 to about
    // -0.40, so ratio - se reads a larger kr and so the lower velocity, c_low. Either bound alone
    // may be NaN when ratio -/+ se leaves the branch.
    const bool falling = b.model(b.high()) < b.model(b.low());
    p.c_low = falling ? v_minus : v_plus;
    p.c_high = falling ? v_plus : v_minus;
    return p;
}

}  // namespace

array_curves combine(const array_layout& a, const array_response& resp,
                     const std::vector<method>& methods, const std::vector<double>& freqs,
                     std::size_t nwin, const std::vector<double>& q, double psd_scale) {
    const quantity_layout L(a);
    const std::size_t nf = freqs.size();
    const auto k = static_cast<std::size_t>(L.size);
    array_curves out;
    out.methods = methods;
    // These defaults are returned as they stand when there are no windows: every point NaN, every
    // end nf (no turn), no noise estimate and every density NaN.
    out.curve.assign(methods.size(), std::vector<curve_point>(nf, {nan, nan, nan, nan}));
    out.ends.assign(methods.size(), nf);
    out.noise.assign(nf, noise_estimate{});
    out.psd.assign(nf, std::vector<double>(static_cast<std::size_t>(L.stations), nan));
    if (nwin == 0) return out;

    // The curves followed: those of the methods run, and ncCCA's wherever the noise is estimated.
    const bool noise_needed = L.ncircle >= min_circle_noise;
    // The requested methods come first and ncCCA, when added, comes last. So each index mi below
    // methods.size() is also the index into out.curve and out.ends.
    std::vector<method> followed = methods;
    if (noise_needed && std::find(methods.begin(), methods.end(), method::nccca) == methods.end()) {
        followed.push_back(method::nccca);
    }
    std::vector<std::unique_ptr<branch>> branches;
    for (const method m : followed) branches.push_back(std::make_unique<branch>(m, resp));
    const branch nc(method::nccca, resp);
    std::vector<std::vector<double>> ratio(followed.size(), std::vector<double>(nf, nan));
    std::vector<std::vector<double>> se(followed.size(), std::vector<double>(nf, nan));

    std::vector<double> sum(k), loo(k), t(nwin);
    for (std::size_t i = 0; i < nf; ++i) {
        // The sums over the windows, in window order.
        std::fill(sum.begin(), sum.end(), 0.0);
        for (std::size_t w = 0; w < nwin; ++w) {
            // q runs window by window, then frequency, then quantity. With nf = 3 and k = 10,
            // window 1 at frequency 2 starts at (1 * 3 + 2) * 10 = 50.
            const double* g = q.data() + (w * nf + i) * k;
            for (std::size_t v = 0; v < k; ++v) sum[v] += g[v];
        }
        for (int s = 0; s < L.stations; ++s) {
            out.psd[i][static_cast<std::size_t>(s)] =
                sum[static_cast<std::size_t>(L.power + s)] / static_cast<double>(nwin) * psd_scale;
        }
        const noise_estimate ne =
            noise_needed ? estimate_noise(L, a, resp, nc, sum.data()) : noise_estimate{};
        out.noise[i] = ne;

        for (std::size_t mi = 0; mi < followed.size(); ++mi) {
            const method m = followed[mi];
            // Where the noise estimate is not formed, the ncCCA ratio and its error stay NaN, and
            // follow_branch treats them as a gap.
            if (m == method::nccca && !ne.formed) continue;
            ratio[mi][i] = ratio_of(m, L, a, sum.data(), ne.nhat);
            // With one window there is no jackknife: se stays NaN, so read_curve gives no bounds
            // and follow_branch judges turns by turn_floor alone.
            if (nwin < 2) continue;
            for (std::size_t w = 0; w < nwin; ++w) {
                const double* g = q.data() + (w * nf + i) * k;
                // Each leave-one-out sum is the full sum less that window's quantities. For ncCCA
                // the noise is formed again at the whole estimate's ne.q; the other methods get 0.
                for (std::size_t v = 0; v < k; ++v) loo[v] = sum[v] - g[v];
                const double nh = m == method::nccca ? noise_at(L, a, loo.data(), ne.q) : 0.0;
                t[w] = ratio_of(m, L, a, loo.data(), nh);
            }
            se[mi][i] = jackknife_se(t);
        }
    }

    // Each curve read up to its end; the noise estimate up to the end of ncCCA's.
    for (std::size_t mi = 0; mi < followed.size(); ++mi) {
        const std::size_t end = follow_branch(*branches[mi], ratio[mi], se[mi]);
        // Only the requested methods are written out. An ncCCA added for the noise alone is
        // followed, but its curve is not written.
        if (mi < methods.size()) {
            out.ends[mi] = end;
            for (std::size_t i = 0; i < nf; ++i) {
                out.curve[mi][i] =
                    i <= end ? read_curve(*branches[mi], freqs[i], resp.radius(), ratio[mi][i],
                                          se[mi][i])
                             : curve_point{nan, nan, nan,
                                           std::isfinite(ratio[mi][i]) ? ratio[mi][i] : nan};
            }
        }
        // When end equals nf this loop runs no step, and every noise estimate stays as formed.
        if (followed[mi] == method::nccca) {
            for (std::size_t i = end + 1; i < nf; ++i) out.noise[i].formed = false;
        }
    }
    return out;
}

}  // namespace phasevel
