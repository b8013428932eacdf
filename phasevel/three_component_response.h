// phasevel/three_component_response.h: what the ring's and the centre's three-component spectra
// hold, on average, in a wavefield of Rayleigh and Love waves from every direction alike, at the
// array's own station places (azimuths and radii of their own).
//
// Physics. Station j stands at p_j = r rho_j (sin th_j, cos th_j) (east, north; th_j its azimuth
// clockwise from north, rho_j its radius over the reference radius r), the centre at 0; x = k r.
// Radial and transverse motion at j: R_j = N_j cos th_j + E_j sin th_j, T_j = -N_j sin th_j +
// E_j cos th_j. A Rayleigh wave travelling towards azimuth phi (unit vector e(phi)) moves the
// ground vertically by A exp(-i k e.p) and horizontally along e(phi) by chi' A exp(-i k e.p)
// (|chi'| = chi, its phase that of the elliptical motion, +-pi/2 for a plane wave); a Love wave
// moves it along the transverse direction of travel only. Averaged over phi (Aki 1957's
// argument; the integrals are those of the Jacobi-Anger expansion exp(-i z cos g) = sum_m (-i)^m
// J_m(z) exp(i m g)), two points a distance d = |p - q| apart in the direction b (of p - q) hold,
// with S the vertical Rayleigh power, P_R = chi^2 S and P_L the horizontal powers of the two
// waves, z = k d, D = b b^T - b' b'^T (b' the direction b turned by 90 degrees):
//     <Z_p Z_q*>  = S J0(z),
//     <h_p h_q^T*> = P_R [J0(z) I - J2(z) D] / 2 + P_L [J0(z) I + J2(z) D] / 2,
//     <Z_p h_q*>  = -i conj(chi') S J1(z) b            (Love waves carry no vertical motion).
// In station terms, e_r(a)^T D e_r(c) = cos(a + c - 2 beta) (beta the azimuth of b), e_r(a)^T
// e_r(c) = cos(a - c), and the transverse directions give the same with the sign of D turned.
// Every quantity of the ring is a sum of these over station pairs. Per unit power (S = 1 for
// the vertical ones, P_R = 1 for the horizontal ones), with X_m = (1/N) sum_j X_j exp(-i m th_j)
// and U_+-1 = (N_c -+ i E_c) / 2 the centre's rotating components:
//     z0 = <|Z0|^2>, z1 = <|Z+-1|^2>   (the same for +1 and -1 at any station places),
//     cz = Re <Zc Z0*>        = mean_j J0(x rho_j),
//     zr: <Z0 R0*>            = -i conj(chi') S zr(x), zr = (1/N^2) sum_jl J1(x d_jl) cos(b_jl -
//     th_l), zu: |<Z+-1 U+-1*>|      = chi S zu(x) / 2,   zu = mean_j J1(x rho_j)  (exact at any
//     places), r0 = <|R0|^2>, t0 = <|T0|^2>, r1 = <|R+-1|^2>, t1 = <|T+-1|^2>, cr = mean_j Re <Rc_j
//     R_j*> = mean_j (J0 - J2)(x rho_j) / 2, ct = mean_j (J0 + J2)(x rho_j) / 2,
// Rc_j, Tc_j being the centre's horizontal motion turned to station j's radial and transverse
// directions. A Love wave gives the Rayleigh wave's horizontal values with R and T exchanged
// (turning every horizontal motion by 90 degrees turns D into -D and radial into transverse):
// its r0 is the Rayleigh t0, its cr the Rayleigh ct, and so on. On a continuous ring of one
// radius these are the closed forms (u = J1' = (J0 - J2)/2, w = J1/x = (J0 + J2)/2):
//     z0 = J0^2, z1 = J1^2, cz = J0, zr = -J0 J1, zu = J1, r0 = J1^2, t0 = 0, r1 = u^2, t1 = w^2,
//     cr = u, ct = w;
// N stations equally spaced add the aliases of orders m +- N (in the horizontal modes +-1 they
// reach down to J_(N-2), for six stations 6 % of r1 at kr 2), uneven azimuths and radii the
// lower orders their places let through. Incoherent noise of power n_z (vertical) and n (each
// horizontal component) at every station adds n_z / N to z0 and z1, n / N to r0, t0, r1, t1,
// 2 n_c to the centre's horizontal power, and nothing to the cross-spectra.
//
// The values are summed over the station pairs (Boost.Math's cyl_bessel_j) and held, with their
// derivatives in x, on a grid of step table_step from 0 to table_end, between whose points they
// are read by cubic Hermite interpolation (Boost.Math's cardinal_cubic_hermite): the solvers of
// three_component_rows.h read them thousands of times per frequency.
#pragma once

#include <array>
#include <vector>

#include <boost/math/interpolators/cubic_hermite.hpp>

namespace phasevel {

constexpr double table_step = 0.01;  // interpolation error of order 1e-9 for radii to 1.5 r
constexpr double table_end = 4.5;    // beyond every band and every search for a root

class three_component_response {
public:
    // The quantities, per unit power, in the order of `values`.
    enum term { z0, z1, cz, zr, zu, r0, t0, r1, t1, cr, ct, term_count };
    using values = std::array<double, term_count>;

    // theta: the circle stations' azimuths in radians, clockwise from north; rho: their radii
    // over the reference radius (all 1 for one circle). At least three stations, places distinct.
    three_component_response(std::vector<double> theta, std::vector<double> rho);

    int stations() const { return n_; }
    // The values at x summed over the station pairs (x >= 0; any x, not only the table's).
    values direct(double x) const;
    // The same read from the table, 0 <= x <= table_end (outside: NaN).
    double at(term t, double x) const;
    // Its derivative in x, from the same table.
    double slope(term t, double x) const;
    // The horizontal value of term t (r0, t0, r1, t1, cr or ct) for a Love wave of unit power.
    static term love(term t);

private:
    // One pair of places a distance d (over r) apart: its weights of J0, J1 and J2 (x d) in
    // each term (the pairs of circle stations, and each circle station with the centre).
    struct pair_terms {
        double d = 0.0;
        values w0{}, w1{}, w2{};
    };
    // The values at x and, when dv is given, their derivatives.
    void sum_pairs(double x, values& v, values* dv) const;

    int n_ = 0;
    std::vector<double> theta_, rho_;
    std::vector<pair_terms> terms_;  // station pairs, and each station with the centre
    values constant_{};              // the diagonal's part (J0(0) = 1, J1(0) = J2(0) = 0)
    using table = boost::math::interpolators::cardinal_cubic_hermite<std::vector<double>>;
    std::vector<table> tables_;
};

}  // namespace phasevel
