// gausspick/sweep.h: the sweep of one data file: the file read once, front to back, and every
// planned window judged in it.
//
// Each window reads its records as a free-form read that begins at the window's first line
// would: one record after the other, each beginning on the line after the last line of the one
// before; a record with too few values in its line goes on into the following lines (blank lines
// add nothing); the rest of a record's last line is skipped. Lines before a window are passed
// over unexamined. A line that an open window needs is parsed once and handed to every window
// open at it. When a window's last record has come in, each of its components is tested
// (judge.h). Memory holds the samples of the windows open at once, never the file.
#pragma once

#include <cstdint>
#include <vector>

#include "gausspick/window_plan.h"
#include "recordio/recordio.h"

namespace gausspick {

enum class verdict : unsigned char {
    accepted,    // every component passed the test
    rejected,    // a component failed the test
    ends,        // the file ends before the window's last record
    unreadable,  // a value of the window's records does not read (or its line is overlong)
};

struct window_result {
    verdict v = verdict::ends;
    std::int64_t line = 0;  // ends: the file's last line (0: the file is empty); unreadable: the
                            // line of the value
};

// Sweeps the file of `in` (open, not yet read) for the windows of plan.to_read, records of a
// leading value and ncomp components, windows of nlen records. Returns one result per window of
// plan.to_read, in that order.
std::vector<window_result> sweep_file(recordio::source& in, const window_plan& plan,
                                      std::int32_t ncomp, std::int32_t nlen);

}  // namespace gausspick
