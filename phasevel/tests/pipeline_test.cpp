// The spectral quantities of every window, read in lock step on worker threads: the same bits on
// any number of threads, the power spectral density of white noise, and the one failure reported
// whatever thread meets which.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "phasevel/array_response.h"
#include "phasevel/curves.h"
#include "phasevel/quantities.h"
#include "phasevel/window_quantities.h"

namespace {

namespace fs = std::filesystem;

// A centre and four circle stations, each a file of `lines` records "t Z N E" of white noise of
// standard deviation sigma (its own generator per station), in a folder named for the test.
struct scene {
    fs::path dir;
    phasevel::array_layout a;
    windowlist::window_list wl;

    scene(int lines, double sigma, int nlen, int nwin, int hop) {
        const char* test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = fs::path(::testing::TempDir()) / ("phasevel_pipeline_" + std::string(test));
        fs::create_directories(dir);
        a.radius = 20.0;
        for (int s = 0; s < 5; ++s) {
            const std::string name = (dir / ("st" + std::to_string(s) + ".txt")).string();
            std::mt19937_64 gen(static_cast<std::uint64_t>(1000 + s));
            std::normal_distribution<double> noise(0.0, sigma);
            std::ofstream out(name);
            for (int k = 0; k < lines; ++k) out << 0.01 * k << ' ' << noise(gen) << " 0 0\n";
            if (s == 0) {
                a.centre = 0;
                a.stations.push_back({name, true, 0.0, 0.0});
            } else {
                a.circle.push_back(s);
                a.stations.push_back({name, false, 90.0 * (s - 1), a.radius});
            }
        }
        wl.name = "list.txt";
        wl.nlen = nlen;
        wl.dt = 0.01;
        for (int w = 0; w < nwin; ++w) {
            wl.istart.push_back(1 + w * hop);
            wl.start.push_back(0.01 * w * hop);
        }
    }
    ~scene() { fs::remove_all(dir); }

    // Replaces line k (from 1) of station s's file.
    void spoil(int s, int k, const std::string& text) {
        const std::string name = a.stations[static_cast<std::size_t>(s)].file;
        std::ifstream in(name);
        std::string all, line;
        for (int i = 1; std::getline(in, line); ++i) all += (i == k ? text : line) + "\n";
        in.close();
        std::ofstream(name) << all;
    }
};

phasevel::spectra_settings settings(double fmin, double fmax) {
    return {0.05, true, 40.0, {fmin, std::sqrt(fmin * fmax), fmax}};
}

TEST(Pipeline, TheSameBitsOnAnyNumberOfThreads) {
    // 13 windows of 256 samples at 50 % overlap, out of list order.
    scene sc(1800, 1000.0, 256, 13, 128);
    std::swap(sc.wl.istart[2], sc.wl.istart[9]);
    std::swap(sc.wl.start[2], sc.wl.start[9]);
    const phasevel::array_response resp(sc.a);
    const auto one = phasevel::window_quantities(sc.a, resp, sc.wl, settings(1.0, 40.0), 1);
    ASSERT_EQ(one.size(),
              13u * 3u * static_cast<std::size_t>(phasevel::quantity_layout(sc.a).size));
    for (const unsigned t : {2u, 3u, 6u}) {
        SCOPED_TRACE(t);
        const auto many = phasevel::window_quantities(sc.a, resp, sc.wl, settings(1.0, 40.0), t);
        ASSERT_EQ(many.size(), one.size());
        EXPECT_EQ(std::memcmp(many.data(), one.data(), one.size() * sizeof(double)), 0);
    }
}

TEST(Pipeline, PowerSpectralDensityOfWhiteNoise) {
    // White noise of standard deviation 100 counts at dt = 0.01 s has the one-sided density
    // 2 sigma^2 dt = 200 counts^2/Hz at every frequency (by hand). 150 windows of 512 samples,
    // smoothed at 25 to 35 Hz over 21 to 30 bins' effective width (NumPy: (sum w)^2 / sum w^2 of
    // the Konno-Ohmachi weights): a standard error below 1.8 % for each value, 0.6 % for their
    // mean over the five stations and three frequencies. Each within 8 %, the mean within 2.5 %
    // (a density left uncorrected for the 5 % taper would be 6.25 % low).
    scene sc(150 * 512, 100.0, 512, 150, 512);
    const phasevel::array_response resp(sc.a);
    const auto s = settings(25.0, 35.0);
    const auto q = phasevel::window_quantities(sc.a, resp, sc.wl, s, 2);
    const auto r =
        phasevel::combine(sc.a, resp, {}, s.freqs, 150, q, phasevel::psd_scale(512, 0.01, 0.05));
    double mean = 0.0;
    for (std::size_t i = 0; i < s.freqs.size(); ++i) {
        for (std::size_t st = 0; st < 5; ++st) {
            SCOPED_TRACE("frequency " + std::to_string(s.freqs[i]) + ", station " +
                         std::to_string(st));
            EXPECT_NEAR(r.psd[i][st], 200.0, 16.0);
            mean += r.psd[i][st] / 15.0;
        }
    }
    EXPECT_NEAR(mean, 200.0, 5.0);
}

// Runs the pipeline on the scene and ends the process as it would end the tool.
void run(const scene& sc, unsigned threads) {
    const phasevel::array_response resp(sc.a);
    phasevel::window_quantities(sc.a, resp, sc.wl, settings(1.0, 40.0), threads);
}

TEST(PipelineDeathTest, TheFirstFailureInWindowThenStationOrder) {
    // Windows of 256 samples every 256 lines. Station 3 spoils window 5 (line 5 * 256 + 10),
    // station 1 window 7 (line 7 * 256 + 3): station 3's comes first. In the same window, station
    // 1 and station 4 spoil lines 1290 and 1283: station 1's comes first, though its line lies
    // after the other's.
    scene sc(2560, 1000.0, 256, 10, 256);
    sc.spoil(3, 5 * 256 + 10, "1 x");
    sc.spoil(1, 7 * 256 + 3, "1 x");
    for (const unsigned t : {1u, 2u, 6u}) {
        SCOPED_TRACE(t);
        EXPECT_EXIT(run(sc, t), ::testing::ExitedWithCode(2),
                    "unreadable value in line 1290 of '[^']*st3.txt'");
    }
    sc.spoil(1, 5 * 256 + 10, "1 y");
    sc.spoil(4, 5 * 256 + 3, "1 z");
    for (const unsigned t : {1u, 2u, 6u}) {
        SCOPED_TRACE(t);
        EXPECT_EXIT(run(sc, t), ::testing::ExitedWithCode(2),
                    "unreadable value in line 1290 of '[^']*st1.txt'");
    }
}

TEST(PipelineDeathTest, RecordsOfDifferentLengthsAreRefused) {
    scene sc(1000, 1000.0, 256, 3, 256);
    std::ofstream(sc.a.stations[2].file, std::ios::app) << "10 1 0 0\n";
    EXPECT_EXIT(run(sc, 2), ::testing::ExitedWithCode(2),
                "the records files differ in length: '[^']*st0.txt' holds 1000 lines, "
                "'[^']*st2.txt' 1001");
}

}  // namespace
