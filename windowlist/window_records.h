// windowlist/window_records.h: the records of each window, from one pass over the records file.
//
// Records file: one record per line, a leading time (not used: record k is at (k - 1) * dt, as
// the window screening takes it) and then the components Z, N and E, read free-form through the
// record layer; values after the fourth of a line are not examined. A record must stand on one
// line: a line with fewer than four values is refused, not continued on the next line, since a
// file with fewer than three components would otherwise be read as records that straddle its
// lines.
//
// The file is read once, from its first line to the last record of the last window. Lines before
// the first record of every window still to come are skipped unexamined; every other line must
// hold a record whose components are finite numbers. Only the records of the windows still open
// are kept (at most 2 * nlen records of each component), so memory does not grow with the file.
// Windows may come in any order and overlap; each is handed over once its last record has been
// read, in the order of their first records (ties in list order).
//
// Ends the tool (recordio::io_fail, status 2), with a message naming the file and the line, when
// the file cannot be opened, a line that must hold a record holds fewer than four values or a
// value that does not read as a real or is not finite, or the file ends before the last record
// of a window.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "windowlist/window_list.h"

namespace windowlist {

// Called once per window: its position in the list (from 0) and its nlen samples of Z, N and E.
using window_fn =
    std::function<void(std::size_t w, const double* z, const double* n, const double* e)>;

void read_windows(std::string_view records, const window_list& wl, const window_fn& fn);

}  // namespace windowlist
