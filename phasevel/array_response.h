// phasevel/array_response.h: what the circle's spectra hold, on average, for a wavefield of plane
// waves that come from every direction alike, at the array's own station places.
//
// Physics (K. Aki 1957, Space and time spectra of stationary stochastic waves, with special
// reference to microtremors, Bull. Earthquake Res. Inst. Univ. Tokyo 35, 415-456): in a wavefield
// of plane waves of wavenumber k and power P whose directions are spread evenly over the circle,
// the cross-spectrum of the vertical motion at two points a distance d apart is P * J0(k d).
// Station j stands at its own place r_j (sin th_j, cos th_j) (east, north; r_j its distance from
// the centre, th_j its azimuth clockwise from north), so that stations j and l stand d_jl =
// |p_j - p_l| = sqrt(r_j^2 + r_l^2 - 2 r_j r_l cos(th_j - th_l)) apart. With r the reference
// radius (array_file.h: the mean of the r_j), x = k r and dl_jl = d_jl / r, the circle's
// cross-spectral matrix is P * C(x), C_jl(x) = J0(x dl_jl): a function of x alone for a given
// array, though with unequal radii not the same function as on a circle. The azimuthal averages
// Z0 = (1/N) sum_j Z_j and Z1 = (1/N) sum_j Z_j exp(-i th_j) of the N circle spectra then have
// the powers P * s0(x) and P * s1(x):
//     s0(x) = (1/N^2) sum_jl C_jl(x),     s1(x) = (1/N^2) sum_jl cos(th_j - th_l) C_jl(x),
// and the part of the circle spectra outside the azimuthal modes 0 and +-1 (the projection Q onto
// the complement of the vectors 1, cos th_j, sin th_j) has the power P * q(x), q(x) = sum_jl Q_jl
// C_jl(x). The mean coherence of the centre with the circle stations is
//     spac(x) = (1/N) sum_j J0(x r_j / r),
// each station at its own distance. Graf's addition theorem, J0(k |p_j - p_l|) = sum_m
// J_m(k r_j) J_m(k r_l) exp(i m (th_j - th_l)), turns these into sums over the azimuthal orders
// m. On one radius, s0 = sum_m |a_m|^2 J_m^2, s1 = sum_m |a_(m-1)|^2 J_m^2 with a_m = (1/N)
// sum_j exp(i m th_j); for N stations equally spaced a_m is 1 where N divides m and 0 elsewhere:
// s0 = J0^2 + 2 J_N^2 + ..., s1 = J1^2 + J_(N-1)^2 + J_(N+1)^2 + ..., q = N (1 - J0^2 - 2 J1^2)
// less the same aliases (terms J_(m+-N), which grow with x / N); uneven azimuths add the lower
// orders that their a_m let through (J1^2 into s0, J0^2 into s1), and unequal radii weight each
// station's orders by its own J_m(k r_j). The curves are read against these expectations, so the
// aliases of the array's own places are accounted for when the wavefield is spread over all
// directions.
//
// Incoherent noise of power n at every circle station adds n I to the matrix: n / N to the powers
// of Z0 and Z1 and n (N - 3) to the power outside the modes 0 and +-1 (trace Q = N - 3).
//
// The stations off the circle (array_file.h) take no part: the response is the circle's.
#pragma once

#include <vector>

#include "phasevel/array_file.h"

namespace phasevel {

class array_response {
public:
    // The response of the circle stations of `a` (N >= 3 of them, at distinct places; the
    // azimuths th_j and distances r_j of a.stations, in the order of a.circle).
    explicit array_response(const array_layout& a);

    int stations() const { return n_; }
    // The reference radius r (metres): x = k r.
    double radius() const { return r_; }
    // The azimuths th_j of the circle stations in radians, in the order of a.circle.
    const std::vector<double>& azimuths() const { return theta_; }
    // Their distances r_j from the centre in metres, in the same order.
    const std::vector<double>& radii() const { return radii_; }
    // An orthonormal basis of the span of 1, cos th_j, sin th_j (the modes 0 and +-1): column m
    // (m = 0, 1, 2) at basis()[3 * j + m].
    const std::vector<double>& basis() const { return u_; }

    // The mean coherence of the centre with the circle stations, (1/N) sum_j J0(x r_j / r): J0(x)
    // itself on one radius.
    double spac(double x) const;
    double s0(double x) const;
    double s1(double x) const;
    // q(x); 0 for N = 3, which has no station places outside the three modes.
    double q(double x) const;
    // All three at once, each J0(x dl) taken once (the same values as one by one).
    struct powers {
        double s0, s1, q;
    };
    powers all(double x) const;

private:
    struct pair {
        double dl;  // d_jl / r
        double w0;  // weight of J0(x dl) in s0
        double w1;  // ... in s1
        double wq;  // ... in q
    };
    int n_ = 0;
    double r_ = 0.0;
    std::vector<double> theta_;
    std::vector<double> radii_;
    std::vector<double> rho_;  // r_j / r
    std::vector<double> u_;
    std::vector<pair> pairs_;                // j < l, each counted twice in its weights
    double d0_ = 0.0, d1_ = 0.0, dq_ = 0.0;  // the diagonal's part (J0(0) = 1) of s0, s1, q
};

}  // namespace phasevel
