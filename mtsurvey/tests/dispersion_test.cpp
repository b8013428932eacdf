// The survey's dispersion curves for its results: the expected curve read and checked, the
// interpolations, the table of the usable velocities, the deviations from the expected curve, and
// the lines of the picture.
#include "mtsurvey/dispersion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "recordio/tests/scratch.h"

namespace {

using mtsurvey::curve_point;
using mtsurvey::method_band;
using mtsurvey::xy_curve;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// phasevel's bands.txt for six stations on the circle (its stated bands), and for three (the
// short ends lowered to the aliasing limit of three stations, kr = 1).
const std::vector<method_band> bands6 = {{"spac", 0.5, 3.0},
                                         {"cca", 0.25, 2.0},
                                         {"nccca", 0.25, 2.0},
                                         {"h0", 0.5, 2.0},
                                         {"h1", 0.3, 1.3}};
const std::vector<method_band> bands3 = {
    {"spac", 0.5, 1.0}, {"cca", 0.25, 1.0}, {"h0", 0.5, 1.0}, {"h1", 0.3, 1.0}};

std::string expected_error(const std::string& text) {
    recordio_test::scratch_dir d;
    xy_curve g;
    return mtsurvey::read_expected(d.put("curve.txt", text), g);
}

TEST(dispersion, an_expected_curve_is_checked_line_by_line) {
    struct row {
        const char* text;
        const char* want;
    };
    const row rows[] = {
        {"# f c\n\n1 500\n  # a comment\n2.5 400\r\n", ""},
        {"1 500\n2 400 3\n", "line 2: not two numbers, a frequency in Hz and a velocity in m/s"},
        {"1 500\n2\n", "line 2: not two numbers, a frequency in Hz and a velocity in m/s"},
        {"1 500\n2 fast\n", "line 2: not two numbers, a frequency in Hz and a velocity in m/s"},
        {"0 500\n2 400\n", "line 1: the frequency is not above 0"},
        {"1 500\n2 -400\n", "line 2: the velocity is not above 0"},
        {"1 500\n2 nan\n", "line 2: the velocity is not above 0"},
        {"1 500\n2 400\n2 300\n", "line 3: the frequency does not rise from the line before"},
        {"# only one\n1 500\n", "fewer than two lines of a frequency and a velocity"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(expected_error(r.text), r.want);
    }
}

TEST(dispersion, interpolation_is_linear_and_reaches_the_ends_within_the_slack) {
    const xy_curve g{{1.0, 2.0, 4.0}, {500.0, 400.0, 300.0}};
    struct row {
        double x, slack, want;
        const char* from;
    };
    // Hand-derived: linear between the points around x.
    const row rows[] = {
        {1.0, 0.0, 500.0, "the first point"},
        {1.5, 0.0, 450.0, "half-way to the second"},
        {3.0, 0.0, 350.0, "half-way to the third"},
        {4.0, 0.0, 300.0, "the last point"},
        {0.9999995, 1e-6, 500.0, "within the slack below the first point"},
        {4.000002, 1e-6, 300.0, "within the slack above the last point"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.from);
        EXPECT_EQ(mtsurvey::interpolate(g, r.x, r.slack), r.want);
    }
    EXPECT_TRUE(std::isnan(mtsurvey::interpolate(g, 0.999, 1e-6)));
    EXPECT_TRUE(std::isnan(mtsurvey::interpolate(g, 4.01, 1e-6)));
    EXPECT_TRUE(std::isnan(mtsurvey::interpolate(g, nan, 1e-6)));
    EXPECT_TRUE(std::isnan(mtsurvey::interpolate(xy_curve{}, 1.0, 1e-6)));

    EXPECT_EQ(mtsurvey::median({3.0, -1.0, 2.0}), 2.0);
    EXPECT_EQ(mtsurvey::median({4.0, -1.0, 2.0, 1.0}), 1.5);
    EXPECT_TRUE(std::isnan(mtsurvey::median({})));
}

// Two methods at 1, 2 and 3 Hz on 30 m, six stations; kr = 2 pi f r / c by hand:
//   1 Hz: SPAC 300 m/s (kr 0.63) and CCA 320 m/s (320 m, lambda_max 400 m): both usable;
//   2 Hz: SPAC not formed (after a usable point: its curve ends), CCA 250 m/s (kr 1.51, 125 m,
//         lambda_max 300 m half-way between lambdalim's 400 m at 1 Hz and 200 m at 3 Hz);
//   3 Hz: SPAC 200 m/s (kr 2.83: in its band, but after the end), CCA 60 m/s (kr 9.4, beyond 2).
// Expected curve 400 m/s at 0.5 Hz to 240 m/s at 2.5 Hz: 360 at 1 Hz, 280 at 2 Hz, none at 3.
mtsurvey::dispersion fixture(bool expected) {
    const std::vector<std::pair<std::string, std::vector<curve_point>>> curves = {
        {"spac", {{1.0, 300.0, 290.0, 310.0}, {2.0, nan, nan, nan}, {3.0, 200.0, 190.0, 210.0}}},
        {"cca", {{1.0, 320.0, nan, 330.0}, {2.0, 250.0, 240.0, 260.0}, {3.0, 60.0, 50.0, 70.0}}},
    };
    const xy_curve lambda{{1.0, 3.0}, {400.0, 200.0}};
    const xy_curve curve{{0.5, 2.5}, {400.0, 240.0}};
    return mtsurvey::make_dispersion(30.0, 6, bands6, curves, lambda, expected ? curve : xy_curve{},
                                     11);
}

std::string text_of(void (*write)(recordio::sink&, const mtsurvey::dispersion&),
                    const mtsurvey::dispersion& d) {
    recordio::sink out;
    out.open_text();
    write(out, d);
    return out.take_text();
}

TEST(dispersion, the_table_holds_the_usable_velocities_and_their_spread) {
    const mtsurvey::dispersion d = fixture(false);
    EXPECT_EQ(d.methods[0].usable, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(d.methods[1].usable, (std::vector<bool>{true, true, false}));
    // The spread at 1 Hz: 100 (320 - 300) / 310 = 6.45 %; at 2 Hz CCA alone.
    EXPECT_EQ(text_of([](recordio::sink& o,
                         const mtsurvey::dispersion& x) { mtsurvey::write_table(o, x); },
                      d),
              "      f_Hz      spac       cca  spread_%\n"
              "    1.0000     300.0     320.0       6.5\n"
              "    2.0000         -     250.0         -\n");
}

// dispersion.txt: the rows of the table with each method's bounds, nan where there is no value
// (SPAC not usable at 2 Hz, CCA's c_low not formed at 1 Hz, one usable velocity at 2 Hz).
TEST(dispersion, the_file_holds_the_bounds_and_a_header_with_units) {
    EXPECT_EQ(text_of([](recordio::sink& o,
                         const mtsurvey::dispersion& x) { mtsurvey::write_file(o, x); },
                      fixture(false)),
              "# f_Hz spac_c_m/s spac_c_low_m/s spac_c_high_m/s cca_c_m/s cca_c_low_m/s "
              "cca_c_high_m/s spread_%\n"
              "    1.0000     300.0     290.0     310.0     320.0       nan     330.0       6.5\n"
              "    2.0000       nan       nan       nan     250.0     240.0     260.0       nan\n");
}

TEST(dispersion, the_summary_sets_each_method_against_the_expected_curve) {
    const mtsurvey::dispersion d = fixture(true);
    recordio::sink out;
    out.open_text();
    mtsurvey::write_summary(out, d, "curve.txt", "phasevel's nsr.txt");
    // Deviations by hand: SPAC 300 / 360 - 1 = -16.67 %; CCA 320 / 360 - 1 = -11.11 % and
    // 250 / 280 - 1 = -10.71 %, median -10.91 %.
    EXPECT_EQ(out.take_text(),
              "phase velocities (phasevel): spac cca; 11 windows, 3 frequencies from 1 to 3 Hz\n"
              "usable ranges, kr = 2 pi f r / c (r = 30 m, 6 stations on the circle):\n"
              "  spac   0.5 <= kr <= 3\n"
              "  cca    wavelength up to lambda_max (lambdalim on phasevel's nsr.txt; 0.25 <= kr "
              "where it gives none), kr <= 2\n"
              "      f_Hz      spac       cca  spread_%\n"
              "    1.0000     300.0     320.0       6.5\n"
              "    2.0000         -     250.0         -\n"
              "expected dispersion (curve.txt) against each method's usable velocities:\n"
              "  method  points  median_dev_%  median_|dev|_%  largest_dev_%   at_f_Hz\n"
              "    spac       1         -16.7            16.7          -16.7    1.0000\n"
              "     cca       2         -10.9            10.9          -11.1    1.0000\n");

    // Without a usable velocity the table says so, and a method without a point shows dashes.
    const std::vector<std::pair<std::string, std::vector<curve_point>>> none = {
        {"h1", {{1.0, nan, nan, nan}}}};
    const mtsurvey::dispersion e = mtsurvey::make_dispersion(30.0, 6, bands6, none, xy_curve{},
                                                             xy_curve{{0.5, 2.0}, {1.0, 1.0}}, 1);
    recordio::sink out2;
    out2.open_text();
    mtsurvey::write_summary(out2, e, "c.txt", "");
    EXPECT_EQ(out2.take_text(),
              "phase velocities (phasevel): h1; 1 window, 1 frequency from 1 to 1 Hz\n"
              "usable ranges, kr = 2 pi f r / c (r = 30 m, 6 stations on the circle):\n"
              "  h1     0.3 <= kr <= 1.3\n"
              "      f_Hz        h1  spread_%\n"
              "  (no velocity is usable at any frequency)\n"
              "expected dispersion (c.txt) against each method's usable velocities:\n"
              "  method  points  median_dev_%  median_|dev|_%  largest_dev_%   at_f_Hz\n"
              "      h1       0             -               -              -         -\n");
}

TEST(dispersion, the_picture_gets_the_usable_points_its_height_and_the_ends) {
    const mtsurvey::dispersion d = fixture(false);
    recordio::sink out;
    out.open_text();
    mtsurvey::write_usable(out, d.methods[1]);
    // A missing bound is drawn as the velocity itself.
    EXPECT_EQ(out.take_text(), " 1 320 320 330\n 2 250 240 260\n");
    EXPECT_EQ(mtsurvey::picture_top(d), 320.0);  // the highest usable velocity, not SPAC's 3 Hz

    struct row {
        std::vector<std::string> methods;
        const std::vector<method_band>* bands;
        const char* want;
    };
    // The ends of the bands (phasevel's bands.txt), those shared on one line, from the largest
    // down.
    const row rows[] = {
        {{"spac", "cca", "nccca", "h0", "h1"}, &bands6, "3 spac\n2 cca,nccca,h0\n1.3 h1\n"},
        {{"h1", "cca"}, &bands6, "2 cca\n1.3 h1\n"},
        {{"spac", "cca", "h0", "h1"}, &bands3, "1 spac,cca,h0,h1\n"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.want);
        std::vector<std::pair<std::string, std::vector<curve_point>>> curves;
        for (const std::string& m : r.methods) curves.push_back({m, {{1.0, nan, nan, nan}}});
        recordio::sink lim;
        lim.open_text();
        mtsurvey::write_limits(
            lim, mtsurvey::make_dispersion(30.0, 6, *r.bands, curves, xy_curve{}, xy_curve{}, 1));
        EXPECT_EQ(lim.take_text(), r.want);
    }
}

// A method whose curve is at other frequencies than the first's comes from another run, and one
// without a band in bands.txt was not run with these curves: both refused.
TEST(dispersion, curves_of_different_frequencies_are_refused) {
    const std::vector<std::pair<std::string, std::vector<curve_point>>> curves = {
        {"spac", {{1.0, 300.0, 290.0, 310.0}}}, {"cca", {{1.5, 300.0, 290.0, 310.0}}}};
    EXPECT_EXIT(mtsurvey::make_dispersion(30.0, 6, bands6, curves, xy_curve{}, xy_curve{}, 1),
                ::testing::ExitedWithCode(2), "the curve of cca is not at the frequencies of spac");
    EXPECT_EXIT(
        mtsurvey::make_dispersion(30.0, 6, bands3, {{"nccca", {{1.0, 300.0, 290.0, 310.0}}}},
                                  xy_curve{}, xy_curve{}, 1),
        ::testing::ExitedWithCode(2), "no usable range is known for the method 'nccca'");
}

// bands.txt as phasevel writes it is read; a line that is not a name and two rising positive
// numbers ends the tool.
TEST(dispersion, phasevel_bands_are_read_and_checked) {
    recordio_test::scratch_dir d;
    const std::vector<method_band> b = mtsurvey::read_bands(
        d.put("bands.txt", "# method kr_low kr_high\nspac 0.5 2.5\ncca 0.25 2\n"));
    ASSERT_EQ(b.size(), 2U);
    EXPECT_EQ(b[0].method, "spac");
    EXPECT_EQ(b[0].kr_low, 0.5);
    EXPECT_EQ(b[0].kr_high, 2.5);
    EXPECT_EQ(b[1].method, "cca");
    for (const char* text :
         {"spac 0.5\n", "spac 2 1\n", "spac 0 1\n", "spac\n", "spac 0.5 nan\n"}) {
        SCOPED_TRACE(text);
        EXPECT_EXIT(mtsurvey::read_bands(d.put("bad.txt", text)), ::testing::ExitedWithCode(2),
                    "line 1 of '.*bad.txt' is no 'method kr_low kr_high'");
    }
}

}  // namespace
