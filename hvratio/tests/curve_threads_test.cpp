// The curve files of a run made on worker threads: each window gets the curve of its own records,
// and the bytes are the same for every number of workers.
#include "hvratio/curve_threads.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "hvratio/output.h"
#include "spectral/frequencies.h"

namespace {

TEST(CurveThreads, EachWindowItsOwnCurveAndTheSameBytesOnAnyNumberOfWorkers) {
    // 40 windows of 256 samples over 2816 records of noise (raw mt19937 output, the same on every
    // platform, written in the shortest form that reads back exactly). The windows overlap and
    // come out of order (first record 1 + 64 * (37 w mod 40)), so the reader hands them over in
    // another order than the list's; with one worker the reader waits for it most of the time.
    const int nlen = 256;
    const std::size_t nw = 40;
    const std::size_t nrec = 64 * (nw - 1) + nlen;
    std::mt19937 g(11);
    std::vector<double> z(nrec), n(nrec), e(nrec);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "hvratio_curve_threads_test.txt";
    {
        std::ofstream out(file);
        for (std::size_t k = 0; k < nrec; ++k) {
            out << k;
            for (std::vector<double>* c : {&z, &n, &e}) {
                (*c)[k] = static_cast<double>(g()) / 4294967296.0 - 0.5;
                char b[32];
                const auto r = std::to_chars(b, b + sizeof b, (*c)[k]);
                out << ' ' << std::string(b, r.ptr);
            }
            out << '\n';
        }
    }
    windowlist::window_list wl;
    wl.name = "list.txt";
    wl.nlen = nlen;
    wl.dt = 0.01;
    for (std::size_t w = 0; w < nw; ++w) {
        wl.istart.push_back(static_cast<std::int32_t>(1 + 64 * (37 * w % nw)));
        wl.start.push_back(0.0);
    }
    const spectral::frequency_range r = spectral::range_for(nlen, wl.dt);
    const hvratio::curve_settings s{nlen,
                                    wl.dt,
                                    0.05,
                                    true,
                                    40.0,
                                    hvratio::horizontal_mean::quadratic,
                                    spectral::log_grid(r.fmin, r.fmax, 30)};

    const std::vector<std::string> one = hvratio::curve_texts(file.string(), wl, s, 1);
    ASSERT_EQ(one.size(), nw);
    // Window by window, the curve that one curve_maker computes from the window's own samples.
    hvratio::curve_maker maker(s);
    std::vector<double> hv(s.freqs.size());
    std::string text;
    for (std::size_t w = 0; w < nw; ++w) {
        SCOPED_TRACE("window " + std::to_string(w + 1));
        const auto i = static_cast<std::size_t>(wl.istart[w] - 1);
        maker.compute(&z[i], &n[i], &e[i], hv.data());
        hvratio::curve_text(s.freqs, hv.data(), text);
        EXPECT_EQ(one[w], text);
    }

    struct thread_case {
        unsigned threads;
        const char* from;
    };
    constexpr thread_case cases[] = {
        {2, "two workers"},
        {3, "three workers, more than the cores of a small machine"},
        {64, "more workers asked for than windows: one per window"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(hvratio::curve_texts(file.string(), wl, s, c.threads), one);
    }
    std::filesystem::remove(file);
}

}  // namespace
