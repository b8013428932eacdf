// gausspick/screen.h: the window screening. Every candidate window is judged in every data file
// and every component: the window's samples, once their least-squares straight line is removed,
// must pass the Jarque-Bera type test at the 99% level with the small-sample critical value.
//
// Data files: one record per line, record k at time (k - 1) * dt; a record is a leading value
// (ignored) and then ncomp component values, read free-form: a line with too few values goes on
// into the next line, further values on a line are ignored. Lines before a window are skipped
// whole, unexamined. Windows are judged independently: they may come in any order and overlap.
//
// Verdicts (pb.iflag, one per window): 1 accepted, 0 rejected. A window is rejected
//   - when a component of a file fails the test (the remaining files are still judged);
//   - when its first record lies before the first sample (istart below 1): one warning line;
//   - when a file does not cover it to its last record (the file ends, or a record cannot be
//     read, first): one warning line naming the file and the window. No stale samples are ever
//     tested.
// Warning lines come in the order of the windows in the stream, and within a window in the order
// of the files. A data file that cannot be opened ends the tool through recordio's failure,
// after the warnings that come before it in that order. Every window opens every file, one that
// starts before the first sample too; with no window at all, no file is opened.
#pragma once

#include <cstdint>
#include <string>

#include "gausspick/rpara.h"

namespace gausspick {

// The test of one component of one window: d(1..nlen) detrended in place (dtrd mode 1), its
// moments, jb = skew^2/6 + (kurt + 3)^2/24, and jbtest(2, 2, nlen, jb). Returns 1 (accept) or 0.
int judge_component(double* d, std::int32_t nlen);

// Where a warning line goes: recordio::warn in the tool.
using warn_fn = void (*)(const std::string&);

// The warning texts, shared by both reading strategies.
std::string early_window_text(std::int32_t iw, const parablock& pb);
// `ended`: the file ended after line `line` (0 for an empty file); else the value that could not
// be read stands in line `line`.
std::string uncovered_text(std::int32_t iw, const parablock& pb, const std::string& name,
                           bool ended, std::int64_t line);

// screen(pb, fb, say): judges every window, reading each data file once, from its first line to
// the last record of its last window; memory grows with the window length and not with the
// length of the files. Fills pb.iflag (nwin verdicts).
void screen(parablock& pb, const flblock& fb, warn_fn say = recordio::warn);

}  // namespace gausspick
