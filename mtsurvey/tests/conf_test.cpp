// Reading survey.conf against the table of its keys: every value's form and range, the messages
// and their lines, the defaults, and the derived values.
#include "mtsurvey/conf_keys.h"
#include "mtsurvey/conf_read.h"

#include "recordio/tests/scratch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using mtsurvey::survey_conf;

survey_conf read_text(const recordio_test::scratch_dir& d, const std::string& text) {
    recordio::source in;
    EXPECT_TRUE(in.open_old(d.put("survey.conf", text)));
    return mtsurvey::read_conf(in, "s/survey.conf");
}

std::string value_of(const survey_conf& c, const std::string& key) {
    for (const auto& s : c.settings) {
        if (s.key == key) return s.value + "|" + std::to_string(s.line);
    }
    return "no such key";
}

const std::string array = "center = XX.A.00\ncircle = XX.B.00 XX.C.00\nradius = 30\n";

TEST(conf, a_right_file_gives_every_key_in_the_tables_order_with_defaults) {
    recordio_test::scratch_dir d;
    // CR LF ends, comments, blank lines, blanks around keys and values, a list with runs of
    // blanks and tabs.
    const survey_conf c = read_text(d,
                                    "# a survey\r\n\r\n  center=XX.A.00\r\ncircle =  XX.B.00 \t "
                                    "XX.C.00  \r\nradius = 12.5\r\nhv_bandwidth = none\r\n"
                                    "hv_peak_band = .5 \t 1e1\r\n");
    EXPECT_TRUE(c.errors.empty()) << c.errors.front();
    ASSERT_EQ(c.settings.size(), mtsurvey::conf_keys().size() + 4);
    for (std::size_t i = 0; i < mtsurvey::conf_keys().size(); ++i) {
        EXPECT_EQ(c.settings[i].key, mtsurvey::conf_keys()[i].key);
    }
    EXPECT_EQ(value_of(c, "center"), "XX.A.00|3");
    EXPECT_EQ(value_of(c, "circle"), "XX.B.00 XX.C.00|4");
    EXPECT_EQ(value_of(c, "window"), "40.96|0");  // the default window of the README
    EXPECT_EQ(value_of(c, "bias"), "0.05|0");
    EXPECT_EQ(value_of(c, "hv_bandwidth"), "none|6");
    EXPECT_EQ(value_of(c, "hv_fmin"), "|0");  // hvratio's own default
    EXPECT_EQ(value_of(c, "hv_peak_band"), ".5 1e1|7");
    EXPECT_EQ(value_of(c, "ncenter"), "1|0");
    EXPECT_EQ(value_of(c, "ncircle"), "2|0");
    EXPECT_EQ(value_of(c, "stations"), "XX.A.00 XX.B.00 XX.C.00|0");
    EXPECT_EQ(value_of(c, "radius_km"), "0.0125|0");
    EXPECT_EQ(value_of(c, "azimuths"), "0 180|0");  // two stations equally spaced from 0
}

// The azimuths left out: 360 j / N for the j-th station on the circle from 0, each in the shortest
// form that reads back as that double (Python's repr of 360.0 * j / N).
TEST(conf, azimuths_left_out_are_equally_spaced_from_0) {
    struct row {
        const char* circle;
        const char* want;
    };
    const row rows[] = {
        {"XX.A.00 XX.B.00 XX.C.00 XX.D.00 XX.E.00", "0 72 144 216 288"},
        {"XX.A.00 XX.B.00 XX.C.00 XX.D.00 XX.E.00 XX.F.00 XX.G.00",
         "0 51.42857142857143 102.85714285714286 154.28571428571428 205.71428571428572 "
         "257.14285714285717 308.57142857142856"},
        {"", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.circle);
        recordio_test::scratch_dir d;
        const survey_conf c =
            read_text(d, std::string("center = XX.Z.00\ncircle = ") + r.circle + "\nradius = 30\n");
        EXPECT_TRUE(c.errors.empty()) << c.errors.front();
        EXPECT_EQ(value_of(c, "azimuths"), std::string(r.want) + "|0");
    }
    // Given, they are kept as written, one blank between them.
    recordio_test::scratch_dir d;
    const survey_conf c = read_text(d, array + "azimuths =  10  200.5\n");
    EXPECT_EQ(value_of(c, "azimuths"), "10 200.5|4");
}

// Every default must pass its own key's check (a default the table itself refused would fail
// every survey that leaves the key out).
TEST(conf, every_default_passes_its_own_check) {
    recordio_test::scratch_dir d;
    std::string text = array;
    for (const auto& k : mtsurvey::conf_keys()) {
        if (k.fallback.empty() || k.required) continue;
        text += std::string(k.key) + " = " + std::string(k.fallback) + "\n";
    }
    const survey_conf c = read_text(d, text);
    EXPECT_TRUE(c.errors.empty()) << c.errors.front();
}

TEST(conf, each_wrong_value_is_named_with_its_line) {
    struct row {
        const char* line;
        const char* want;  // the message, after "s/survey.conf:4: "
    };
    // The forms and ranges of the table; the line comes first, the array after it.
    const row rows[] = {
        {"radius = 30 m", "radius: '30 m' is not a radius in metres (a decimal number above 0)"},
        {"radius = 0", "radius: '0' is not a radius in metres (a decimal number above 0)"},
        {"radius = 1e2", "radius: '1e2' is not a radius in metres (a decimal number above 0)"},
        {"components = 4", "components: '4' is not 1 (vertical), 2 (horizontal) or 3 (all)"},
        {"skip = yes", "skip: 'yes' is not 0 or 1"},
        {"window = 0", "window: '0' is not a length in seconds above 0"},
        {"window = nan", "window: 'nan' is not a length in seconds above 0"},
        {"overlap = 100", "overlap: '100' is not a percentage from 0 up to (not including) 100"},
        {"overlap = -0", "overlap: '-0' is not a percentage from 0 up to (not including) 100"},
        {"bias = 1", "bias: '1' is not a tolerated bias between 0 and 1 (such as 0.05)"},
        {"runmean_xlimit = twenty", "runmean_xlimit: 'twenty' is not a number"},
        {"hv_expected_peak = 3 Hz", "hv_expected_peak: '3 Hz' is not a frequency in Hz above 0"},
        {"hv_nfreq = 1 2", "hv_nfreq: '1 2' is not one word"},
        {"hv_peak_band = 1 ten", "hv_peak_band: 'ten' is not a frequency in Hz"},
        {"pv_taper = 0.1 0.2", "pv_taper: '0.1 0.2' is not one word"},
        {"azimuths = 0 120 240", "azimuths: 3 azimuths for 2 stations on the circle"},
        {"expected_dispersion =", "expected_dispersion: no value given"},
        {"files = ", "files: no value given"},
        {"colour = red", "colour: unknown key"},
        {"= 3", "survey.conf: unknown key (nothing before =)"},
        {"radius", "survey.conf: not a line key = value: radius"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.line);
        recordio_test::scratch_dir d;
        const std::string line = r.line;
        std::string text = line + "\ncenter = XX.A.00\ncircle = XX.B.00 XX.C.00\n";
        if (!line.starts_with("radius")) text += "radius = 30\n";
        const survey_conf c = read_text(d, text);
        std::vector<std::string> at1;
        for (const auto& e : c.errors) {
            if (e.starts_with("s/survey.conf:1: ")) at1.push_back(e.substr(17));
        }
        ASSERT_EQ(at1.size(), 1u) << (c.errors.empty() ? "no error" : c.errors.front());
        EXPECT_EQ(at1[0], r.want);
    }
}

// A station's network begins with a letter or a digit ('-' or '_' could start a formula in a
// spreadsheet that opens hv_peaks.csv).
TEST(conf, a_station_begins_with_a_letter_or_a_digit) {
    recordio_test::scratch_dir d;
    const survey_conf c =
        read_text(d, "center = -X.A.00\ncircle = XX.B.00 _Y.C.00 9.D.\nradius = 30\n");
    EXPECT_EQ(c.errors, (std::vector<std::string>{
                            "s/survey.conf:1: center: '-X.A.00' is not a station NET.STA.LOC",
                            "s/survey.conf:2: circle: '_Y.C.00' is not a station NET.STA.LOC"}));
}

// hv_peak_band: two frequencies above 0, the lower first ('1 ten' is a word that is no number,
// above).
TEST(conf, a_peak_band_is_two_frequencies_the_lower_first) {
    const char* const wrong[] = {"1", "1 5 10", "10 1", "2 2.0", "0 10"};
    for (const char* band : wrong) {
        SCOPED_TRACE(band);
        recordio_test::scratch_dir d;
        const survey_conf c = read_text(d, array + "hv_peak_band = " + band + "\n");
        EXPECT_EQ(c.errors,
                  std::vector<std::string>{"s/survey.conf:4: hv_peak_band: '" + std::string(band) +
                                           "' is not two frequencies in Hz above 0, "
                                           "the lower first (such as 1 10)"});
    }
}

TEST(conf, keys_missing_given_twice_or_in_conflict) {
    recordio_test::scratch_dir d;
    const survey_conf c = read_text(d,
                                    "center = XX.A.00\n"
                                    "circle = XX.B.00 XX.A.00 B.00\n"
                                    "azimuths = 0\n"
                                    "center = XX.C.00\n");
    const std::vector<std::string> want = {
        "s/survey.conf: radius: missing: radius of the circle in metres (a plain decimal number)",
        "s/survey.conf:2: circle: 'B.00' is not a station NET.STA.LOC",
        "s/survey.conf:2: circle: XX.A.00 is listed twice (also in center)",
        "s/survey.conf:3: azimuths: 1 azimuth for 3 stations on the circle",
        "s/survey.conf:4: center: given twice (also on line 1)",
    };
    EXPECT_EQ(c.errors, want);
    // The keys that a message names are marked, so that no tool checks their values again.
    for (const auto& st : c.settings) {
        const bool named =
            st.key == "center" || st.key == "circle" || st.key == "radius" || st.key == "azimuths";
        EXPECT_EQ(st.ok, !named) << st.key;
    }

    // No station at all, said once the rest is right.
    const survey_conf none = read_text(d, "center =\ncircle =\nradius = 3\n");
    EXPECT_EQ(none.errors,
              std::vector<std::string>{"s/survey.conf:2: circle: no station in center or circle"});
}

TEST(conf, radius_in_kilometres_by_moving_the_decimal_point) {
    struct row {
        const char* m;
        const char* km;
        const char* from;
    };
    // Hand-derived: three places to the left, a zero before the point, no digit rounded.
    const row rows[] = {
        {"30", "0.030", "the example's radius"},
        {"12.5", "0.0125", "a decimal"},
        {"1500", "1.500", "a kilometre and a half"},
        {".5", "0.0005", "no integer part"},
        {"00030", "0.030", "leading zeros dropped"},
        {"123456.789", "123.456789", "long"},
        {"0.333333333333", "0.000333333333333", "every digit kept"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.from);
        EXPECT_EQ(mtsurvey::metres_to_km(r.m), r.km);
    }
}

}  // namespace
