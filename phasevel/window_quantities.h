// phasevel/window_quantities.h: the quantities of quantities.h for every window of a run, the
// records of all stations read in lock step on worker threads.
//
// Per station and window, in this order of steps, each from the spectral module:
//   1. the least-squares straight line removed, as the window screening removes it, and
//   2. the cosine taper (spectral/detrend_taper.h);
//   3. the complex spectrum X(k) (spectral/fft.h).
// Per window, once every station's spectrum is in:
//   4. the quantities at every bin (cross_spectra.h);
//   5. their values at the output frequencies from the table of bin weights: Konno-Ohmachi
//      smoothing, or linear interpolation when smoothing is off (spectral/smoothing.h; every
//      quantity through the same table, side by side).
// The plans, the taper and the table are made once and serve every window of the run.
//
// Threads. Each station's records file has a reader of its own (windowlist::window_reader, the
// vertical component alone), which hands its windows over in the order of their first records.
// Workers (as many as the process may use, never more than the stations plus one) take jobs from
// one queue: a station's next window (steps 1 to 3, its spectrum put in the window's slot), the
// station furthest behind first; or a window whose slot holds every station's spectrum (steps 4
// and 5). A fixed set of slots bounds how far one station may run ahead of the others, so the
// samples and spectra held stay flat. Each window's quantities are computed by the same steps on
// the same samples whatever thread takes it, so the result is the same to the last bit for every
// number of threads.
//
// Failures. The files are opened first, in the order of the stations (a file that cannot be
// opened ends the tool). A failed read (a line that is no record, a window past the end of a
// file) stops the readers; the failure reported is the first in the order of the windows and,
// within a window, of the stations, whichever thread met it first (the readers of earlier
// windows and stations are let finish up to it), so the message does not depend on the threads.
// After the last window every file is read to its end, and files of different numbers of lines
// are refused: the records of one survey stand on one grid from one instant. Each failure ends the
// tool (recordio::io_fail, status 2) on the calling thread.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "phasevel/array_file.h"
#include "phasevel/array_response.h"
#include "windowlist/window_list.h"

namespace phasevel {

constexpr std::size_t slots_per_thread = 4;  // windows in flight per worker

struct spectra_settings {
    double taper = 0.0;         // fraction tapered at each end
    bool smoothing = true;      // Konno-Ohmachi smoothing; off: linear interpolation
    double b = 0.0;             // Konno-Ohmachi bandwidth coefficient
    std::vector<double> freqs;  // output frequencies
};

// What sees each station's samples of each window as read (before step 1): the window's position
// in the list, the station's index, its wl.nlen samples. Called on the thread that read them:
// safe from several threads at once for different windows and stations.
using raw_hook =
    std::function<void(std::size_t window, std::size_t station, const double* z, int n)>;

// window_quantities(a, resp, wl, s, threads, raw): for each window of wl (list order), each output
// frequency, the quantity_layout(a).size quantities. threads: 0 for as many as the process may
// use (windowlist::usable_cpus()). raw, when given, sees every station's samples of every window.
// A list with no windows reads nothing.
std::vector<double> window_quantities(const array_layout& a, const array_response& resp,
                                      const windowlist::window_list& wl, const spectra_settings& s,
                                      unsigned threads = 0, const raw_hook& raw = {});

// The factor that turns a mean power of quantities.h into a one-sided power spectral density in
// counts^2 / Hz, corrected for the taper, so that for stationary records its integral over
// frequency is their variance: dt / sum(taper^2).
double psd_scale(int nlen, double dt, double taper);

}  // namespace phasevel
