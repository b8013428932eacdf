// hvratio: the horizontal-to-vertical spectral ratio of every window of a window list, one curve
// file per window, for the running average.
//
// Command line (options.h): hvratio [options] -w WINDOWS -o OUTDIR RECORDS (or --check). Reads the
// window list (windowlist/window_list.h), the records of each window in one pass over RECORDS
// (windowlist/window_records.h) while worker threads make the windows' curves (window_curve.h,
// curve_threads.h), and writes the curves and their listing once every window is done (output.h),
// so that a run that fails leaves no curve of its own behind.
#include <string>
#include <vector>

#include "hvratio/curve_threads.h"
#include "hvratio/options.h"
#include "hvratio/output.h"
#include "recordio/recordio.h"
#include "spectral/frequencies.h"
#include "spectral/spectrum_options.h"
#include "windowlist/window_list.h"

namespace {

constexpr const char* usage_head =
    "Usage: hvratio [options] -w WINDOWS -o OUTDIR RECORDS\n"
    "       hvratio --check [options] [-w WINDOWS]\n"
    "Computes the horizontal-to-vertical spectral ratio (H/V) of every window of a window list\n"
    "and writes one curve per window, ready for runmean.\n"
    "\n"
    "RECORDS   one record per line: a time (not used; record k is at (k-1)*dt), then Z, N, E\n"
    "WINDOWS   gausspick's result list: number of windows, window length, dt, one start time\n"
    "          per line; each window covers the records gausspick tested for it\n"
    "OUTDIR    created when missing; gets hv_0001.txt ... (one per window, in list order), each\n"
    "          line 'f hv' (free-form, shortest exact form), and windows.txt (position, start\n"
    "          time, file); files are replaced only when complete, all once every window is done\n"
    "\n"
    "Per component: least-squares line removed, cosine taper, amplitude spectrum |FFT| (FFTW,\n"
    "unnormalised), Konno-Ohmachi smoothing at each output frequency fc:\n"
    "  W = (sin(x)/x)^4, x = b*log10(f/fc), over the bins 0 < f with |x| <= 2*pi (main lobe\n"
    "  and first side lobes; the bin at f = 0 takes no part).\n"
    "H = sqrt((N^2 + E^2)/2) or sqrt(N*E); H/V = H/Z; 999 where it cannot be formed (Z = 0).\n"
    "RECORDS is read once, front to back; the curves are computed meanwhile on as many threads as\n"
    "the process may use (its CPU affinity, e.g. taskset), and are the same to the last bit\n"
    "whatever their number.\n"
    "\n"
    "Options:\n"
    "  -w, --windows FILE     the window list (required)\n"
    "  -o, --outdir DIR       the output folder (required)\n";

// Then the spectral options (spectral::options_help), then these.
constexpr const char* usage_tail =
    "  --horizontal MEAN      quadratic (default) or geometric\n"
    "  --check                check the option values only (with -w also the frequencies against\n"
    "                         the list's windows): read no records, write nothing; status 0, or\n"
    "                         2 with the reason\n"
    "  --help, --version\n"
    "\n"
    "A window list with no windows: no curves, an empty windows.txt, a message, status 0.\n"
    "Exit status: 0; 2 on a usage error, a list or records file that cannot be read (the\n"
    "message names the file and line), a record line with fewer than three components, a\n"
    "window reaching past the records, or a failed write. No curve is written then.\n";

}  // namespace

int main(int argc, char** argv) {
    recordio::set_tool("hvratio");
    const std::string usage = std::string(usage_head) + spectral::options_help + usage_tail;
    recordio::answer_info_args(argc, argv, usage.c_str());
    hvratio::options opt = hvratio::parse_options(argc, argv, usage.c_str());
    if (opt.check) {
        const std::string bad = spectral::check_options(opt.spectrum);
        if (!bad.empty()) recordio::usage_fail(bad);
        if (opt.windows.empty()) recordio::stop_normal();
    }
    const windowlist::window_list wl = windowlist::read_window_list(opt.windows);

    spectral::fit_to_windows(opt.spectrum, wl.nlen, wl.dt, wl.name);
    if (opt.check) recordio::stop_normal();
    recordio::make_folder(opt.outdir);

    const std::vector<double> freqs =
        spectral::log_grid(opt.spectrum.fmin, opt.spectrum.fmax, opt.spectrum.nfreq);
    std::vector<std::string> texts;
    if (wl.start.empty()) {
        recordio::warn("the window list " + recordio::quoted_name(wl.name) +
                       " holds no windows: no curves written");
    } else {
        texts = hvratio::curve_texts(opt.records, wl,
                                     {wl.nlen, wl.dt, opt.spectrum.taper, opt.spectrum.smoothing,
                                      opt.spectrum.b, opt.mean, freqs});
    }
    hvratio::write_curves(opt.outdir, wl, texts);
    recordio::stop_normal();
}
