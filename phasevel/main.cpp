// phasevel: Rayleigh-wave phase velocities of a circular array from the vertical records of its
// stations (SPAC, CCA, ncCCA, H0, H1), the noise-to-signal ratio and the power spectra.
//
// Command line (options.h): phasevel [options] -w WINDOWS -a ARRAY -o OUTDIR (or --check). Reads
// the ARRAY file (array_file.h) and the window list, the records of every station in lock step
// while worker threads make each window's spectral quantities (window_quantities.h), forms the
// curves (curves.h) and writes them, OUTDIR made, once everything is formed (output.h), so that a
// run that fails leaves no file or folder of its own behind.
#include <string>
#include <vector>

#include "phasevel/array_file.h"
#include "phasevel/array_response.h"
#include "phasevel/bands.h"
#include "phasevel/curves.h"
#include "phasevel/options.h"
#include "phasevel/output.h"
#include "phasevel/station_check.h"
#include "phasevel/window_quantities.h"
#include "recordio/recordio.h"
#include "spectral/frequencies.h"
#include "spectral/spectrum_options.h"
#include "windowlist/window_list.h"

namespace {

// main builds the full usage text with the bands, the method names and the spectral options
// between these pieces. The threads part states 0.05, two standard errors and the last 30 % by
// hand; these match turn_floor, turn_z and 1 - arm_share of inversion.h, so a change to those
// constants needs this text changed too.
constexpr const char* usage_head =
    "Usage: phasevel [options] -w WINDOWS -a ARRAY -o OUTDIR\n"
    "       phasevel --check [options] [-w WINDOWS] [-a ARRAY]\n"
    "Rayleigh-wave phase velocities of a circular array from the vertical records of its\n"
    "stations, by SPAC, CCA, ncCCA, H0 and H1; the noise-to-signal ratio; the power spectra.\n"
    "\n"
    "WINDOWS   gausspick's result list: number of windows, window length, dt, one start time\n"
    "          per line; each window covers the records gausspick tested for it\n"
    "ARRAY     one item per line ('#' starts a comment):\n"
    "            radius R            metres: the distance of every circle station that gives\n"
    "                                none of its own (needed only then)\n"
    "            center FILE         the station at the centre, the origin (optional)\n"
    "            circle FILE AZ [R]  a station on the circle: its azimuth in degrees clockwise\n"
    "                                from north (0 <= AZ < 360) and its own distance R from the\n"
    "                                centre in metres, as laid in the field; at least 3\n"
    "            other FILE AZ R     a station off the circle (an inner one, say): its spectrum\n"
    "                                is in psd.txt and stations.txt, but no method uses it\n"
    "          No two stations at one place. kr below is k times the circle's mean distance.\n"
    "          FILE: a records file (one record per line: a time, then Z; what follows Z is not\n"
    "          read), looked for in the ARRAY file's folder, then in the working folder; in\n"
    "          double quotes when it holds blanks.\n"
    "          The files must hold the same number of lines (one grid from one instant).\n"
    "OUTDIR    created when missing; gets, written once everything is formed, each file but\n"
    "          nsr.txt opening with a '#' line naming its columns and units:\n"
    "            spac.txt cca.txt nccca.txt h0.txt h1.txt   (the methods run) one line per\n"
    "                   frequency: f c c_low c_high ratio; c the phase velocity (m/s), c_low and\n"
    "                   c_high the lower and higher velocity read from ratio -/+ one standard\n"
    "                   error (jackknife over the windows); nan where a value cannot be formed\n"
    "                   (c and its bounds for a ratio outside the method's branch, a bound\n"
    "                   outside it, the bounds with fewer than two windows). Each curve ends\n"
    "                   where its ratio has turned back past the end of its branch: from the\n"
    "                   next frequency on, c c_low c_high are nan and the ratio is written\n"
    "            nsr.txt  f eps, the noise-to-signal ratio, where it is a positive number, up to\n"
    "                   the end of ncCCA's curve (the data lines that lambdalim reads; no '#'\n"
    "                   line)\n"
    "            psd.txt  f and each station's power spectral density (counts^2/Hz, one-sided,\n"
    "                   corrected for the taper), in the order of ARRAY; nan with no window\n"
    "            bands.txt  the usable band of each method run, for the array's N circle\n"
    "                   stations: a '#' line, then 'method kr_low kr_high' per method\n"
    "            stations.txt  per station: index kind power_ratio clipped constant windows\n"
    "                   verdict file (see the station check below)\n"
    "            windows.txt  position and start time of each window used\n"
    "\n"
    "Per station and window: least-squares line removed, cosine taper, FFT (FFTW); the cross-\n"
    "spectra averaged over the windows and smoothed at each output frequency (Konno-Ohmachi, as\n"
    "hvratio). With Zc the centre, Z0 = mean of the circle spectra Z_j, Z1 = mean of\n"
    "Z_j exp(-i th_j), and kr the wavenumber times the circle's mean radius:\n"
    "  SPAC   rho = mean_j Re[G_cj / sqrt(G_cc G_jj)] = J0(kr)      on kr < 3.83 (needs centre)\n"
    "  CCA    G_Z0Z0 / G_Z1Z1 = J0^2(kr) / J1^2(kr)                 on kr < 2.40\n"
    "  ncCCA  (G_Z0Z0 - n/N) / (G_Z1Z1 - n/N) = J0^2 / J1^2, n the estimated noise power\n"
    "  H0     G_Z0Z0 / G_cc = J0^2(kr)                              on kr < 2.40 (needs centre)\n"
    "  H1     G_Z1Z1 / G_cc = J1^2(kr)                              on kr < 1.84 (needs centre)\n"
    "(J0, J0^2, J1^2 taken at the stations' own places for waves from all directions: for equally\n"
    "spaced stations the same up to aliases J_N(kr)^2.) Incoherent noise eps = n/P biases every\n"
    "ratio but ncCCA: rho = J0/(1+eps), CCA = (J0^2+eps/N)/(J1^2+eps/N), H0 = (J0^2+eps/N)/\n"
    "(1+eps), H1 = (J1^2+eps/N)/(1+eps); each method is written as it is defined, and ncCCA is\n"
    "the one that compensates. eps is estimated from the circle's power outside the azimuthal\n"
    "modes 0 and +-1 (needs 4 circle stations; ncCCA too).\n"
    "Where to trust the curves: at long wavelengths (small kr) every ratio moves little with kr\n"
    "and noise biases all but ncCCA (for CCA, lambdalim gives the longest usable wavelength from\n"
    "nsr.txt); near the end of its branch a ratio flattens; and directional aliasing (terms in\n"
    "J_N(kr)) grows with kr/N: ";

// Then the bands (bands_help), then this and the options.
constexpr const char* usage_threads =
    "A curve is followed over frequency (kr rises with f): once its ratio has come to the last\n"
    "30 % of its branch, a ratio back from the most advanced one by more than 0.05 and two\n"
    "standard errors ends the curve at that most advanced ratio.\n"
    "Station check: each station's power spectrum against the stations' median (median ratio\n"
    "over frequency), and each window's raw samples: a station departs when its power is\n"
    "off by more than a factor of 2 either way, or when 5 % of its windows or more are clipped\n"
    "(1 % of the samples, at least 8, at the window's largest or smallest value) or hold a\n"
    "constant stretch (10 % of the window). Each is named on standard error (phasevel still\n"
    "runs with it; an ARRAY file without the station leaves it out).\n"
    "The records are read once, in lock step, on as many threads as the process may use (its CPU\n"
    "affinity, e.g. taskset); the results are the same to the last bit whatever their number.\n"
    "\n"
    "Options:\n"
    "  -w, --windows FILE     the window list (required)\n"
    "  -a, --array FILE       the ARRAY file (required)\n"
    "  -o, --outdir DIR       the output folder (required)\n"
    "  --methods LIST         some of ";
// Then the methods' names, then:
constexpr const char* usage_methods_tail = " (default: every one the array allows)\n";

// Then the spectral options (spectral::options_help), then these.
constexpr const char* usage_tail =
    "  --check                check the option values only (with -w also the frequencies against\n"
    "                         the windows, with -a also the methods against the array); reads no\n"
    "                         records, writes nothing\n"
    "  --help, --version\n"
    "\n"
    "A window list with no windows: every value nan, a message, status 0 (no records read).\n"
    "Exit status: 0; 2 on a usage error, an ARRAY, list or records file that cannot be read or\n"
    "is wrong (the message names the file and line), records of different lengths, a window\n"
    "reaching past the records, or a failed write. No file is written then.\n";

}  // namespace

int main(int argc, char** argv) {
    recordio::set_tool("phasevel");
    const std::string usage = std::string(usage_head) + phasevel::bands_help() + usage_threads +
                              phasevel::method_names(",") + usage_methods_tail +
                              spectral::options_help + usage_tail;
    // The assembled text is handed over before the options are parsed, so that the info arguments
    // the usage lists (--help, --version) can be answered with it.
    recordio::answer_info_args(argc, argv, usage.c_str());
    phasevel::options opt = phasevel::parse_options(argc, argv, usage.c_str());

    phasevel::array_layout a;
    std::vector<phasevel::method> methods;
    // The array is read in a normal run and in a check given -a. A check without -a leaves a
    // default-constructed and methods empty, and such a run stops below before any record file is
    // opened.
    if (!opt.check || !opt.array.empty()) {
        a = phasevel::read_array(opt.array);
        methods = phasevel::methods_for(opt, a);
    }
    // With no window list, a check has nothing more to test than the options and, with -a, the
    // methods against the array.
    if (opt.check && opt.windows.empty()) recordio::stop_normal();

    const windowlist::window_list wl = windowlist::read_window_list(opt.windows);
    // The spectral options are set against the list's window length and sampling step; this is the
    // check that --check with -w promises, done before any record is opened.
    spectral::fit_to_windows(opt.spectrum, wl.nlen, wl.dt, wl.name);
    // Every check is done by here; a check run reads no records and writes nothing.
    if (opt.check) recordio::stop_normal();
    // An empty window list opens no record files, as the usage text says.
    if (!wl.start.empty()) phasevel::open_records(a);
    // The output folder is only checked here and is made just before the files are written, so an
    // error anywhere in between leaves no folder or file of its own.
    phasevel::check_outdir(opt.outdir);

    // The same grid goes to window_quantities and to combine. combine reads q as freqs.size()
    // blocks per window, so both must get this one vector.
    const std::vector<double> freqs =
        spectral::log_grid(opt.spectrum.fmin, opt.spectrum.fmax, opt.spectrum.nfreq);
    // Each branch that combine builds keeps a reference to resp, so resp has to live, as it does
    // here, until combine returns.
    const phasevel::array_response resp(a);
    phasevel::note_others(a);
    std::vector<double> q;
    // samples is sized stations by windows and is filled through the hook while window_quantities
    // reads the records, so the station check can see the raw samples of each window.
    phasevel::station_samples samples(a.stations.size(), wl.start.size());
    // With no windows, q stays empty; combine, given nwin = 0, returns before reading it, with
    // every value NaN.
    if (wl.start.empty()) {
        recordio::warn("the window list " + recordio::quoted_name(wl.name) +
                       " holds no windows: every value is nan");
    } else {
        q = phasevel::window_quantities(
            a, resp, wl, {opt.spectrum.taper, opt.spectrum.smoothing, opt.spectrum.b, freqs}, 0,
            samples.hook());
    }
    // nwin must equal the number of windows whose quantities q holds. The density scale is formed
    // from the window length, the sampling step and the taper.
    const phasevel::array_curves r =
        phasevel::combine(a, resp, methods, freqs, wl.start.size(), q,
                          phasevel::psd_scale(wl.nlen, wl.dt, opt.spectrum.taper));
    // This step must follow combine, because the power check reads the per-station densities that
    // combine averages over the windows.
    const std::vector<phasevel::station_verdict> checked = phasevel::check_stations(r.psd, samples);
    // Departing stations are only named; the run goes on with every station.
    phasevel::warn_stations(a, checked);
    // Everything is formed by now, so the folder is made and the files are written last: the
    // station file first, then the results.
    recordio::make_folder(opt.outdir);
    phasevel::write_stations(opt.outdir, a, checked);
    // The number of circle stations is passed as an int, since the usage text ties bands.txt to
    // the array's N circle stations.
    phasevel::write_results(opt.outdir, r, freqs, wl, static_cast<int>(a.circle.size()));
    // The run ends with status 0, the normal exit status named in the usage text.
    recordio::stop_normal();
}
