// The table of the methods: the short-wavelength end for N circle stations (the lower of the
// stated band and the aliasing limit of N stations), bands.txt, and the names it gives the
// command line.
#include "phasevel/bands.h"

#include <gtest/gtest.h>

namespace {

using phasevel::find_method;
using phasevel::short_end;

TEST(bands, short_end_is_the_lower_of_the_band_and_the_aliasing_of_n_stations) {
    struct row {
        const char* method;
        int n;
        double want;
        const char* from;
    };
    // The stated bands for six stations, and |J_N(kr)| < 0.02 up to kr = 1.0, 1.7, 2.5, 3.3,
    // 4.2, 5.1 for N = 3 to 8 (the first x where |J_N(x)| reaches 0.02, by gfortran's BESSEL_JN
    // on a grid of 1e-4: 1.0078, 1.7290, 2.5143, 3.3396, 4.1922, 5.0646, to a tenth).
    const row rows[] = {
        {"spac", 6, 3.0, "six stations: the band's own end"},
        {"h1", 6, 1.3, "six stations: H1's end"},
        {"spac", 5, 2.5, "five stations alias from 2.5, below SPAC's 3"},
        {"cca", 5, 2.0, "CCA's 2 below five stations' 2.5"},
        {"cca", 4, 1.7, "four stations alias from 1.7"},
        {"h1", 3, 1.0, "three stations alias from 1.0, below H1's 1.3"},
        {"h1", 4, 1.3, "H1's 1.3 below four stations' 1.7"},
        {"spac", 8, 3.0, "eight stations alias from 5.1"},
        {"spac", 12, 3.0, "beyond the table: the band's end"},
        {"spac", 2, 1.0, "below the table: the lowest aliasing limit"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.from);
        ASSERT_NE(find_method(r.method), nullptr);
        EXPECT_EQ(short_end(*find_method(r.method), r.n), r.want);
    }
    EXPECT_EQ(find_method("v"), nullptr);
}

TEST(bands, bands_txt_gives_the_methods_run_for_the_array) {
    recordio::sink out;
    out.open_text();
    phasevel::write_bands(out, {phasevel::method::h1, phasevel::method::spac}, 4);
    EXPECT_EQ(out.take_text(),
              "# method kr_low kr_high: the band of kr = 2 pi f r / c where each curve is usable, "
              "for 4 stations on the circle\n"
              "h1 0.3 1.3\n"
              "spac 0.5 1.7\n");
    EXPECT_EQ(phasevel::method_names(","), "spac,cca,nccca,h0,h1");
}

}  // namespace
