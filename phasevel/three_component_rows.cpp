// phasevel/three_component_rows.cpp: V's branch, the horizontal systems' search and polish, the
// partitions.
#include "phasevel/three_component_rows.h"

#include "phasevel/math_policy.h"

#include <algorithm>
#include <array>
#include <boost/math/tools/minima.hpp>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace phasevel {

namespace {

using tcr = three_component_response;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

constexpr int root_bits = 52;        // a bracketed root to the last bit or so
constexpr int max_root_steps = 200;  // far more than TOMS 748 takes at that tolerance
constexpr double lm_start = 1e-3;    // Levenberg-Marquardt damping at the first step
constexpr double lm_down = 0.3;      // ... after a step that lowers |r|
constexpr double lm_up = 4.0;        // ... after one that does not
constexpr double lm_max = 1e8;       // ... beyond this the start is given up
constexpr double same_root = 1e-6;   // roots closer than this in kr are one
constexpr double stop_phi = 1e-26;   // |r|^2 (data scaled to sum 1): 1e-13, far below root_tol

}  // namespace

// ----- V -------------------------------------------------------------------------------------

double v_ratio(double g_z0, double g_z1, double c_z) {
    // Written as !(>) so that a NaN C_Z gives NaN.
    if (!(c_z > 0.0)) return nan;
    return (g_z0 - g_z1) / c_z;
}

v_branch::v_branch(const three_component_response& resp) : resp_(resp) {
    // Follow the model from v_low while it falls and cz stays positive.
    double xp = lo_;
    double x = lo_ + v_scan_step;
    double fx = model(x);
    hi_ = table_end;
    while (x < table_end) {
        const double xn = std::min(x + v_scan_step, table_end);
        if (!(resp_.at(tcr::cz, xn) > 0.0)) {
            // The pole: cz's zero between x and xn. The branch ends just short of it, where the
            // model has fallen past any ratio that the data can give.
            std::uintmax_t steps = max_root_steps;
            const auto r = boost::math::tools::toms748_solve(
                [&](double t) { return resp_.at(tcr::cz, t); }, x, xn,
                boost::math::tools::eps_tolerance<double>(root_bits), steps, math_policy());
            hi_ = r.first;
            break;
        }
        const double fn = model(xn);
        if (!(fn < fx)) {
            std::uintmax_t steps = max_root_steps;
            const auto r = boost::math::tools::brent_find_minima([&](double t) { return model(t); },
                                                                 xp, xn, root_bits / 2, steps);
            hi_ = r.first;
            break;
        }
        xp = x;
        x = xn;
        fx = fn;
    }
    model_lo_ = model(lo_);
    model_hi_ = model(hi_);
}

double v_branch::model(double x) const {
    return (resp_.at(tcr::z0, x) - resp_.at(tcr::z1, x)) / resp_.at(tcr::cz, x);
}

double v_branch::kr_of(double ratio) const {
    const double a = ratio - model_lo_;
    const double b = ratio - model_hi_;
    // Written so that a NaN ratio has no kr: it must lie between the ends' values.
    if (!(a * b <= 0.0)) return nan;
    if (a == 0.0) return lo_;
    if (b == 0.0) return hi_;
    std::uintmax_t steps = max_root_steps;
    const auto r = boost::math::tools::toms748_solve(
        [&](double x) { return ratio - model(x); }, lo_, hi_, a, b,
        boost::math::tools::eps_tolerance<double>(root_bits), steps, math_policy());
    return r.first + (r.second - r.first) / 2.0;
}

// ----- The horizontal systems ----------------------------------------------------------------

namespace {

constexpr int max_rows = 5;
constexpr int max_cols = 3;

// One equation of a system: the data value, and the Rayleigh terms whose difference (plus, minus)
// is its coefficient (minus = term_count for none), and the coefficient of n.
struct row {
    double g;
    tcr::term plus, minus;
    double noise;
};

// The equations of a system, and how many linear unknowns it has.
struct system_rows {
    std::array<row, max_rows> rows;
    int m = 0, q = 0;
};

system_rows rows_of(horizontal_system s, const tcr& resp, const horizontal_powers& g) {
    const double nn = 1.0 / static_cast<double>(resp.stations());
    constexpr tcr::term none = tcr::term_count;
    system_rows sr;
    switch (s) {
    case horizontal_system::cca:
        sr.rows = {row{g.r0, tcr::r0, none, 0.0}, row{g.t0, tcr::t0, none, 0.0},
                   row{g.r1, tcr::r1, none, 0.0}, row{g.t1, tcr::t1, none, 0.0}};
        sr.m = 4;
        sr.q = 2;
        break;
    case horizontal_system::spac_plus:
        sr.rows = {row{g.cr, tcr::cr, none, 0.0}, row{g.ct, tcr::ct, none, 0.0},
                   row{g.r1, tcr::r1, none, nn}, row{g.t1, tcr::t1, none, nn},
                   row{g.gh, none, none, 2.0}};
        sr.m = 5;
        sr.q = 3;
        break;
    case horizontal_system::spac_minus:
        sr.rows = {row{g.cr, tcr::cr, none, 0.0}, row{g.ct, tcr::ct, none, 0.0},
                   row{g.r1 - g.r0, tcr::r1, tcr::r0, 0.0},
                   row{g.t1 - g.t0, tcr::t1, tcr::t0, 0.0}};
        sr.m = 4;
        sr.q = 2;
        break;
    }
    return sr;
}

// The coefficient of a wave of unit power in row w at x: the Rayleigh terms, or for Love the
// terms with radial and transverse exchanged; the centre's power (no term) is 1 for both.
double coefficient(const tcr& resp, const row& w, bool love, double x, bool derivative) {
    constexpr tcr::term none = tcr::term_count;
    if (w.plus == none) return derivative ? 0.0 : 1.0;
    const auto value = [&](tcr::term t) {
        const tcr::term u = love ? tcr::love(t) : t;
        return derivative ? resp.slope(u, x) : resp.at(u, x);
    };
    return value(w.plus) - (w.minus == none ? 0.0 : value(w.minus));
}

// The variable projection at (x_R, x_L): the powers p, the residual r = g - M p (data over
// `scale`), its squared norm, and Kaufman's Jacobian of r.
struct projection {
    std::array<double, max_cols> p{};
    std::array<double, max_rows> r{};
    double phi = nan;
    std::array<std::array<double, 2>, max_rows> jac{};
};

// One wave's column of the model at its kr: the coefficients of the rows and their slopes.
struct column {
    std::array<double, max_rows> a{}, da{};
};

column column_at(const system_rows& sr, const tcr& resp, bool love, double x) {
    column c;
    for (std::size_t i = 0; i < static_cast<std::size_t>(sr.m); ++i) {
        c.a[i] = coefficient(resp, sr.rows[i], love, x, false);
        c.da[i] = coefficient(resp, sr.rows[i], love, x, true);
    }
    return c;
}

projection project(const system_rows& sr, double scale, const column& cr, const column& cl) {
    projection pr;
    const auto m = static_cast<std::size_t>(sr.m);
    const auto q = static_cast<std::size_t>(sr.q);
    // The model's columns: Rayleigh, Love, noise.
    std::array<std::array<double, max_rows>, max_cols> a{}, da{};
    std::array<double, max_rows> g{};
    a[0] = cr.a;
    a[1] = cl.a;
    da[0] = cr.da;
    da[1] = cl.da;
    for (std::size_t i = 0; i < m; ++i) {
        a[2][i] = sr.rows[i].noise;
        g[i] = sr.rows[i].g / scale;
    }
    // Modified Gram-Schmidt: a = Q R, the columns of Q orthonormal.
    std::array<std::array<double, max_rows>, max_cols> qc = a;
    std::array<std::array<double, max_cols>, max_cols> rr{};
    for (std::size_t k = 0; k < q; ++k) {
        for (std::size_t l = 0; l < k; ++l) {
            double dot = 0.0;
            for (std::size_t i = 0; i < m; ++i) dot += qc[l][i] * qc[k][i];
            rr[l][k] = dot;
            for (std::size_t i = 0; i < m; ++i) qc[k][i] -= dot * qc[l][i];
        }
        double norm = 0.0;
        for (std::size_t i = 0; i < m; ++i) norm += qc[k][i] * qc[k][i];
        norm = std::sqrt(norm);
        // Written as !(>) so that NaN columns (x outside the table) leave phi NaN.
        if (!(norm > 0.0)) return pr;
        rr[k][k] = norm;
        for (std::size_t i = 0; i < m; ++i) qc[k][i] /= norm;
    }
    // The residual off the columns: r = (I - Q Q^T) v, for v = g and for Kaufman's columns.
    const auto off = [&](const std::array<double, max_rows>& v) {
        std::array<double, max_rows> o = v;
        for (std::size_t k = 0; k < q; ++k) {
            double dot = 0.0;
            for (std::size_t i = 0; i < m; ++i) dot += qc[k][i] * o[i];
            for (std::size_t i = 0; i < m; ++i) o[i] -= dot * qc[k][i];
        }
        return o;
    };
    // p = R^-1 Q^T g.
    std::array<double, max_cols> qg{};
    for (std::size_t k = 0; k < q; ++k)
        for (std::size_t i = 0; i < m; ++i) qg[k] += qc[k][i] * g[i];
    for (std::size_t k = q; k-- > 0;) {
        double s = qg[k];
        for (std::size_t l = k + 1; l < q; ++l) s -= rr[k][l] * pr.p[l];
        pr.p[k] = s / rr[k][k];
    }
    pr.r = off(g);
    pr.phi = 0.0;
    for (std::size_t i = 0; i < m; ++i) pr.phi += pr.r[i] * pr.r[i];
    // Kaufman: dr/dx_k = -(I - Q Q^T) (dM/dx_k) p; x_R moves column 0 alone, x_L column 1.
    for (std::size_t k = 0; k < 2; ++k) {
        std::array<double, max_rows> v{};
        for (std::size_t i = 0; i < m; ++i) v[i] = da[k][i] * pr.p[k];
        const std::array<double, max_rows> o = off(v);
        for (std::size_t i = 0; i < m; ++i) pr.jac[i][k] = -o[i];
    }
    return pr;
}

// Levenberg-Marquardt from (xr, xl) within the search square. Returns the last point and its
// projection.
struct polished {
    double xr, xl;
    projection pr;
};

polished polish(const system_rows& sr, const tcr& resp, double scale, double xr, double xl) {
    const auto m = static_cast<std::size_t>(sr.m);
    projection pr =
        project(sr, scale, column_at(sr, resp, false, xr), column_at(sr, resp, true, xl));
    double lambda = lm_start;
    for (int step = 0; step < max_lm_steps && pr.phi > stop_phi; ++step) {
        // (J^T J + lambda diag(J^T J)) d = -J^T r, a 2 x 2 system.
        double a11 = 0.0, a12 = 0.0, a22 = 0.0, b1 = 0.0, b2 = 0.0;
        for (std::size_t i = 0; i < m; ++i) {
            a11 += pr.jac[i][0] * pr.jac[i][0];
            a12 += pr.jac[i][0] * pr.jac[i][1];
            a22 += pr.jac[i][1] * pr.jac[i][1];
            b1 -= pr.jac[i][0] * pr.r[i];
            b2 -= pr.jac[i][1] * pr.r[i];
        }
        bool moved = false;
        while (lambda < lm_max) {
            const double d11 = a11 * (1.0 + lambda), d22 = a22 * (1.0 + lambda);
            const double det = d11 * d22 - a12 * a12;
            const double dxr = (b1 * d22 - b2 * a12) / det;
            const double dxl = (d11 * b2 - a12 * b1) / det;
            const double nxr = std::clamp(xr + dxr, search_low, search_high);
            const double nxl = std::clamp(xl + dxl, search_low, search_high);
            const projection np =
                project(sr, scale, column_at(sr, resp, false, nxr), column_at(sr, resp, true, nxl));
            if (np.phi < pr.phi) {
                const bool tiny = std::fabs(nxr - xr) + std::fabs(nxl - xl) <
                                  std::numeric_limits<double>::epsilon() * (xr + xl);
                xr = nxr;
                xl = nxl;
                pr = np;
                lambda *= lm_down;
                moved = !tiny;
                break;
            }
            lambda *= lm_up;
        }
        if (!moved) break;
    }
    return {xr, xl, pr};
}

double data_scale(const system_rows& sr) {
    double s = 0.0;
    for (int i = 0; i < sr.m; ++i) s += std::fabs(sr.rows[static_cast<std::size_t>(i)].g);
    return s;
}

// Whether a polished point is a root of the system with positive wave powers; its fit if so.
bool as_root(const system_rows& sr, double scale, const polished& pl, horizontal_fit& fit) {
    double gg = 0.0;
    for (int i = 0; i < sr.m; ++i) {
        const double g = sr.rows[static_cast<std::size_t>(i)].g / scale;
        gg += g * g;
    }
    // Written as !(<=) so that a NaN residual is no root.
    if (!(pl.pr.phi <= root_tol * root_tol * gg)) return false;
    if (!(pl.pr.p[0] > 0.0 && pl.pr.p[1] > 0.0)) return false;
    fit.formed = true;
    fit.xr = pl.xr;
    fit.xl = pl.xl;
    fit.pr = pl.pr.p[0] * scale;
    fit.pl = pl.pr.p[1] * scale;
    fit.n = sr.q > 2 ? pl.pr.p[2] * scale : 0.0;
    return true;
}

}  // namespace

horizontal_fit solve_horizontal(horizontal_system s, const three_component_response& resp,
                                const horizontal_powers& g) {
    horizontal_fit best;
    const system_rows sr = rows_of(s, resp, g);
    const double scale = data_scale(sr);
    if (!(scale > 0.0) || !std::isfinite(scale)) return best;

    // The grid of starts: |r|^2 at every point, then its local minima, the lowest first.
    constexpr int nodes = static_cast<int>((search_high - search_low) / search_step) + 1;
    const auto at = [](int i) { return search_low + search_step * static_cast<double>(i); };
    std::vector<double> phi(static_cast<std::size_t>(nodes * nodes));
    const auto cell = [&](int i, int j) -> double& {
        return phi[static_cast<std::size_t>(i * nodes + j)];
    };
    // Each wave's column read once per node of its axis.
    std::vector<column> ray, love;
    for (int i = 0; i < nodes; ++i) {
        ray.push_back(column_at(sr, resp, false, at(i)));
        love.push_back(column_at(sr, resp, true, at(i)));
    }
    for (int i = 0; i < nodes; ++i)
        for (int j = 0; j < nodes; ++j)
            cell(i, j) = project(sr, scale, ray[static_cast<std::size_t>(i)],
                                 love[static_cast<std::size_t>(j)])
                             .phi;
    std::vector<std::pair<double, int>> starts;
    for (int i = 0; i < nodes; ++i) {
        for (int j = 0; j < nodes; ++j) {
            const double v = cell(i, j);
            if (!std::isfinite(v)) continue;
            bool lowest = true;
            for (int di = -1; di <= 1 && lowest; ++di) {
                for (int dj = -1; dj <= 1; ++dj) {
                    const int a = i + di, b = j + dj;
                    if ((di == 0 && dj == 0) || a < 0 || b < 0 || a >= nodes || b >= nodes)
                        continue;
                    // A neighbour lower, or as low and earlier: one start per flat bottom.
                    if (cell(a, b) < v || (cell(a, b) == v && a * nodes + b < i * nodes + j)) {
                        lowest = false;
                        break;
                    }
                }
            }
            if (lowest) starts.emplace_back(v, i * nodes + j);
        }
    }
    std::sort(starts.begin(), starts.end());
    if (starts.size() > static_cast<std::size_t>(max_starts)) starts.resize(max_starts);

    // Polish each; keep the root of smallest x_R + x_L.
    for (const auto& st : starts) {
        const polished pl = polish(sr, resp, scale, at(st.second / nodes), at(st.second % nodes));
        horizontal_fit f;
        if (!as_root(sr, scale, pl, f)) continue;
        if (!best.formed || f.xr + f.xl < best.xr + best.xl - same_root) best = f;
    }
    return best;
}

horizontal_fit refine_horizontal(horizontal_system s, const three_component_response& resp,
                                 const horizontal_powers& g, const horizontal_fit& from) {
    if (from.formed) {
        const system_rows sr = rows_of(s, resp, g);
        const double scale = data_scale(sr);
        if (scale > 0.0 && std::isfinite(scale)) {
            horizontal_fit f;
            if (as_root(sr, scale, polish(sr, resp, scale, from.xr, from.xl), f)) return f;
        }
    }
    return solve_horizontal(s, resp, g);
}

// ----- The partitions and the horizontal noise -----------------------------------------------

double hv_partition(std::complex<double> z0r0, double g_z0, double g_z1) {
    if (!(g_z0 > 0.0 && g_z1 > 0.0)) return nan;
    return std::norm(z0r0) / (g_z0 * g_z1);
}

double hv_factor(const three_component_response& resp, double x) {
    const double zr = resp.at(tcr::zr, x);
    return zr * zr / (resp.at(tcr::z0, x) * resp.at(tcr::z1, x));
}

double rayleigh_share(const three_component_response& resp, std::complex<double> zu_plus,
                      std::complex<double> zu_minus, double c_z, double x_r, double g_h, double n) {
    const double s = c_z / resp.at(tcr::cz, x_r);
    const double h = g_h - 2.0 * n;
    if (!(s > 0.0 && h > 0.0)) return nan;
    const double zu = resp.at(tcr::zu, x_r);
    return 2.0 * (std::norm(zu_plus) + std::norm(zu_minus)) / (s * zu * zu * h);
}

double rayleigh_to_love(double alpha) {
    if (!(alpha >= 0.0 && alpha < 1.0)) return nan;
    return alpha / (1.0 - alpha);
}

double horizontal_nsr(const horizontal_fit& f) {
    if (!f.formed || !(f.pr + f.pl > 0.0)) return nan;
    return 2.0 * f.n / (f.pr + f.pl);
}

}  // namespace phasevel
