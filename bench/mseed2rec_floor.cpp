// The floor of bench/mseed2rec_bench.sh: the lines mseed2rec writes for the benchmark's station,
// from the same samples held in memory as they are, through the same formatting routine and sink.
// The samples come from a file of raw 32-bit samples (channel after channel), read in one piece:
// the floor pays what any program that holds a day of samples pays (the memory, taken from the
// same sample store as mseed2rec's, and the copy from the page cache) and what mseed2rec's output
// costs, but no decoding, sorting or checking. The time
// of the writing alone (to the last flush of standard output) goes to standard error in seconds.
//
// Usage: mseed2rec_floor --make N RAWFILE   writes the three random walks of N samples that
//                                           mseedpack --generate N packs, as raw samples
//        mseed2rec_floor RAWFILE            the lines at 100 Hz on standard output
#include "mseed2rec/common_span.h"
#include "mseed2rec/records.h"
#include "mseed2rec/tools/pack.h"
#include "mseed2rec/write_lines.h"
#include "recordio/recordio.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    recordio::set_tool("mseed2rec_floor");
    if (argc == 4 && std::strcmp(argv[1], "--make") == 0) {
        const long n = std::atol(argv[2]);
        std::FILE* fp = std::fopen(argv[3], "wb");
        if (fp == nullptr) recordio::io_fail(recordio::file_failure("open", argv[3], errno));
        for (unsigned c = 0; c < 3; ++c) {
            const mseedpack::samples v = mseedpack::walk('i', n, c);
            if (std::fwrite(v.i.data(), 4, v.i.size(), fp) != v.i.size())
                recordio::io_fail(recordio::file_failure("write", argv[3], errno));
        }
        if (std::fclose(fp) != 0)
            recordio::io_fail(recordio::file_failure("close", argv[3], errno));
        return 0;
    }
    if (argc != 2) recordio::io_fail("usage: mseed2rec_floor [--make N] RAWFILE");
    std::FILE* fp = std::fopen(argv[1], "rb");
    if (fp == nullptr) recordio::io_fail(recordio::file_failure("open", argv[1], errno));
    std::fseek(fp, 0, SEEK_END);
    const long bytes = std::ftell(fp);
    std::fseek(fp, 0, SEEK_SET);
    const long n = bytes / 12;
    mseed2rec::store st;
    auto* const samples = static_cast<std::int32_t*>(st.take('i', 3 * n));
    if (std::fread(samples, 4, static_cast<std::size_t>(3 * n), fp) !=
        static_cast<std::size_t>(3 * n))
        recordio::io_fail(recordio::file_failure("read", argv[1], errno));
    std::fclose(fp);

    mseed2rec::line_plan plan;
    plan.rate = 100.0;
    plan.lines = n;
    for (std::size_t c = 0; c < 3; ++c)
        plan.columns[c].push_back({0, n, 'i', samples + static_cast<std::ptrdiff_t>(c) * n});
    const auto t0 = std::chrono::steady_clock::now();
    mseed2rec::write_lines(plan, recordio::sink::std_out());
    if (std::fflush(stdout) != 0) recordio::io_fail("cannot write standard output");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
    std::fprintf(stderr, "%.6f\n", took.count());
    recordio::stop_normal();
}
