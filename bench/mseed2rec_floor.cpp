// The floor of bench/mseed2rec_bench.sh: the lines mseed2rec writes for the benchmark's station,
// made from samples already in memory (the same random walks mseedpack --generate packs) and
// written through the same formatting routine and sink. What mseed2rec spends beyond this is the
// reading and decoding of the records and the checks.
// Usage: mseed2rec_floor N   (N samples per channel at 100 Hz; lines on standard output)
#include "mseed2rec/common_span.h"
#include "mseed2rec/tools/pack.h"
#include "mseed2rec/write_lines.h"
#include "recordio/recordio.h"

#include <cstdlib>

int main(int argc, char** argv) {
    recordio::set_tool("mseed2rec_floor");
    const long n = argc > 1 ? std::atol(argv[1]) : 0;
    mseedpack::samples cols[3];
    for (unsigned c = 0; c < 3; ++c) cols[c] = mseedpack::walk('i', n, c);
    mseed2rec::line_plan plan;
    plan.rate = 100.0;
    plan.lines = n;
    for (std::size_t c = 0; c < 3; ++c) plan.columns[c].push_back({0, n, 'i', cols[c].i.data()});
    mseed2rec::write_lines(plan, recordio::sink::std_out());
    recordio::stop_normal();
}
