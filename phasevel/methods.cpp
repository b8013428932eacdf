// phasevel/methods.cpp: the ratios of the five methods.
#include "phasevel/methods.h"

#include "phasevel/bands.h"

#include <cmath>
#include <limits>

namespace phasevel {

namespace {

// Every ratio that cannot be formed returns this NaN, and the output files write it as the
// not-formed mark.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// num / den, NaN unless den is positive and both are finite. Written as !(>) so that a NaN
// denominator gives NaN.
double quotient(double num, double den) {
    // A zero or negative denominator gives NaN rather than a ratio of flipped sign, e.g. for ncCCA
    // when G_Z1Z1 - n^/N falls below zero.
    if (!(den > 0.0) || !std::isfinite(num) || !std::isfinite(den)) return nan;
    return num / den;
}

// Each term is one station's coherence: its real cross-spectrum with the centre over the geometric
// mean of the two powers. For example, gcc = 4, gjj = 1 and cross = 1 give 0.5. One NaN term makes
// the whole mean NaN.
double spac(const quantity_layout& L, const array_layout& a, const double* g) {
    const double gcc = g[L.power + L.centre];
    double sum = 0.0;
    for (int j = 0; j < L.ncircle; ++j) {
        // The j-th cross value belongs to the j-th circle station, whose index among all stations
        // is a.circle[j].
        const double gjj = g[L.power + a.circle[static_cast<std::size_t>(j)]];
        sum += quotient(g[L.cross + j], std::sqrt(gcc * gjj));
    }
    return sum / static_cast<double>(L.ncircle);
}

}  // namespace

std::string_view method_name(method m) { return band_of(m).name; }

bool needs_centre(method m) { return m == method::spac || m == method::h0 || m == method::h1; }

bool needs_noise(method m) { return m == method::nccca; }

double ratio_of(method m, const quantity_layout& L, const array_layout& a, const double* g,
                double nhat) {
    const double n = static_cast<double>(L.ncircle);
    switch (m) {
    case method::spac: return spac(L, a, g);
    case method::cca: return quotient(g[L.z0], g[L.z1]);
    // The same n^/N comes off both powers. For example, z0 = 5, z1 = 3 and n^/N = 1 give 4 / 2 =
    // 2.
    case method::nccca: return quotient(g[L.z0] - nhat / n, g[L.z1] - nhat / n);
    case method::h0: return quotient(g[L.z0], g[L.power + L.centre]);
    case method::h1: return quotient(g[L.z1], g[L.power + L.centre]);
    }
    // This is reached only by a value outside the listed enumerators.
    return nan;
}

}  // namespace phasevel
