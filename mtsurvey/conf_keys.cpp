// mtsurvey/conf_keys.cpp: the table of survey.conf's keys.
#include "mtsurvey/conf_keys.h"

#include <array>

namespace mtsurvey {

namespace {

// The forms of values.
// NET.STA.LOC: three parts, the station code not empty; letters, digits, '_' and '-' only, so
// that a station names its records file and stands as one word in every tool's input; the
// network begins with a letter or a digit, so that the name is a code that hvpeak takes and
// that cannot start a formula in the spreadsheet that opens hv_peaks.csv.
constexpr std::string_view station = R"([A-Za-z0-9][A-Za-z0-9_-]*\.[A-Za-z0-9_-]+\.[A-Za-z0-9_-]*)";
// A decimal number without sign, exponent allowed (12, 0.5, .5, 1e-3).
constexpr std::string_view decimal = R"(\+?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?)";
// The same with a sign.
constexpr std::string_view signed_decimal = R"([-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?)";
// Digits with one decimal point at most: the radius, whose point is moved to give kilometres.
constexpr std::string_view plain_decimal = R"(([0-9]+\.?[0-9]*|\.[0-9]+))";
// One word: a value that a tool checks itself, handed to it as one argument.
constexpr std::string_view word = R"(\S+)";
// Anything: a file name.
constexpr std::string_view text = R"(.+)";

using vk = value_kind;

// Every key of survey.conf, returned by conf_keys in the order written here. Designated
// initializers must follow the order in which conf_key declares its fields (key, required, kind,
// empty_ok, fallback, pattern, numeric, lo, lo_in, hi, hi_in, wanted, shown, meaning), so a new
// entry keeps that order. The 30 counts the entries: one more than 30 does not compile, and fewer
// leave default-built entries at the end. Only radius, window, overlap, hv_expected_peak and bias
// are numeric with bounds; runmean_xlimit and hv_peak_band are numbers checked by pattern alone.
constexpr std::array<conf_key, 30> table = {{
    {.key = "center",
     .kind = vk::words,
     .empty_ok = true,
     .pattern = station,
     .wanted = "a station NET.STA.LOC",
     .shown = "none",
     .meaning = "stations at the centre of the circle, `NET.STA.LOC` each, blank-separated"},
    {.key = "circle",
     .required = true,
     .kind = vk::words,
     .empty_ok = true,
     .pattern = station,
     .wanted = "a station NET.STA.LOC",
     .shown = "(required)",
     .meaning = "stations on the circle, `NET.STA.LOC` each"},
    {.key = "radius",
     .required = true,
     .pattern = plain_decimal,
     .numeric = true,
     .lo = 0,
     .lo_in = false,
     .wanted = "a radius in metres (a decimal number above 0)",
     .shown = "(required)",
     .meaning = "radius of the circle in metres (a plain decimal number)"},
    {.key = "azimuths",
     .kind = vk::words,
     .pattern = word,
     .wanted = "one word",
     .shown = "equally spaced from 0, in the order of `circle`",
     .meaning = "the azimuth of each station on the circle, in the order of `circle`, degrees "
                "clockwise from north (0 up to 360)"},
    {.key = "components",
     .fallback = "3",
     .pattern = "[123]",
     .wanted = "1 (vertical), 2 (horizontal) or 3 (all)",
     .shown = "`3`",
     .meaning = "arrayplan's `idcomp`: 1 vertical, 2 horizontal, 3 all three"},
    {.key = "skip",
     .fallback = "0",
     .pattern = "[01]",
     .wanted = "0 or 1",
     .shown = "`0`",
     .meaning = "arrayplan's `idskip`: 1 leaves out the SPAC, H0, H1 and V estimates"},
    {.key = "files",
     .kind = vk::words,
     .pattern = word,
     .wanted = "a file name",
     .shown = "every `*.mseed` of the folder",
     .meaning = "the miniSEED files, blank-separated (names in the folder, or absolute paths)"},
    {.key = "channels",
     .pattern = word,
     .wanted = "one word",
     .shown = "mseed2rec's choice",
     .meaning = "the vertical, north and east channel codes, `HHZ,HHN,HHE`"},
    {.key = "start",
     .pattern = text,
     .wanted = "a time",
     .shown = "the first common instant",
     .meaning = "UTC time from which the records are taken, in a form that mseed2rec reads "
                "(`2026-03-01T00:00:00`)"},
    {.key = "end",
     .pattern = text,
     .wanted = "a time",
     .shown = "the last common instant",
     .meaning = "UTC time before which the records end (not included)"},
    {.key = "window",
     .fallback = "40.96",
     .pattern = decimal,
     .numeric = true,
     .lo = 0,
     .lo_in = false,
     .wanted = "a length in seconds above 0",
     .shown = "`40.96`",
     .meaning = "length of the candidate windows in seconds: a whole number of samples"},
    {.key = "overlap",
     .fallback = "0",
     .pattern = decimal,
     .numeric = true,
     .lo = 0,
     .hi = 100,
     .hi_in = false,
     .wanted = "a percentage from 0 up to (not including) 100",
     .shown = "`0`",
     .meaning = "overlap of consecutive windows in percent, from 0 up to (not including) 100; "
                "the step is rounded to a whole sample"},
    {.key = "hv_fmin",
     .pattern = word,
     .wanted = "one word",
     .shown = "hvratio's (10/T)",
     .meaning = "lowest frequency of the H/V curves in Hz"},
    {.key = "hv_fmax",
     .pattern = word,
     .wanted = "one word",
     .shown = "hvratio's (fN/2)",
     .meaning = "highest frequency of the H/V curves in Hz"},
    {.key = "hv_nfreq",
     .pattern = word,
     .wanted = "one word",
     .shown = "hvratio's (100)",
     .meaning = "number of frequencies, spaced logarithmically"},
    {.key = "hv_bandwidth",
     .pattern = word,
     .wanted = "one word",
     .shown = "hvratio's (40)",
     .meaning = "Konno–Ohmachi bandwidth coefficient, or `none` for no smoothing"},
    {.key = "hv_taper",
     .pattern = word,
     .wanted = "one word",
     .shown = "hvratio's (0.05)",
     .meaning = "fraction of each window tapered at each end"},
    {.key = "hv_horizontal",
     .pattern = word,
     .wanted = "one word",
     .shown = "hvratio's (`quadratic`)",
     .meaning = "mean of the two horizontals, `quadratic` or `geometric`"},
    {.key = "hv_peak_band",
     .kind = vk::words,
     .pattern = decimal,
     .wanted = "a frequency in Hz",
     .shown = "the whole curve",
     .meaning = "the band in which the H/V peaks are searched (f0 and each window's peak), two "
                "frequencies in Hz, the lower first (`1 10`); the curves themselves keep "
                "`hv_fmin` to `hv_fmax`"},
    {.key = "hv_expected_peak",
     .pattern = decimal,
     .numeric = true,
     .lo = 0,
     .lo_in = false,
     .wanted = "a frequency in Hz above 0",
     .shown = "none",
     .meaning = "the frequency in Hz where the H/V peak is expected (a site's known resonance); "
                "the summary sets the stations' peaks against it"},
    {.key = "runmean_log",
     .fallback = "0",
     .pattern = "[01]",
     .wanted = "0 or 1",
     .shown = "`0`",
     .meaning = "what meancurve's `mean.txt` averages: 1 the common logarithms of the ratios "
                "(runmean's `log_flag`), 0 the ratios; the summary, `hv_peaks.csv` and `hv.png` "
                "show hvpeak's lognormal statistics, as ratios, whatever it says"},
    {.key = "runmean_xlimit",
     .fallback = "1e30",
     .pattern = signed_decimal,
     .wanted = "a number",
     .shown = "`1e30`",
     .meaning = "runmean's `x_limit`: the averaged curve ends above it"},
    {.key = "pv_fmin",
     .pattern = word,
     .wanted = "one word",
     .shown = "phasevel's (10/T)",
     .meaning = "lowest frequency of the phase velocities in Hz"},
    {.key = "pv_fmax",
     .pattern = word,
     .wanted = "one word",
     .shown = "phasevel's (fN/2)",
     .meaning = "highest frequency of the phase velocities in Hz"},
    {.key = "pv_nfreq",
     .pattern = word,
     .wanted = "one word",
     .shown = "phasevel's (100)",
     .meaning = "number of frequencies of the phase velocities, spaced logarithmically"},
    {.key = "pv_bandwidth",
     .pattern = word,
     .wanted = "one word",
     .shown = "phasevel's (40)",
     .meaning = "Konno–Ohmachi bandwidth coefficient of the phase velocities' spectra, or `none` "
                "for no smoothing"},
    {.key = "pv_taper",
     .pattern = word,
     .wanted = "one word",
     .shown = "phasevel's (0.05)",
     .meaning = "fraction of each window tapered at each end, for the phase velocities"},
    {.key = "expected_dispersion",
     .pattern = text,
     .wanted = "a file name",
     .shown = "none",
     .meaning = "the phase velocities expected at the site (`f c` per line, Hz and m/s; a name in "
                "the folder or an absolute path); the summary and `dispersion.png` set the "
                "recovered curves against them"},
    {.key = "nsr",
     .pattern = text,
     .wanted = "a file name",
     .shown = "none",
     .meaning = "noise-to-signal file of the array (`f ε` per line; a name in the folder or an "
                "absolute path): lambdalim reads it instead of the ratio that phasevel "
                "estimates"},
    {.key = "bias",
     .fallback = "0.05",
     .pattern = decimal,
     .numeric = true,
     .lo = 0,
     .lo_in = false,
     .hi = 1,
     .hi_in = false,
     .wanted = "a tolerated bias between 0 and 1 (such as 0.05)",
     .shown = "`0.05`",
     .meaning = "lambdalim's tolerated bias"},
}};

}  // namespace

// A view over the whole static table, so it stays valid for the program's life; center and circle
// are the only word keys marked empty_ok, and circle and radius the only required ones.
std::span<const conf_key> conf_keys() { return table; }

// A linear search over the keys, matched exactly and case-sensitively; with 30 entries a map would
// add nothing.
const conf_key* find_key(std::string_view key) {
    for (const conf_key& k : table) {
        // The pointer points into the static table, so callers can keep it without copying the
        // entry.
        if (k.key == key) return &k;
    }
    // An unknown key gives nullptr, and the caller is left to report it.
    return nullptr;
}

}  // namespace mtsurvey
