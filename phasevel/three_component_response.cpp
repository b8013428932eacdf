// phasevel/three_component_response.cpp: the weights of each station pair in each term, their
// sums, and the table the solvers read.
#include "phasevel/three_component_response.h"

#include "phasevel/math_policy.h"

#include <boost/math/special_functions/bessel.hpp>
#include <cmath>
#include <limits>
#include <utility>

namespace phasevel {

namespace {

double bessel(int m, double z) { return boost::math::cyl_bessel_j(m, z, math_policy()); }

}  // namespace

three_component_response::three_component_response(std::vector<double> theta,
                                                   std::vector<double> rho)
    : n_(static_cast<int>(theta.size())), theta_(std::move(theta)), rho_(std::move(rho)) {
    const double nn = static_cast<double>(n_);
    const double n2 = nn * nn;
    const auto n = static_cast<std::size_t>(n_);

    // The diagonal: J0(0) = 1 in z0, z1 (1/N each) and half of it in r0, t0, r1, t1 (each
    // horizontal component carries half the horizontal power).
    constant_[z0] = 1.0 / nn;
    constant_[z1] = 1.0 / nn;
    for (const term t : {r0, t0, r1, t1}) constant_[t] = 0.5 / nn;

    // Circle pairs j < l, each standing for (j, l) and (l, j): b the azimuth of p_j - p_l.
    for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t l = j + 1; l < n; ++l) {
            const double de = rho_[j] * std::sin(theta_[j]) - rho_[l] * std::sin(theta_[l]);
            const double dn = rho_[j] * std::cos(theta_[j]) - rho_[l] * std::cos(theta_[l]);
            const double b = std::atan2(de, dn);  // 0 for places that coincide: J1, J2 vanish
            const double cd = std::cos(theta_[j] - theta_[l]);
            const double cs = std::cos(theta_[j] + theta_[l] - 2.0 * b);
            pair_terms p;
            p.d = std::hypot(de, dn);
            p.w0[z0] = 2.0 / n2;
            p.w0[z1] = 2.0 * cd / n2;
            // R_j R_l*: cos(th_j - th_l) J0 / 2 - cos(th_j + th_l - 2b) J2 / 2; T: + J2.
            p.w0[r0] = cd / n2;
            p.w2[r0] = -cs / n2;
            p.w0[t0] = cd / n2;
            p.w2[t0] = cs / n2;
            p.w0[r1] = cd * cd / n2;
            p.w2[r1] = -cd * cs / n2;
            p.w0[t1] = cd * cd / n2;
            p.w2[t1] = cd * cs / n2;
            // Z_j R_l*: J1 cos(b - th_l); Z_l R_j*: the direction turned, -J1 cos(b - th_j).
            p.w1[zr] = (std::cos(b - theta_[l]) - std::cos(b - theta_[j])) / n2;
            terms_.push_back(p);
        }
    }
    // The centre with each circle station, d = rho_j.
    for (std::size_t j = 0; j < n; ++j) {
        pair_terms p;
        p.d = rho_[j];
        p.w0[cz] = 1.0 / nn;
        p.w1[zu] = 1.0 / nn;
        p.w0[cr] = 0.5 / nn;
        p.w2[cr] = -0.5 / nn;
        p.w0[ct] = 0.5 / nn;
        p.w2[ct] = 0.5 / nn;
        terms_.push_back(p);
    }

    // The table: one node beyond table_end, so that table_end itself is read between nodes.
    const auto nodes = static_cast<std::size_t>(std::lround(table_end / table_step)) + 2;
    std::vector<std::vector<double>> y(term_count, std::vector<double>(nodes));
    std::vector<std::vector<double>> dy(term_count, std::vector<double>(nodes));
    for (std::size_t i = 0; i < nodes; ++i) {
        values v, dv;
        sum_pairs(static_cast<double>(i) * table_step, v, &dv);
        for (std::size_t t = 0; t < term_count; ++t) {
            y[t][i] = v[t];
            dy[t][i] = dv[t];
        }
    }
    tables_.reserve(term_count);
    for (std::size_t t = 0; t < term_count; ++t)
        tables_.emplace_back(std::move(y[t]), std::move(dy[t]), 0.0, table_step);
}

void three_component_response::sum_pairs(double x, values& v, values* dv) const {
    v = constant_;
    if (dv) dv->fill(0.0);
    for (const pair_terms& p : terms_) {
        const double z = x * p.d;
        const double j0 = bessel(0, z), j1 = bessel(1, z), j2 = bessel(2, z);
        for (std::size_t t = 0; t < term_count; ++t)
            v[t] += p.w0[t] * j0 + p.w1[t] * j1 + p.w2[t] * j2;
        if (!dv) continue;
        // d/dx J_m(x d) = d J_m'(x d): J0' = -J1, J1' = (J0 - J2)/2, J2' = (J1 - J3)/2.
        const double j3 = bessel(3, z);
        const double d0 = -p.d * j1, d1 = p.d * (j0 - j2) / 2.0, d2 = p.d * (j1 - j3) / 2.0;
        for (std::size_t t = 0; t < term_count; ++t)
            (*dv)[t] += p.w0[t] * d0 + p.w1[t] * d1 + p.w2[t] * d2;
    }
}

three_component_response::values three_component_response::direct(double x) const {
    values v;
    sum_pairs(x, v, nullptr);
    return v;
}

double three_component_response::at(term t, double x) const {
    // Written as !(within) so that a NaN x gives NaN.
    if (!(x >= 0.0 && x <= table_end)) return std::numeric_limits<double>::quiet_NaN();
    return tables_[static_cast<std::size_t>(t)](x);
}

double three_component_response::slope(term t, double x) const {
    if (!(x >= 0.0 && x <= table_end)) return std::numeric_limits<double>::quiet_NaN();
    return tables_[static_cast<std::size_t>(t)].prime(x);
}

three_component_response::term three_component_response::love(term t) {
    switch (t) {
    case r0: return t0;
    case t0: return r0;
    case r1: return t1;
    case t1: return r1;
    case cr: return ct;
    case ct: return cr;
    default: return t;
    }
}

}  // namespace phasevel
