// phasevel/methods.h: the five estimates of the Rayleigh-wave phase velocity of a circular array
// from the vertical motion, each a ratio of averaged cross-spectra that depends on kr alone.
//
// Physics. A plane wave of wavenumber k = 2 pi f / c from azimuth phi gives, on a circle of radius
// r, motion whose m-th azimuthal Fourier coefficient is a i^m J_m(kr) exp(-i m phi)
// (Jacobi-Anger expansion): its power a^2 J_m(kr)^2 does not depend on phi. Over many windows
// and a wavefield spread over all directions, with signal power P at every station, incoherent
// noise of power n at each circle station and n_c at the centre, Zc the centre's spectrum, Z0
// and Z1 the azimuthal averages of quantities.h, and G the averages over the windows:
//     G_cc = P + n_c,   Re G_cZ0 = P J0(kr),   G_Z0Z0 = P J0^2 + n/N,   G_Z1Z1 = P J1^2 + n/N,
//     mean power of the circle stations = P + n,
// where J0^2 and J1^2 stand for s0(kr) and s1(kr) of array_response.h (the same up to the
// aliases of the array's azimuths). The methods, each the ratio as its users define it:
//   SPAC (K. Aki 1957, Bull. Earthquake Res. Inst. 35, 415-456): the mean over the circle of the
//        centre-to-station coherences, rho = (1/N) sum_j Re[G_cj / sqrt(G_cc G_jj)] = J0(kr),
//        read on kr in (0, 3.8317) (J0 falling to its first minimum);
//   CCA  (centreless circular array): G_Z0Z0 / G_Z1Z1 = J0^2 / J1^2, read on kr in (0, 2.4048)
//        (to the first zero of J0); needs no centre;
//   H0:  G_Z0Z0 / G_cc = J0^2 on kr in (0, 2.4048);   H1: G_Z1Z1 / G_cc = J1^2 on kr in
//        (0, 1.8412) (J1^2 rising to its first maximum);
//   ncCCA (noise-compensated CCA): (G_Z0Z0 - n^/N) / (G_Z1Z1 - n^/N) = J0^2 / J1^2, with the noise
//        power n^ estimated from the records (noise.h); on the branch of CCA.
// Incoherent noise (epsilon = n / P, the centre as noisy as the circle) biases the uncompensated
// ratios: rho = J0 / (1 + eps), H0 = (J0^2 + eps/N) / (1 + eps), H1 = (J1^2 + eps/N) / (1 + eps),
// CCA = (J0^2 + eps/N) / (J1^2 + eps/N): each method is written as it is defined, with the bias
// that its users know and read its curve by; ncCCA is the one that removes it. The branch of each
// ratio, and its reading, are in inversion.h.
#pragma once

#include <array>
#include <string_view>

#include "phasevel/quantities.h"

namespace phasevel {

// The methods; their names and usable bands are in the table of bands.h, in this order.
enum class method { spac, cca, nccca, h0, h1 };
constexpr int method_count = 5;

// The name on the command line and of the output file (name + ".txt"), from the table of the
// methods (bands.h).
std::string_view method_name(method m);
// Whether the method needs the centre station; whether it needs the noise estimate (which needs
// at least four circle stations, noise.h).
bool needs_centre(method m);
bool needs_noise(method m);

// The ratio of method m from the quantities g of quantities.h (sums or means over windows: every
// ratio is the same for both). nhat: the noise power at the circle stations on the scale of g
// (used by ncCCA only). A ratio whose parts are not finite, or whose denominator is not positive,
// is NaN.
double ratio_of(method m, const quantity_layout& L, const array_layout& a, const double* g,
                double nhat = 0.0);

}  // namespace phasevel
