// gausspick/screen.h: the window screening. Every candidate window is judged in every data file
// and every component: the window's samples, once their least-squares straight line is removed,
// must pass the Jarque-Bera type test at the 99% level with the small-sample critical value.
//
// Data files: one record per line, record k at time (k - 1) * dt; a record is a leading value
// (ignored) and then ncomp component values, read free-form: a line with too few values goes on
// into the next line, further values on a line are ignored. Lines before a window are skipped
// whole, unexamined. Windows are judged independently: they may come in any order and overlap.
//
// The screening in three steps: the plan of the windows (window_plan.h), one sweep of each data
// file that judges every window in it (sweep.h; the files swept in parallel, sweeps.h), and the
// combination below.
//
// Verdicts (pb.iflag, one per window): 1 accepted, 0 rejected. A window is accepted when every
// file accepted it. It is rejected
//   - when a component of a file fails the test;
//   - when its first record lies before the first sample (istart below 1): one warning line;
//   - when a file does not cover it to its last record (the file ends, or a value cannot be
//     read, first): one warning line naming the file and the window. No stale samples are ever
//     tested.
// Warning lines come in the order of the windows in the stream, and within a window in the order
// of the files. Every window opens every file, so a data file that cannot be opened ends the
// tool through recordio's failure at the first window: after that window's warnings from the
// files before it, and nothing else. With no window at all, no file is opened.
#pragma once

#include <string>
#include <vector>

#include "gausspick/rpara.h"
#include "gausspick/sweeps.h"
#include "gausspick/window_plan.h"

namespace gausspick {

// Where a warning line goes: recordio::warn in the tool.
using warn_fn = void (*)(const std::string&);

// The combination: fills pb.iflag (nwin verdicts) from the plan and the per-file results and
// writes the warnings; ends the tool at a file that could not be opened.
void combine(parablock& pb, const flblock& fb, const window_plan& plan,
             const std::vector<file_sweep>& files, warn_fn say);

// screen(pb, fb, say, threads): the plan, the sweeps (on `threads` threads; 0: every CPU the
// process may use) and the combination.
void screen(parablock& pb, const flblock& fb, warn_fn say = recordio::warn, unsigned threads = 0);

// The first records of the accepted windows (iflag 1), in the order of the parameter stream: what
// the result list holds.
std::vector<std::int32_t> accepted_starts(const parablock& pb);

}  // namespace gausspick
