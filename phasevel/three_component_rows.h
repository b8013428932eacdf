// phasevel/three_component_rows.h: the estimates of a three-component circular array: Rayleigh
// velocities from the vertical by V, Rayleigh and Love velocities from the horizontals by CCA+R /
// CCA+L, SPAC+R / SPAC+L and SPAC-R / SPAC-L, the H/V power partition of the Rayleigh waves, the
// Rayleigh-to-Love power partition and the horizontal noise-to-signal ratio.
//
// Each is read against the expectations of three_component_response.h (a wavefield of Rayleigh
// waves, vertical power S, horizontal power P_R = chi^2 S, wavenumber k_R, and Love waves, power
// P_L, wavenumber k_L, from every direction alike, plus incoherent noise n_z on each vertical and
// n on each horizontal component), written here with x_R = k_R r, x_L = k_L r and the closed
// forms of a continuous ring (the code uses the array's own values):
//
// V (the vertical ring and the centre): (G_Z0 - G_Z1) / C_Z = (J0^2 - J1^2) / J0 (x_R), read on
//   its branch from kr 0 to the first zero of J0 (2.405), where it falls from 1 to -infinity. Each
//   ring-mode power carries the same n_z / N and C_Z none, so the noise cancels without an
//   estimate.
//
// The horizontal systems (the powers G of the ring's radial and transverse modes 0 and +-1, the
// mean of the orders +1 and -1 for G_R1 and G_T1; C_r, C_t the centre-to-ring cross-spectra; G_H
// the centre's horizontal power):
//   CCA+R, CCA+L (no centre):  G_R0 = P_R J1^2(x_R)              + n/N
//                              G_T0 =              P_L J1^2(x_L) + n/N
//                              G_R1 = P_R u^2(x_R) + P_L w^2(x_L) + n/N
//                              G_T1 = P_R w^2(x_R) + P_L u^2(x_L) + n/N,   noise ignored;
//   SPAC+R, SPAC+L (centre):   C_r = P_R u(x_R) + P_L w(x_L),  C_t = P_R w(x_R) + P_L u(x_L),
//                              G_R1, G_T1 as above, G_H = P_R + P_L + 2 n, n a fifth unknown
//                              (the centre's horizontal noise taken equal to the ring's);
//   SPAC-R, SPAC-L (centre):   C_r, C_t, G_R1 - G_R0 and G_T1 - G_T0, in which n cancels;
// u = J1' = (J0 - J2)/2, w = J1/x = (J0 + J2)/2. "+" reads "the centre's power added, the noise
// solved for", "-" "the ring's order-0 powers subtracted"; the letter of CCA+R and CCA+L names
// the wave; the R and L outputs of one system are one solution. Each system has as many
// equations as unknowns. The powers (and n) enter linearly: for given (x_R, x_L) they are the
// least-squares solution of the system (a QR factorisation by modified Gram-Schmidt), which
// leaves two equations in (x_R, x_L): the residual r(x_R, x_L) must vanish (variable projection,
// G. Golub and V. Pereyra 1973, SIAM J. Numer. Anal. 10, 413-432). Its squared norm is followed
// over a grid of starts (search_step apart over the search square); from each local minimum of
// the grid, Levenberg-Marquardt steps (K. Levenberg 1944, D. Marquardt 1963) on r with Kaufman's
// Jacobian -P (dM/dx) p (L. Kaufman 1975, BIT 15, 49-57; P the projector off the model's columns)
// polish it. A root is a point where |r| falls below root_tol of the data, with P_R > 0 and P_L >
// 0. Each system has besides the wavefield's root a spurious one at larger kr (the powers there
// often, not always, negative): the rule is the root of smallest x_R + x_L. No root: not formed.
// At first order in kr the horizontal records alone cannot tell strong Rayleigh waves from short
// ones: u and w are both 1/2 less terms in x^2, so G_R1 and G_T1 both read (P_R + P_L) / 4 and
// C_r and C_t both (P_R + P_L) / 2, while G_R0 = P_R x_R^2 / 4 and G_T0 = P_L x_L^2 / 4 give
// only the products; kr itself shows in the terms of order x^2. The systems are usable from kr
// about 1 (SPAC+, which has G_H, from 0.8 to 0.9: see the bands below).
//
// H/V power partition (the ring, all three components, no centre): chi^2 = |<Z0 R0*>|^2 /
//   (G_Z0 G_Z1), velocity-free since |<Z0 R0*>|^2 = chi^2 S^2 J0^2 J1^2 and G_Z0 G_Z1 = S^2 J0^2
//   J1^2 (at the array's own places the ratio carries a factor K(x_R) = zr^2 / (z0 z1), within
//   1e-3 of 1 up to kr 2 for six equally spaced stations, 0.70 at kr 0.3 for five uneven ones:
//   hv_factor). The vertical noise biases it low:
//   chi^2 / [(1 + eps_z / (N J0^2)) (1 + eps_z / (N J1^2))], eps_z = n_z / S.
//
// Rayleigh-to-Love power partition (all three components, the centre): the coherence of the
//   ring's vertical orders +-1 with the centre's rotating components U_+-1 = (N_c -+ i E_c) / 2,
//   2 (|<Z+1 U+1*>|^2 + |<Z-1 U-1*>|^2) = chi^2 S^2 zu^2 = alpha S zu^2 (P_R + P_L),
//   alpha = P_R / (P_R + P_L), zu = J1 (the mean of J1(x rho_j): exact at any station places),
//   with both powers freed of noise: S = C_Z / cz(x_R) (x_R from V), P_R + P_L = G_H - 2 n (n from
//   SPAC+). Written as P_R / P_L = alpha / (1 - alpha).
//
// Horizontal noise-to-signal ratio: eps_H = 2 n / (P_R + P_L) from the SPAC+ solution.
#pragma once

#include <array>
#include <complex>
#include <limits>
#include <string_view>

#include "phasevel/three_component_response.h"

namespace phasevel {

// ----- V -------------------------------------------------------------------------------------

constexpr double v_low = 1e-4;         // the smallest kr read (as the vertical methods)
constexpr double v_scan_step = 0.005;  // the step that follows the model to its first turn

// The V ratio (G_Z0 - G_Z1) / C_Z; NaN when C_Z is not positive or a part is not finite.
double v_ratio(double g_z0, double g_z1, double c_z);

class v_branch {
public:
    // The branch of V for the array whose response is `resp` (kept by reference): from v_low to
    // the model's first turn, or to the first zero of cz (where the model falls to -infinity).
    explicit v_branch(const three_component_response& resp);
    // (z0 - z1) / cz at x.
    double model(double x) const;
    double low() const { return lo_; }
    double high() const { return hi_; }
    // The kr on the branch where the model equals `ratio` (TOMS 748); NaN when there is none.
    double kr_of(double ratio) const;

private:
    const three_component_response& resp_;
    double lo_ = v_low, hi_ = 0.0, model_lo_ = 0.0, model_hi_ = 0.0;
};

// ----- The horizontal systems ----------------------------------------------------------------

enum class horizontal_system { cca, spac_plus, spac_minus };

constexpr double search_low = 0.02;  // the search square of (x_R, x_L): kr from here ...
constexpr double search_high = 4.0;  // ... to here, beyond every band
constexpr double search_step = 0.1;  // the grid of starts: 40 x 40 points
constexpr int max_starts = 16;       // local minima of the grid polished, the lowest first
constexpr int max_lm_steps = 200;    // Levenberg-Marquardt steps from one start
constexpr double root_tol = 1e-9;    // |r| / |g| below this: a root (the table's own accuracy)

// The window-averaged (or summed) horizontal quantities: ring-mode powers, centre-to-ring
// cross-spectra (mean over the stations of Re <Rc_j R_j*>, Re <Tc_j T_j*>), the centre's power.
struct horizontal_powers {
    double r0 = 0.0, t0 = 0.0, r1 = 0.0, t1 = 0.0, cr = 0.0, ct = 0.0, gh = 0.0;
};

struct horizontal_fit {
    bool formed = false;
    double xr = 0.0, xl = 0.0;  // k_R r, k_L r
    double pr = 0.0, pl = 0.0;  // P_R, P_L on the scale of the data
    double n = 0.0;             // the noise of one horizontal component (SPAC+ only, else 0)
};

// The solution of system s from g: the root of smallest x_R + x_L found from the grid of starts.
horizontal_fit solve_horizontal(horizontal_system s, const three_component_response& resp,
                                const horizontal_powers& g);
// The root reached from `from` (a solution of data close to g, as a jackknife replicate's full
// solution) by the polishing steps alone; the grid search of solve_horizontal when that is not a
// root with positive powers.
horizontal_fit refine_horizontal(horizontal_system s, const three_component_response& resp,
                                 const horizontal_powers& g, const horizontal_fit& from);

// ----- The partitions and the horizontal noise -----------------------------------------------

// chi^2 = |z0r0|^2 / (g_z0 g_z1) (z0r0 = <Z0 R0*>); NaN when a power is not positive.
double hv_partition(std::complex<double> z0r0, double g_z0, double g_z1);
// K(x) = zr^2 / (z0 z1): what the array's own places make of chi^2 at x_R (1 on a continuous ring).
double hv_factor(const three_component_response& resp, double x);

// alpha = 2 (|zu_plus|^2 + |zu_minus|^2) / (S zu(x_r)^2 (g_h - 2 n)), S = c_z / cz(x_r);
// zu_plus = <Z+1 U+1*>, zu_minus = <Z-1 U-1*>. NaN when S or g_h - 2 n is not positive.
double rayleigh_share(const three_component_response& resp, std::complex<double> zu_plus,
                      std::complex<double> zu_minus, double c_z, double x_r, double g_h, double n);
// P_R / P_L = alpha / (1 - alpha) for 0 <= alpha < 1, else NaN.
double rayleigh_to_love(double alpha);

// eps_H = 2 n / (P_R + P_L) of a formed SPAC+ solution, else NaN.
double horizontal_nsr(const horizontal_fit& f);

// ----- Where each estimate can be trusted ----------------------------------------------------

// One row of the bands table: the method's name (of its output file), whether it needs the
// centre, the components it reads, and the bands of x_R = k_R r and x_L = k_L r where it recovers
// a planted wavefield (the simulations of tests/three_component_test.py: a centre and six
// equally spaced stations, and a centre and five at uneven azimuths and radii, 20 minutes each,
// eps_z = eps_h = 0.05, eight seeds). A row is trusted where both lie in their bands: the
// Rayleigh and the Love row of one system are one solution. No bound: 0 and
// std::numeric_limits<double>::infinity(). Fewer stations end the bands sooner (the aliases of
// the ring modes grow with kr / N); these were measured with five and six.
struct three_component_band {
    std::string_view name;
    bool needs_centre;
    std::string_view components;  // "Z", "NE" or "ZNE": the components read
    double xr_low, xr_high;
    double xl_low, xl_high;
};

constexpr double open_end = std::numeric_limits<double>::infinity();

// Why each band ends where it does:
//   v       below 0.7 (J0^2 - J1^2) / J0 moves too little with kr beside the scatter; above 2.2
//           J0, in the denominator, nears its zero at 2.405, where the branch ends;
//   cca*    below about 1.4 (x_R) and 1.2 (x_L) the first-order ambiguity of the horizontals
//           (G_R1 and G_T1 the same function of the powers and kr, up to a constant); above
//           2.0 the second root, with positive powers, comes within the scatter of the first;
//   spacp*  C_r, C_t and G_H hold the powers outright, so the ambiguity lifts from about 0.9
//           (0.8); the second root has negative powers and is passed over, so the band runs on
//           until the ring modes +-1 lose their power (u = J1' has its zero at 1.84, J1 at 3.83):
//           3.0 with five or six stations;
//   spacm*  the differences G_R1 - G_R0, G_T1 - G_T0 are of order kr^2 beside C_r, C_t: from
//           1.3 (1.1), to 3.0 as SPAC+;
//   hvpart  below 0.5 the signal of G_Z1 = S J1^2 + n_z / N shrinks towards the noise (the bias
//           factor 1 / ((1 + eps_z / (N J0^2)) (1 + eps_z / (N J1^2))) is 0.87 at kr 0.5 and 0.72
//           at 0.3 for eps_z 0.05 and six stations, and its scatter grows alike); above 2.0 J0^2
//           in G_Z0 nears its zero;
//   rlpart  the rotating coherence holds J1^2(x_R): from 0.9 it stands above the scatter; to 2.0
//           with V's kr; needs the SPAC+ noise (its x_L band);
//   nsrh    the SPAC+ noise: from 0.5 (below it SPAC+ finds no root in some seeds) to 1.4, above
//           which what the wavefield's uneven directions within the averaging leave in the modes
//           +-1 outweighs n / N (errors over 15 %).
constexpr std::array<three_component_band, 10> three_component_bands = {{
    {"v", true, "Z", 0.7, 2.2, 0.0, open_end},
    {"ccar", false, "NE", 1.4, 2.0, 1.2, 1.8},
    {"ccal", false, "NE", 1.4, 2.0, 1.2, 1.8},
    {"spacpr", true, "NE", 0.9, 3.0, 0.8, 3.0},
    {"spacpl", true, "NE", 0.9, 3.0, 0.8, 3.0},
    {"spacmr", true, "NE", 1.3, 3.0, 1.1, 3.0},
    {"spacml", true, "NE", 1.3, 3.0, 1.1, 3.0},
    {"hvpart", false, "ZNE", 0.5, 2.0, 0.0, open_end},
    {"rlpart", true, "ZNE", 0.9, 2.0, 0.8, 3.0},
    {"nsrh", true, "NE", 0.5, 1.4, 0.0, open_end},
}};

}  // namespace phasevel
