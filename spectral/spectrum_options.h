// spectral/spectrum_options.h: the options of a tool that takes spectra of windows, read and
// checked the one way: the frequency grid (--fmin, --fmax, --nfreq), the smoothing (-b,
// --bandwidth, --no-smoothing) and the taper (--taper).
//
// Defaults: nfreq_default frequencies from fmin = 10/T to fmax = fN/2 for windows of length T
// (frequencies.h), Konno-Ohmachi smoothing with b = ko_b_default (konno_ohmachi.h), a taper of
// taper_default at each end (taper.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "recordio/recordio.h"
#include "spectral/frequencies.h"
#include "spectral/konno_ohmachi.h"
#include "spectral/taper.h"

namespace spectral {

struct spectrum_options {
    bool fmin_set = false, fmax_set = false;
    double fmin = 0.0, fmax = 0.0;  // when not set: the defaults of the windows (fit_to_windows)
    int nfreq = nfreq_default;
    double b = ko_b_default;  // Konno-Ohmachi bandwidth coefficient
    bool smoothing = true;    // false: linear interpolation between the two bins around f
    double taper = taper_default;
};

// The lines of --help that describe these options, their defaults and ranges, as every tool that
// takes them shows them.
extern const char* const options_help;

// take_option(args, o): when the current option of args is one of the above, reads its value into
// o and returns true; else returns false (and reads nothing). A value that does not read, a b that
// is not a positive finite number, a taper outside [0, taper_max] ends the tool (usage_fail).
bool take_option(recordio::arguments& args, spectrum_options& o);

// The checks that need no window (check_grid): an empty string or the reason.
std::string check_options(const spectrum_options& o);

// fit_to_windows(o, nlen, dt, list): fills in the default fmin and fmax of windows of nlen
// samples at interval dt and checks the grid against them (check_frequencies); a grid the
// windows cannot give ends the tool (io_fail), naming the window list `list`.
void fit_to_windows(spectrum_options& o, std::int32_t nlen, double dt, std::string_view list);

}  // namespace spectral
