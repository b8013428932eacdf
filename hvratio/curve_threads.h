// hvratio/curve_threads.h: the curve file of every window of a run, the records read on the
// calling thread and the curves computed on worker threads.
//
// The calling thread reads the records once, front to back (window_records.h), and hands each
// window, as soon as its last record is read, to the workers as a copy of its samples. Each
// worker computes curves with a curve_maker of its own (window_curve.h; its FFT plan made on the
// calling thread before any worker starts, since making a plan is not thread-safe), and puts the
// text of each curve's file (output.h's curve_text) in the window's own place in the result, so
// that the calling thread, which reads the records and then writes the files, has only the
// writing left. At most windows_per_thread windows per worker wait or are being computed at any
// time, so the samples held do not grow with the number of windows.
//
// Each window's curve is computed by the same steps on the same samples whatever thread takes it,
// so the result is the same to the last bit for every number of threads.
//
// Failures (a window past the records, a line that cannot be read) are found by the reading
// thread, which ends the tool there (recordio::io_fail, status 2) before any curve is written;
// the workers have nothing to report.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hvratio/window_curve.h"
#include "windowlist/window_list.h"

namespace hvratio {

constexpr unsigned windows_per_thread = 8;  // windows in flight per worker (96 KiB each for
                                            // 4096 samples): a worker woken takes several

// curve_texts(records, wl, s, threads): the text of the curve file of each window of wl (in list
// order), its records read from the file `records`. threads: the number of workers, 0 for as many
// as the process may use (windowlist::usable_cpus()); never more than the windows. A list with no
// windows reads nothing and gives no texts.
std::vector<std::string> curve_texts(std::string_view records, const windowlist::window_list& wl,
                                     const curve_settings& s, unsigned threads = 0);

}  // namespace hvratio
