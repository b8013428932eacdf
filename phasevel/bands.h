// phasevel/bands.h: the table of phasevel's methods: each one's name and the band of kr = 2 pi f r
// / c over which its curve can be trusted, and the aliasing limits of few stations on the circle.
//
// The bands are those of six circle stations at a noise-to-signal ratio of about 0.05, read off
// the simulations of the method's ratio against a planted curve: below the long-wavelength end
// (kr_low) a ratio moves little with kr and noise biases all but ncCCA; above the
// short-wavelength end (kr_high) it flattens towards the end of its branch (inversion.h). With
// fewer stations directional aliasing (terms in J_N(kr), Jacobi-Anger) ends the curves first:
// |J_N(kr)| stays below 0.02 up to kr = 1.0, 1.7, 2.5, 3.3, 4.2 and 5.1 for N = 3 to 8 stations
// (the first x with |J_N(x)| = 0.02, to a tenth), so the short-wavelength end for an array is
// the lower of the two.
//
// This table is the one place that names a method and states its band: the command line, --help,
// the messages and OUTDIR/bands.txt read it, and so does the survey (from bands.txt). A method is
// added by its value in `method` (methods.h), its ratio and branch, and its row here.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "phasevel/methods.h"
#include "recordio/recordio.h"

namespace phasevel {

struct method_band {
    method m;
    std::string_view name;   // on the command line, of the output file (name + ".txt")
    std::string_view label;  // as people write it
    double kr_low;           // the long-wavelength end
    double kr_high;          // the short-wavelength end, before the aliasing of the array
    std::string_view note;   // said after the band in --help ("" for none)
};

constexpr std::array<method_band, method_count> method_table = {{
    {method::spac, "spac", "SPAC", 0.5, 3.0, ""},
    {method::cca, "cca", "CCA", 0.25, 2.0, ""},
    {method::nccca, "nccca", "ncCCA", 0.25, 2.0, "lower where eps is sound"},
    {method::h0, "h0", "H0", 0.5, 2.0, ""},
    {method::h1, "h1", "H1", 0.3, 1.3, ""},
}};

// The largest kr at which |J_N(kr)| < 0.02, for N = alias_first_n, alias_first_n + 1, ... stations
// on the circle; more stations alias beyond every method's end.
constexpr int alias_first_n = 3;
constexpr std::array<double, 6> alias_limit = {1.0, 1.7, 2.5, 3.3, 4.2, 5.1};

// The row of method m.
const method_band& band_of(method m);

// The row of the method named `name`, or nullptr when phasevel has none of that name.
const method_band* find_method(std::string_view name);

// The names of every method, joined by `sep` ("spac, cca, ...").
std::string method_names(std::string_view sep);

// The short-wavelength end of a method's curve for an array of n stations on the circle: the
// lower of its stated end and the aliasing limit of n stations (the lowest limit for fewer than
// alias_first_n).
double short_end(const method_band& b, int n);

// The lines of --help that give the bands and the aliasing limits, from the table.
std::string bands_help();

// bands.txt: a header line, then one line per method of `methods` (in that order): its name, its
// long-wavelength end and its short-wavelength end for n stations on the circle.
void write_bands(recordio::sink& out, const std::vector<method>& methods, int n);

}  // namespace phasevel
