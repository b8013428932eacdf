// lambdalim: the longest wavelength that the centreless circular-array method can measure
// within a tolerated bias, for each frequency's noise-to-signal ratio.
//
// Standard input, free-form:
//   r N          array radius (real), number of sensors (integer)
//   alpha        tolerated bias (real)
//   f eps        one line per frequency until the end of input: frequency, noise-to-signal ratio
// Standard output, one line per data line: f and v = f * lambda_max as two E15.7 fields.
// A data line that cannot be read ends the run normally after one warning on standard error;
// a missing or unreadable control line ends it with a report and a non-zero status.
#include <cstdint>

#include "lambdalim/dfzero.h"
#include "lambdalim/rkmin4nsr2.h"
#include "recordio/recordio.h"

namespace {

constexpr const char* usage =
    "Usage: lambdalim < control-and-data.txt > lambda.txt\n"
    "Gives, per frequency, the longest wavelength that the centreless circular-array method can\n"
    "measure within a tolerated bias, from the noise-to-signal ratio at that frequency.\n"
    "\n"
    "Standard input, read free-form:\n"
    "  line 1   r N      array radius, number of sensors\n"
    "  line 2   alpha    tolerated bias (0.05 for 5 %)\n"
    "  then     f eps    one line per frequency until the end of input: frequency and\n"
    "                    noise-to-signal ratio\n"
    "Standard output: one line per frequency, f and v = f * lambda_max (in the unit of r per\n"
    "second), as two E15.7 fields. When a Bessel evaluation fails the line\n"
    "' Error:nz or ierr in cbesj() nz ierr' ends the output.\n"
    "Exit status: 0, also after the Bessel error line or an unreadable data line (which is\n"
    "reported on standard error); 2 when a control line is missing or cannot be read, or a\n"
    "write fails.\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace lambdalim;
    recordio::set_tool("lambdalim");
    recordio::answer_info_args(argc, argv, usage);
    recordio::source& in = recordio::source::std_in();
    recordio::sink& out = recordio::sink::std_out();

    // Steps 1 and 2: the control lines; n goes straight into the parameter record.
    double r = 0.0;
    recordio::read_list_or_fail(in, {r, param.n}, "radius and number of sensors");
    double alpha = 0.0;
    recordio::read_list_or_fail(in, {alpha}, "tolerated bias");
    param.shrink = 1.0 - alpha;

    for (;;) {
        // Step 3: eps goes straight into the parameter record. The end of input ends the run;
        // so does a line that cannot be read, with a warning.
        double f = 0.0;
        const recordio::read_result line = recordio::read_list(in, {f, param.eps});
        if (line.outcome == recordio::read_status::bad)
            recordio::warn("stopped at an unreadable data line: " + line.error);
        if (line.outcome != recordio::read_status::ok) break;

        // Step 4: a fresh search from the same ends and guess; its status is not used.
        double b = kr_lower;
        double c = kr_upper;
        std::int32_t status = 0;
        dfzero(rkmin4nsr2, b, c, kr_guess, re, ae, status);
        const double kr_min = b;

        // Steps 5 and 6.
        const double v = (r * f) * (two_pi / kr_min);
        out.write_line(recordio::format_line("(4e15.7)", {f, v}));
    }
    recordio::stop_normal();
}
