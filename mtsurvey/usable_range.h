// mtsurvey/usable_range.h: where each method's dispersion curve can be used, as the survey marks
// it: the stretch of kr = 2 pi f r / c (r the radius, c the phase velocity read at f) between a
// long-wavelength and a short-wavelength end.
//
// The ends are phasevel's: it writes the band of each method it ran, for the array's stations,
// in its bands.txt (a '#' line, then "method kr_low kr_high" per method; kr_high already lowered
// by the aliasing of the array's circle stations). For CCA the long-wavelength end is
// lambdalim's instead where it gives one: wavelengths up to lambda_max, the longest at which
// incoherent noise biases kr by no more than the tolerated bias.
//
// phasevel follows each curve over frequency and writes no velocity (nan) once its ratio has
// turned back past the end of its branch; inside the branch, a ratio beyond the array's aliasing
// still reads as a kr (the method's, not the wavefield's). The usable points of a curve
// therefore end, from the lowest frequency up, at the first point whose kr passes the
// short-wavelength end, or the first point that is not formed after a usable one: the phase
// velocity falls with frequency and kr rises, so that the wavelengths beyond are shorter still.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mtsurvey {

struct method_band {
    std::string method;    // phasevel's name of the method (its output file without .txt)
    double kr_low = 0.0;   // long-wavelength end
    double kr_high = 0.0;  // short-wavelength end, for the array's stations
};

// read_bands(name): phasevel's bands.txt. A line that is not a name and two numbers (kr_low below
// kr_high, both positive) ends the tool (status 2) with its file and line.
std::vector<method_band> read_bands(std::string_view name);

// The band of `method` among `bands`, or nullptr.
const method_band* find_band(const std::vector<method_band>& bands, std::string_view method);

// usable(b, radius, f, c, lambda_max): whether the velocity c read at f lies in the usable range
// of the method of band b, for an array of the given radius (m). lambda_max: the longest usable
// wavelength at f (m) for CCA, or a value that is not positive (or NaN) when there is none, and
// then the band's long-wavelength end applies; ignored for the other methods. A c that is not a
// positive finite number is not usable.
bool usable(const method_band& b, double radius, double f, double c, double lambda_max);

// mark_usable(b, radius, f, c, lambda_max): for each point of a method's curve (frequencies f
// rising, velocities c, NaN where not formed, and lambda_max at each f as for usable) whether it
// is usable: in the range, and below the point where the curve ends (above).
std::vector<bool> mark_usable(const method_band& b, double radius, const std::vector<double>& f,
                              const std::vector<double>& c, const std::vector<double>& lambda_max);

}  // namespace mtsurvey
