// hvratio_floor: the floor of an hvratio run, for the benchmark only: the same FFTs and nothing
// else. Makes the plan hvratio makes for windows of NLEN samples (spectral::spectrum), then fills
// its input and takes the amplitude spectrum 3 * NWIN times (three components per window). Prints
// the sum of the amplitudes (so that nothing is optimised away).
//   usage: hvratio_floor NLEN NWIN
#include <cstdlib>
#include <vector>

#include "recordio/recordio.h"
#include "spectral/fft.h"

int main(int argc, char** argv) {
    recordio::set_tool("hvratio_floor");
    if (argc != 3) recordio::io_fail("usage: hvratio_floor NLEN NWIN");
    const int nlen = std::atoi(argv[1]);
    const long nwin = std::atol(argv[2]);
    if (nlen < 2 || nwin < 0) recordio::io_fail("usage: hvratio_floor NLEN NWIN");
    spectral::spectrum fft(nlen);
    std::vector<double> amp(static_cast<std::size_t>(fft.bins()));
    double sum = 0.0;
    for (long t = 0; t < 3 * nwin; ++t) {
        double* x = fft.input();
        // A series that changes from transform to transform: a ramp with a step.
        for (int i = 0; i < nlen; ++i) x[i] = static_cast<double>((i * 7 + t) % 101) - 50.0;
        fft.amplitudes(amp.data());
        sum += amp[static_cast<std::size_t>(t % fft.bins())];
    }
    recordio::sink::std_out().write_list({"sum", sum});
    recordio::stop_normal();
}
