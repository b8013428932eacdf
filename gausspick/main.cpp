// gausspick: judges candidate windows of the records of several stations for normality and
// writes the list of accepted windows.
//
// Standard input: the parameter stream (rpara.h). Data files: one record per line (screen.h).
// Standard output, one value per line: the number of accepted windows (I14), the window length
// nlen * dt (F14.8), dt (F14.8), and for each accepted window in stream order its start time
// (istart - 1) * dt (F14.8).
#include "gausspick/rpara.h"
#include "gausspick/screen.h"
#include "recordio/recordio.h"
#include "windowlist/window_list.h"

namespace {

constexpr const char* usage =
    "Usage: gausspick < parameters.txt > accepted.txt\n"
    "Keeps the candidate time windows in which every component of every station, with its\n"
    "straight-line trend removed, passes a Jarque-Bera type normality test at the 99 % level.\n"
    "\n"
    "Standard input, one item per line (the rest of a numeric line is ignored):\n"
    "  number of data files\n"
    "  number of component values per record (after the leading value)\n"
    "  one data file name per line (a name ends at its first blank)\n"
    "  number of candidate windows\n"
    "  window length (s)\n"
    "  sampling interval dt (s)\n"
    "  one window start time per line (s)\n"
    "Data files: one record per line, a leading value (ignored) then the component values.\n"
    "Standard output, one value per line: the number of accepted windows (I14), the window\n"
    "length in whole samples times dt (F14.8), dt (F14.8), and the start time of each accepted\n"
    "window on the sampling grid (F14.8). Windows that a data file does not cover are rejected\n"
    "with a warning on standard error.\n"
    "Exit status: 0; 2 when a parameter is missing, unreadable or unusable (window shorter than\n"
    "2 samples, dt not positive), a data file is missing, or a write fails.\n";

}  // namespace

int main(int argc, char** argv) {
    recordio::set_tool("gausspick");
    recordio::answer_info_args(argc, argv, usage);
    gausspick::parablock pb;
    gausspick::flblock fb;
    gausspick::rpara(recordio::source::std_in(), pb, fb);
    gausspick::screen(pb, fb);

    windowlist::write_window_list(recordio::sink::std_out(), pb.nlen, pb.dt,
                                  gausspick::accepted_starts(pb));
    recordio::stop_normal();
}
