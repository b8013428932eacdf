// phasevel/bands.cpp: the methods' table: lookups, the short-wavelength end of an array, the help
// lines and bands.txt.
#include "phasevel/bands.h"

#include <algorithm>

namespace phasevel {

// Takes the first row whose `m` matches; the dereference relies on the table holding a row for
// every method passed here.
const method_band& band_of(method m) {
    return *std::find_if(method_table.begin(), method_table.end(),
                         [&](const method_band& b) { return b.m == m; });
}

// Names are compared exactly, so a name of a different case is not found and gives nullptr.
const method_band* find_method(std::string_view name) {
    const auto it = std::find_if(method_table.begin(), method_table.end(),
                                 [&](const method_band& b) { return b.name == name; });
    return it == method_table.end() ? nullptr : &*it;
}

// Names come in table order, with `sep` only between two names, never before the first or after
// the last.
std::string method_names(std::string_view sep) {
    std::string out;
    for (const method_band& b : method_table) {
        if (!out.empty()) out += sep;
        out += b.name;
    }
    return out;
}

// For n = 4, i = 1 and the limit is 1.7, so cca (2.0) ends at 1.7 while h1 (1.3) keeps its own
// end; n of 9 or more leaves kr_high as it stands, and n below 3 takes the first limit, 1.0.
double short_end(const method_band& b, int n) {
    const int i = n - alias_first_n;
    if (i < 0) return std::min(b.kr_high, alias_limit.front());
    if (i >= static_cast<int>(alias_limit.size())) return b.kr_high;
    return std::min(b.kr_high, alias_limit[static_cast<std::size_t>(i)]);
}

std::string bands_help() {
    std::string limits;
    for (std::size_t i = 0; i < alias_limit.size(); ++i) {
        // The first limit gets no separator, the last gets " and ", and the others get ", ".
        limits += std::string(i == 0                        ? ""
                              : i + 1 == alias_limit.size() ? " and "
                                                            : ", ") +
                  recordio::real_text(alias_limit[i]) + " for " +
                  std::to_string(alias_first_n + static_cast<int>(i));
    }
    std::string out =
        "|J_N(kr)| < 0.02 up to kr =\n  " + limits +
        " stations.\n"
        "The usable bands for six stations at eps ~ 0.05 (OUTDIR/bands.txt gives those of the\n"
        "array run, the short end lowered by the aliasing of its N circle stations):\n";
    for (const method_band& b : method_table) {
        std::string line = "  " + std::string(b.label);
        // Two spaces plus the label are padded to nine columns, so the bands line up; a longer
        // label would be cut.
        line.resize(9, ' ');
        line += recordio::real_text(b.kr_low) + " <= kr <= " + recordio::real_text(b.kr_high);
        if (!b.note.empty()) line += " (" + std::string(b.note) + ")";
        out += line + "\n";
    }
    return out;
}

void write_bands(recordio::sink& out, const std::vector<method>& methods, int n) {
    out.write_line(
        "# method kr_low kr_high: the band of kr = 2 pi f r / c where each curve is usable, "
        "for " +
        std::to_string(n) + " stations on the circle");
    // Rows follow the order of `methods`, not the table's, and each short end is lowered for this
    // array's n.
    for (const method m : methods) {
        const method_band& b = band_of(m);
        out.write_line(std::string(b.name) + " " + recordio::real_text(b.kr_low) + " " +
                       recordio::real_text(short_end(b, n)));
    }
}

}  // namespace phasevel
