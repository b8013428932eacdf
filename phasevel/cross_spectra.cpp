// phasevel/cross_spectra.cpp: the quantities at every bin.
#include "phasevel/cross_spectra.h"

#include <cmath>

namespace phasevel {

void bin_quantities(const quantity_layout& L, const array_layout& a, const array_response& resp,
                    const std::vector<const double*>& spectra, int n, double* out) {
    const int bins = n / 2 + 1;
    const int nc = L.ncircle;
    const auto unc = static_cast<std::size_t>(nc);
    const double inv_n = 1.0 / static_cast<double>(nc);
    std::vector<double> cs(unc), sn(unc);
    for (std::size_t j = 0; j < unc; ++j) {
        cs[j] = std::cos(resp.azimuths()[j]);
        sn[j] = std::sin(resp.azimuths()[j]);
    }
    const std::vector<double>& u = resp.basis();
    std::vector<const double*> circ(unc);
    for (std::size_t j = 0; j < unc; ++j) circ[j] = spectra[static_cast<std::size_t>(a.circle[j])];
    const double* centre = L.centre >= 0 ? spectra[static_cast<std::size_t>(L.centre)] : nullptr;

    for (int k = 0; k < bins; ++k) {
        const double fold = (k == 0 || 2 * k == n) ? 1.0 : 2.0;
        double* o = out + static_cast<std::ptrdiff_t>(k) * L.size;
        const auto i = static_cast<std::size_t>(2 * k);
        for (int s = 0; s < L.stations; ++s) {
            const double* x = spectra[static_cast<std::size_t>(s)] + i;
            o[L.power + s] = fold * (x[0] * x[0] + x[1] * x[1]);
        }
        if (centre != nullptr) {
            const double* c = centre + i;
            for (std::size_t j = 0; j < unc; ++j) {
                const double* x = circ[j] + i;
                o[L.cross + static_cast<int>(j)] = fold * (c[0] * x[0] + c[1] * x[1]);
            }
        }
        // Z0, Z1 and the coefficients on the basis of the modes 0, +-1.
        double z0r = 0.0, z0i = 0.0, z1r = 0.0, z1i = 0.0;
        double c0r = 0.0, c0i = 0.0, c1r = 0.0, c1i = 0.0, c2r = 0.0, c2i = 0.0;
        for (std::size_t j = 0; j < unc; ++j) {
            const double xr = circ[j][i];
            const double xi = circ[j][i + 1];
            z0r += xr;
            z0i += xi;
            z1r += xr * cs[j] + xi * sn[j];
            z1i += xi * cs[j] - xr * sn[j];
            c0r += u[3 * j] * xr;
            c0i += u[3 * j] * xi;
            c1r += u[3 * j + 1] * xr;
            c1i += u[3 * j + 1] * xi;
            c2r += u[3 * j + 2] * xr;
            c2i += u[3 * j + 2] * xi;
        }
        z0r *= inv_n;
        z0i *= inv_n;
        z1r *= inv_n;
        z1i *= inv_n;
        o[L.z0] = fold * (z0r * z0r + z0i * z0i);
        o[L.z1] = fold * (z1r * z1r + z1i * z1i);
        double res = 0.0;
        if (nc > 3) {
            for (std::size_t j = 0; j < unc; ++j) {
                const double rr =
                    circ[j][i] - (u[3 * j] * c0r + u[3 * j + 1] * c1r + u[3 * j + 2] * c2r);
                const double ri =
                    circ[j][i + 1] - (u[3 * j] * c0i + u[3 * j + 1] * c1i + u[3 * j + 2] * c2i);
                res += rr * rr + ri * ri;
            }
        }
        o[L.resid] = fold * res;
    }
}

}  // namespace phasevel
