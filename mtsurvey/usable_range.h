// mtsurvey/usable_range.h: where each method's dispersion curve can be used, as the survey marks
// it: the stretch of kr = 2 pi f r / c (r the radius, c the phase velocity read at f) between a
// long-wavelength and a short-wavelength end.
//
// The ends are the usable bands that phasevel states for its methods (its --help and README,
// "Where to trust each curve"): for six circle stations at a noise-to-signal ratio of about 0.05,
// SPAC 0.5 <= kr <= 3, CCA and ncCCA 0.25 <= kr <= 2, H0 0.5 <= kr <= 2, H1 0.3 <= kr <= 1.3.
// Below the low end a ratio moves little with kr (and noise biases all but ncCCA); above the high
// end it flattens towards the end of its branch. With fewer stations the directional aliasing
// (terms in J_N(kr)) ends the curves first: |J_N(kr)| stays below 0.02 up to kr = 1.0, 1.7, 2.5,
// 3.3, 4.2 and 5.1 for N = 3 to 8 stations, so the short-wavelength end is the lower of the two.
// For CCA the long-wavelength end is lambdalim's instead where it gives one: wavelengths up to
// lambda_max, the longest at which incoherent noise biases kr by no more than the tolerated bias
// (for a noise-to-signal ratio of 0.05 and six stations, kr about 0.5 at a bias of 0.05).
//
// A ratio read beyond the end of its branch, or beyond the array's aliasing, does not give 999
// but a kr folded back inside the branch (a CCA ratio from kr = 4 reads as some kr below 2.4):
// the velocity read there is the method's, not the wavefield's. The usable points of a curve
// therefore end, from the lowest frequency up, at the first point whose kr passes the
// short-wavelength end, or the first point that is not formed after a usable one: the phase
// velocity falls with frequency and kr rises, so that the wavelengths beyond are shorter still.
//
// These figures are phasevel's; a test compares them with its --help.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace mtsurvey {

struct method_band {
    std::string_view method;  // phasevel's name of the method (its output file without .txt)
    double kr_low = 0.0;      // long-wavelength end
    double kr_high = 0.0;     // short-wavelength end, before the aliasing of the array
};

constexpr std::array<method_band, 5> stated_bands = {{
    {"spac", 0.5, 3.0},
    {"cca", 0.25, 2.0},
    {"nccca", 0.25, 2.0},
    {"h0", 0.5, 2.0},
    {"h1", 0.3, 1.3},
}};

// The largest kr at which |J_N(kr)| < 0.02, for N = alias_first_n ... alias_first_n + 5 stations
// on the circle; more stations alias beyond every method's end.
constexpr int alias_first_n = 3;
constexpr std::array<double, 6> alias_limit = {1.0, 1.7, 2.5, 3.3, 4.2, 5.1};

// The band of a method, or nullptr for a name that is none of phasevel's.
const method_band* find_band(std::string_view method);

// The short-wavelength end of a method's curve for an array of n stations on the circle: the
// lower of its stated end and the aliasing limit of n stations.
double short_end(const method_band& b, int n);

// usable(b, n, radius, f, c, lambda_max): whether the velocity c read at f lies in the usable
// range of the method of band b, for an array of n circle stations and the given radius (m).
// lambda_max: the longest usable wavelength at f (m) for CCA, or a value that is not positive
// (or NaN) when there is none, and then the stated long-wavelength end applies; ignored for the
// other methods. A c that is not a positive finite number is not usable.
bool usable(const method_band& b, int n, double radius, double f, double c, double lambda_max);

// mark_usable(b, n, radius, f, c, lambda_max): for each point of a method's curve (frequencies
// f rising, velocities c, NaN where not formed, and lambda_max at each f as for usable) whether
// it is usable: in the range, and below the point where the curve ends (above).
std::vector<bool> mark_usable(const method_band& b, int n, double radius,
                              const std::vector<double>& f, const std::vector<double>& c,
                              const std::vector<double>& lambda_max);

}  // namespace mtsurvey
