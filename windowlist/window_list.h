// windowlist/window_list.h: the window list: the windows that the screening accepted, written by
// gausspick and read by the tools that work on those windows.
//
// The list, one value per line (written I14, F14.8, F14.8, F14.8...; read free-form, each value
// the first item of its line, the rest of the line ignored):
//   1        nwin   number of windows                        32-bit integer, 0 or more
//   2        twin   window length (nlen * dt)                64-bit real
//   3        dt     sampling interval                        64-bit real, positive
//   4 ...    one start time per window, nwin lines           64-bit real
// The window length in samples and each window's first record come from these numbers exactly
// as the screening takes them (window_arith.h), so a window here covers the very records that
// were tested for it. Lines after the last start time are not read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "recordio/recordio.h"

namespace windowlist {

struct window_list {
    std::string name;                  // the file, as given
    double twin = 0.0;                 // window length as read
    double dt = 0.0;                   // sampling interval
    std::int32_t nlen = 0;             // window length in samples
    std::vector<double> start;         // per window, in list order: the start time as read
    std::vector<std::int32_t> istart;  // per window: record number (from 1) of its first sample
};

// read_window_list(name): reads the list. Ends the tool (recordio::io_fail, status 2) with a
// message naming the file and the line when the file cannot be opened, ends early, holds a value
// that does not read as its type, or holds a number the windows cannot be formed from: a negative
// count, a sampling interval that is not a positive finite number, a length of fewer than 2
// samples, a start time before the first record (or beyond any 32-bit record number).
window_list read_window_list(std::string_view name);

// write_window_list(out, nlen, dt, istart): writes the list of the windows whose first records
// are istart (in that order): their number (I14), the window length in whole samples nlen * dt
// (F14.8), dt (F14.8), then each window's start time on the sampling grid (istart - 1) * dt
// (F14.8).
void write_window_list(recordio::sink& out, std::int32_t nlen, double dt,
                       const std::vector<std::int32_t>& istart);

// start_fits(istart, dt): whether the start time of a window whose first record is istart,
// (istart - 1) * dt, fits the list's F14.8 field: below 100000 s, about 27.8 hours of records
// at any rate. A later start is written as asterisks, as any fixed field too narrow for its value,
// and no reader takes it.
bool start_fits(std::int32_t istart, double dt);

}  // namespace windowlist
