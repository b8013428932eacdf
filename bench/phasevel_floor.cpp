// phasevel_floor: the floors of a phasevel run, for the benchmark only.
//   phasevel_floor fft NLEN NTRANSFORMS   the FFTs alone: the plan phasevel makes for windows of
//                                         NLEN samples (spectral::spectrum), its input filled and
//                                         the complex spectrum taken NTRANSFORMS times (one per
//                                         station and window), on one thread
//   phasevel_floor read RECORDS...        every line of each records file read once through the
//                                         record layer, the time passed over and Z scanned, as
//                                         phasevel's readers do for every record of a window, on
//                                         one thread, and nothing else
// Prints a sum of what it made (so that nothing is optimised away).
#include <cstdlib>
#include <string_view>

#include "recordio/recordio.h"
#include "spectral/fft.h"

namespace {

double ffts(int nlen, long count) {
    spectral::spectrum fft(nlen);
    double sum = 0.0;
    for (long t = 0; t < count; ++t) {
        double* x = fft.input();
        // A series that changes from transform to transform: a ramp with a step.
        for (int i = 0; i < nlen; ++i) x[i] = static_cast<double>((i * 7 + t) % 101) - 50.0;
        const fftw_complex* out = fft.transform();
        sum += out[t % fft.bins()][0];
    }
    return sum;
}

double read_z(const char* name) {
    recordio::source in;
    recordio::open_old_or_fail(in, name);
    std::string_view line;
    double sum = 0.0;
    while (in.next_line(line) != recordio::line_status::end) {
        double z = 0.0;
        bool bad = false;
        if (recordio::scan_column(line, 1, z, bad) == 2) sum += z;
    }
    return sum;
}

}  // namespace

int main(int argc, char** argv) {
    recordio::set_tool("phasevel_floor");
    const std::string_view mode = argc > 1 ? argv[1] : "";
    double sum = 0.0;
    if (mode == "fft" && argc == 4) {
        const int nlen = std::atoi(argv[2]);
        const long count = std::atol(argv[3]);
        if (nlen < 2 || count < 0) recordio::io_fail("usage: phasevel_floor fft NLEN NTRANSFORMS");
        sum = ffts(nlen, count);
    } else if (mode == "read" && argc > 2) {
        for (int i = 2; i < argc; ++i) sum += read_z(argv[i]);
    } else {
        recordio::io_fail("usage: phasevel_floor fft NLEN NTRANSFORMS | read RECORDS...");
    }
    recordio::sink::std_out().write_list({"sum", sum});
    recordio::stop_normal();
}
