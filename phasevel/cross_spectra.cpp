// phasevel/cross_spectra.cpp: the quantities at every bin.
#include "phasevel/cross_spectra.h"

#include <cmath>

namespace phasevel {

void bin_quantities(const quantity_layout& L, const array_layout& a, const array_response& resp,
                    const std::vector<const double*>& spectra, int n, int k0, int k1, double* out) {
    const int nc = L.ncircle;
    const auto unc = static_cast<std::size_t>(nc);
    const double inv_n = 1.0 / static_cast<double>(nc);
    std::vector<double> cs(unc), sn(unc);
    // The cosines and sines of the azimuths are taken once for all bins; Z1 below needs them at
    // every bin.
    for (std::size_t j = 0; j < unc; ++j) {
        cs[j] = std::cos(resp.azimuths()[j]);
        sn[j] = std::sin(resp.azimuths()[j]);
    }
    const std::vector<double>& u = resp.basis();
    std::vector<const double*> circ(unc);
    // `a.circle` maps circle index j to a station in ARRAY order, so circ[j] lines up with resp's
    // azimuth j and basis row j.
    for (std::size_t j = 0; j < unc; ++j) circ[j] = spectra[static_cast<std::size_t>(a.circle[j])];
    // Without a centre station the cross terms are never written.
    const double* centre = L.centre >= 0 ? spectra[static_cast<std::size_t>(L.centre)] : nullptr;
    // With three circle stations the basis spans every station, so the power outside the modes is
    // written as 0 instead of a rounding difference.
    const bool outside = nc > 3;

    for (int k = k0; k < k1; ++k) {
        // For n = 8, bins 0 and 4 count once and bins 1 to 3 count twice.
        const double fold = (k == 0 || 2 * k == n) ? 1.0 : 2.0;
        double* o = out + static_cast<std::ptrdiff_t>(k - k0) * L.size;
        // The spectra start at bin k0 and hold re, im pairs, so bin k sits at 2 (k - k0).
        const auto i = static_cast<std::size_t>(2 * (k - k0));
        for (int s = 0; s < L.stations; ++s) {
            const double* x = spectra[static_cast<std::size_t>(s)] + i;
            o[L.power + s] = fold * (x[0] * x[0] + x[1] * x[1]);
        }
        if (centre != nullptr) {
            const double cr = centre[i];
            const double ci = centre[i + 1];
            for (std::size_t j = 0; j < unc; ++j) {
                const double* x = circ[j] + i;
                // This is Re(conj(centre) x), the real part of the cross-spectrum only.
                o[L.cross + static_cast<int>(j)] = fold * (cr * x[0] + ci * x[1]);
            }
        }
        // Z0, Z1, the circle's power and its coefficients on the basis of the modes 0, +-1.
        double z0r = 0.0, z0i = 0.0, z1r = 0.0, z1i = 0.0, pw = 0.0;
        double c0r = 0.0, c0i = 0.0, c1r = 0.0, c1i = 0.0, c2r = 0.0, c2i = 0.0;
        for (std::size_t j = 0; j < unc; ++j) {
            const double xr = circ[j][i];
            const double xi = circ[j][i + 1];
            z0r += xr;
            z0i += xi;
            // Multiplying (xr + i xi) by exp(-i th) = cos th - i sin th gives these real and
            // imaginary parts.
            z1r += xr * cs[j] + xi * sn[j];
            z1i += xi * cs[j] - xr * sn[j];
            pw += xr * xr + xi * xi;
            const double* uj = u.data() + 3 * j;
            c0r += uj[0] * xr;
            c0i += uj[0] * xi;
            c1r += uj[1] * xr;
            c1i += uj[1] * xi;
            c2r += uj[2] * xr;
            c2i += uj[2] * xi;
        }
        z0r *= inv_n;
        z0i *= inv_n;
        z1r *= inv_n;
        z1i *= inv_n;
        o[L.z0] = fold * (z0r * z0r + z0i * z0i);
        o[L.z1] = fold * (z1r * z1r + z1i * z1i);
        // The power outside the modes: the circle's power less that of its projection.
        const double low =
            (c0r * c0r + c0i * c0i) + (c1r * c1r + c1i * c1i) + (c2r * c2r + c2i * c2i);
        // The basis is orthonormal, so `low` is the power of the projection, and pw - low leaves
        // the power outside the modes.
        o[L.resid] = outside ? fold * (pw - low) : 0.0;
    }
}

}  // namespace phasevel
