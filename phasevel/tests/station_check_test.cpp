// A station that departs from the others: the statistic of a window's raw samples, and the
// verdicts from the power spectra and the windows' statistics.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "phasevel/sample_check.h"
#include "phasevel/station_check.h"

namespace {

namespace fs = std::filesystem;

// floor(a sin(0.37 i) + b sin(0.113 i + 1) + 0.5), i = 0 .. n - 1: two tones that never repeat,
// a live record at a few thousand counts (a = 3000, b = 2000) or a quiet one (30, 20).
std::vector<double> two_tones(int n, double a, double b) {
    std::vector<double> z(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        z[static_cast<std::size_t>(i)] =
            std::floor(a * std::sin(0.37 * i) + b * std::sin(0.113 * i + 1.0) + 0.5);
    }
    return z;
}

TEST(SampleCheck, ClippedAndConstantWindows) {
    std::vector<double> live = two_tones(1024, 3000, 2000);
    std::vector<double> clipped = live;
    for (double& v : clipped) v = std::fmax(-3500.0, std::fmin(3500.0, v));
    std::vector<double> stuck = live;
    for (int i = 300; i < 450; ++i) stuck[static_cast<std::size_t>(i)] = 7.0;
    std::vector<double> short_clipped = two_tones(256, 3000, 2000);
    for (double& v : short_clipped) v = std::fmax(-4200.0, std::fmin(4200.0, v));
    const std::vector<double> flat(1024, 5.0);
    struct {
        const std::vector<double>* z;
        int run, at_max, at_min;
        bool clipped, constant;
        const char* from;
    } const cases[] = {
        // The counts: NumPy on the same samples.
        {&live, 2, 1, 1, false, false, "live, +-4995 counts"},
        {&clipped, 6, 110, 106, true, false,
         "clipped at +-3500: 110 and 106 of 1024 at the limits"},
        {&stuck, 150, 1, 1, false, true, "150 of 1024 samples held at 7"},
        {&short_clipped, 4, 15, 14, true, false, "256 samples: 15 at the limit, at least 8 needed"},
        {&flat, 1024, 1024, 1024, false, true, "one value throughout: constant, not clipped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        const phasevel::window_samples d =
            phasevel::describe_samples(c.z->data(), static_cast<int>(c.z->size()));
        EXPECT_EQ(d.longest_run, c.run);
        EXPECT_EQ(d.at_max, c.at_max);
        EXPECT_EQ(d.at_min, c.at_min);
        EXPECT_EQ(d.clipped(), c.clipped);
        EXPECT_EQ(d.constant(), c.constant);
    }
    // A quiet record, 25 counts RMS, reaches its extremes a few times (NumPy: 4 and 3 samples).
    const std::vector<double> quiet = two_tones(1024, 30, 20);
    const phasevel::window_samples q = phasevel::describe_samples(quiet.data(), 1024);
    EXPECT_EQ(q.at_max, 4);
    EXPECT_EQ(q.at_min, 3);
    EXPECT_FALSE(q.clipped());
}

// Windows of 100 samples: a live one (a ramp), one clipped (10 samples at its largest value),
// one with a constant stretch of 10.
std::vector<double> window_of(const char* kind) {
    std::vector<double> z(100);
    for (int i = 0; i < 100; ++i) z[static_cast<std::size_t>(i)] = i % 2 == 0 ? i : -i;
    const std::string k = kind;
    if (k == "clipped") {
        for (int i = 0; i < 10; ++i) z[static_cast<std::size_t>(10 * i)] = 500.0;
    } else if (k == "constant") {
        for (int i = 40; i < 50; ++i) z[static_cast<std::size_t>(i)] = 3.0;
    }
    return z;
}

TEST(StationCheck, PowerClippedAndConstantAgainstTheOthers) {
    // Three stations of densities 1, 4 and 16 at every frequency, against their median, 4: 0.25, 1
    // and 4 (by hand). A frequency with a NaN density is left out; one where the first station
    // is dead gives it 0, the median of its four ratios (0, 0.25, 0.25, 0.25) is still 0.25.
    // Station 2 (index 1) has one clipped window of 20 (5 %: it departs) or of 21 (4.8 %: it does
    // not); station 3 two constant windows.
    const std::vector<std::vector<double>> psd = {
        {1, 4, 16}, {2, 8, 32}, {0.0, 4, 16}, {std::nan(""), 4, 16}, {0.5, 2, 8}};
    phasevel::array_layout a;
    a.centre = 0;
    a.stations = {{"c.txt", true, 0.0, 0.0},
                  {"my data/s1.txt", false, 90.0, 20.0},
                  {"s2.txt", false, 180.0, 20.5}};
    a.circle = {1};
    a.others = {2};
    for (const std::size_t windows : {20u, 21u}) {
        SCOPED_TRACE(windows);
        phasevel::station_samples samples(3, windows);
        const auto hook = samples.hook();
        for (std::size_t w = 0; w < windows; ++w) {
            for (std::size_t s = 0; s < 3; ++s) {
                const char* kind = s == 1 && w == 7                ? "clipped"
                                   : s == 2 && (w == 3 || w == 11) ? "constant"
                                                                   : "live";
                const std::vector<double> z = window_of(kind);
                hook(w, s, z.data(), 100);
            }
        }
        const std::vector<phasevel::station_verdict> v = phasevel::check_stations(psd, samples);
        ASSERT_EQ(v.size(), 3u);
        EXPECT_EQ(v[0].power_ratio, 0.25);
        EXPECT_EQ(v[1].power_ratio, 1.0);
        EXPECT_EQ(v[2].power_ratio, 4.0);
        EXPECT_EQ(v[1].clipped, 1);
        EXPECT_EQ(v[2].constant, 2);
        EXPECT_EQ(v[0].verdict, "power");
        EXPECT_EQ(v[1].verdict, windows == 20 ? "clipped" : "ok");
        EXPECT_EQ(v[2].verdict, "power,constant");
        if (windows != 20) continue;

        const fs::path dir = fs::path(::testing::TempDir()) / "phasevel_station_check_test";
        fs::create_directories(dir);
        phasevel::write_stations(dir.string(), a, v);
        std::stringstream text;
        text << std::ifstream(dir / "stations.txt").rdbuf();
        EXPECT_EQ(text.str(),
                  "# index kind power_ratio clipped_windows constant_windows windows verdict file "
                  "(nan: no window)\n"
                  " 1 center 0.25 0 0 20 power c.txt\n"
                  " 2 circle 1 1 0 20 clipped my data/s1.txt\n"
                  " 3 other 4 0 2 20 power,constant s2.txt\n");
        fs::remove_all(dir);
    }
}

TEST(StationCheck, ADeadStationAndThreeWhereOneDeparts) {
    // By hand: densities 0, 4, 4 and 0, 2, 2 (medians 4 and 2): the dead station's ratio 0, the
    // others 1; densities 5, 5, 50 and 2, 2, 20 (medians 5 and 2): the loud one's 10, the others 1.
    const std::vector<std::vector<double>> dead = {{0.0, 4, 4}, {0.0, 2, 2}};
    const std::vector<std::vector<double>> loud = {{5, 5, 50}, {2, 2, 20}};
    const phasevel::station_samples none(3, 0);
    const auto d = phasevel::check_stations(dead, none);
    const auto l = phasevel::check_stations(loud, none);
    EXPECT_EQ(d[0].power_ratio, 0.0);
    EXPECT_EQ(d[0].verdict, "power");
    EXPECT_EQ(d[1].verdict, "ok");
    EXPECT_EQ(l[2].power_ratio, 10.0);
    EXPECT_EQ(l[2].verdict, "power");
    EXPECT_EQ(l[0].verdict, "ok");
    EXPECT_EQ(l[1].verdict, "ok");
}

TEST(StationCheck, NoWindowsNoVerdict) {
    const std::vector<std::vector<double>> psd(4, std::vector<double>(3, std::nan("")));
    const phasevel::station_samples none(3, 0);
    for (const phasevel::station_verdict& v : phasevel::check_stations(psd, none)) {
        EXPECT_TRUE(std::isnan(v.power_ratio));
        EXPECT_EQ(v.verdict, "ok");
    }
}

}  // namespace
