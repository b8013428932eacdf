// gausspick/window_plan.h: the plan of the window screening, made from the run parameters before
// any data file is read.
//
// Window iw (1 to nwin, in the order of the parameter stream) covers the records istart(iw) to
// istart(iw) + nlen - 1 of every data file; record k is line k of the file. A window whose first
// record lies before the first sample (istart below 1) is rejected at once. Every other window is
// read from the files, in the order of its first record (windows with the same first record in
// stream order), so that one pass over a file meets each window's lines in turn.
#pragma once

#include <cstdint>
#include <vector>

#include "gausspick/rpara.h"

namespace gausspick {

struct planned_window {
    std::int32_t iw;     // place in the parameter stream, from 1
    std::int64_t first;  // first record (and line) of the window
    std::int64_t last;   // last record: first + nlen - 1
};

struct window_plan {
    std::vector<planned_window> to_read;  // in the order of their first record
    std::vector<std::int32_t> early;      // rejected before any file is read, in stream order
};

window_plan plan_windows(const parablock& pb);

}  // namespace gausspick
