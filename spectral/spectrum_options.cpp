// spectral/spectrum_options.cpp: the spectral options of a command line, and their checks.
#include "spectral/spectrum_options.h"

#include <cmath>
#include <string>

namespace spectral {

const char* const options_help =
    "  --fmin F               lowest frequency, Hz (default 10/T: ten cycles per window of\n"
    "                         length T; at least 1/T)\n"
    "  --fmax F               highest frequency, Hz (default fN/2, half the Nyquist frequency\n"
    "                         fN = 1/(2*dt); at most fN)\n"
    "  --nfreq N              number of frequencies, spaced logarithmically from fmin to fmax\n"
    "                         (default 100; 2 to 10000)\n"
    "  -b, --bandwidth B      Konno-Ohmachi bandwidth coefficient (default 40)\n"
    "  --no-smoothing         no smoothing: each spectrum interpolated linearly between the two\n"
    "                         bins around each frequency\n"
    "  --taper P              fraction of the window tapered at each end (default 0.05; 0 to "
    "0.5)\n";

// The fmin_set and fmax_set flags record what the user gave, so that fit_to_windows fills in only
// the rest. nfreq is not range-checked here; that happens in check_options.
bool take_option(recordio::arguments& args, spectrum_options& o) {
    const std::string_view name = args.name();
    if (name == "--fmin") {
        o.fmin = args.real();
        o.fmin_set = true;
    } else if (name == "--fmax") {
        o.fmax = args.real();
        o.fmax_set = true;
    } else if (name == "--nfreq") {
        o.nfreq = args.whole();
    } else if (name == "-b" || name == "--bandwidth") {
        o.b = args.real();
        // Written as !(>) so that a NaN is refused.
        if (!(o.b > 0.0) || !std::isfinite(o.b)) {
            recordio::usage_fail(std::string(name) + " wants a positive number");
        }
    } else if (name == "--no-smoothing") {
        args.flag();
        o.smoothing = false;
    } else if (name == "--taper") {
        o.taper = args.real();
        // Both bounds are inside one !( ) so that a NaN fails.
        if (!(o.taper >= 0.0 && o.taper <= taper_max)) {
            recordio::usage_fail("--taper wants a fraction from 0 to 0.5");
        }
    } else {
        return false;
    }
    return true;
}

// This runs before any window list is read and tests only the given values.
std::string check_options(const spectrum_options& o) {
    return check_grid(o.fmin, o.fmax, o.nfreq, o.fmin_set, o.fmax_set);
}

// Defaults are filled in before the check, so default values get the same tests as given ones. For
// example, 16 samples at 0.125 s give T = 2 s, default fmin = 5 Hz and default fmax = 2 Hz. Both
// defaults then fail "is not below", marked as defaults, and the tool stops.
void fit_to_windows(spectrum_options& o, std::int32_t nlen, double dt, std::string_view list) {
    const frequency_range range = range_for(nlen, dt);
    if (!o.fmin_set) o.fmin = range.fmin;
    if (!o.fmax_set) o.fmax = range.fmax;
    const std::string bad =
        check_frequencies(range, o.fmin, o.fmax, o.nfreq, o.fmin_set, o.fmax_set);
    if (!bad.empty()) {
        recordio::io_fail(bad + " for windows of " + std::to_string(nlen) + " samples in " +
                          recordio::quoted_name(list));
    }
}

}  // namespace spectral
