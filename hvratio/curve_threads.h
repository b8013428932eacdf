// hvratio/curve_threads.h: the curve of every window of a run, the records read on the calling
// thread and the curves computed on worker threads.
//
// The calling thread reads the records once, front to back (window_records.h), and hands each
// window, as soon as its last record is read, to the workers as a copy of its samples. Each
// worker computes curves with a curve_maker of its own (window_curve.h; its FFT plan made on the
// calling thread before any worker starts, since making a plan is not thread-safe) and writes
// each into the window's own place in the result. At most windows_per_thread windows per worker
// wait or are being computed at any time, so memory does not grow with the number of windows.
//
// Each window's curve is computed by the same steps on the same samples whatever thread takes it,
// so the result is the same to the last bit for every number of threads.
//
// Failures (a window past the records, a line that cannot be read) are found by the reading
// thread, which ends the tool there (recordio::io_fail, status 2) before any curve is written;
// the workers have nothing to report.
#pragma once

#include <string_view>
#include <vector>

#include "hvratio/window_curve.h"
#include "hvratio/window_list.h"

namespace hvratio {

constexpr unsigned windows_per_thread = 3;  // windows in flight per worker: one computed, two
                                            // ready, so that a worker never waits for the reader
                                            // while the reader is ahead

// curves_of(records, wl, s, threads): the curves of the windows of wl, read from the file
// `records`, one after another in list order (s.freqs.size() values each). threads: the number
// of workers, 0 for as many as the process may use (gausspick::usable_cpus()); never more than
// the windows. A list with no windows reads nothing and gives no values.
std::vector<double> curves_of(std::string_view records, const window_list& wl,
                              const curve_settings& s, unsigned threads = 0);

}  // namespace hvratio
