// windowlist/window_records.h: the records of each window, from one pass over the records file.
//
// Records file: one record per line, a leading time (not used: record k is at (k - 1) * dt, as
// the window screening takes it) and then the components Z, N and E, read free-form through the
// record layer. What a line must hold depends on the components a reader keeps:
//   zne  all three: the line's first four values are read; values after the fourth are not
//        examined. A line with fewer than four values is refused, not continued on the next line,
//        since a file with fewer than three components would otherwise be read as records that
//        straddle their lines.
//   z    the vertical alone: the time is passed over unexamined and Z, the second value, is read;
//        what follows Z is not examined (a file of time and Z alone serves).
// The components kept must be finite numbers.
//
// The file is read once, from its first line to the last record of the last window. Lines before
// the first record of every window still to come are skipped unexamined; every other line must
// hold a record. Only the records of the windows still open are kept (at most 2 * nlen records of
// each component), so memory does not grow with the file. Windows may come in any order and
// overlap; each is handed over once its last record has been read, in the order of their first
// records (ties in list order). Readers of several files of one survey, all over the same list,
// hand over the same windows in the same order, so that they can be read in lock step (the
// windows of every station at once), each reader on a thread of its own or several on one.
//
// Failures, each with a message naming the file and the line: the file cannot be opened (the tool
// ends: recordio::io_fail, status 2); a line that must hold a record holds too few values or a
// value that does not read as a real or is not finite, or the file ends before the last record of
// a window (the reader says so and stops, so that a caller reading several files on several
// threads can report one failure, the first in an order of its own; read_windows ends the tool).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "recordio/recordio.h"
#include "windowlist/window_list.h"

namespace windowlist {

enum class record_columns { zne, z };

// What window_reader::next did: handed a window over, found every window handed over already, or
// met a failure (window_reader::failure() says what).
enum class read_step { window, end, failed };

// The windows of one records file, handed over one at a time as the caller asks for them.
class window_reader {
public:
    // Opens the records file (ends the tool when it cannot be opened). wl is kept by reference and
    // must hold at least one window.
    window_reader(std::string_view records, const window_list& wl, record_columns cols);
    window_reader(const window_reader&) = delete;
    window_reader& operator=(const window_reader&) = delete;

    // The next window. On read_step::window, w is its position in the list (from 0) and z, n, e
    // point to its nlen samples of each component (n and e are nullptr for record_columns::z),
    // valid until the next call. After read_step::failed the reader reads no more.
    read_step next(std::size_t& w, const double*& z, const double*& n, const double*& e);

    // The message of the failure: "unreadable value in line 7 of 'st01.txt'", ...
    const std::string& failure() const { return failure_; }

    // After the last window: reads the lines left and returns the number of lines of the file
    // (-1 after a failure).
    std::int64_t lines_to_end();

private:
    bool read_record(std::string_view line, recordio::line_status status, std::int64_t rec);
    bool stop(std::string what);  // keeps the failure; false

    const window_list& wl_;
    record_columns cols_;
    recordio::source in_;
    std::vector<std::size_t> order_;  // the list positions in the order of their first records
    std::size_t done_ = 0;            // windows of order_ handed over
    std::vector<double> z_, n_, e_;   // the store, 2 * nlen records of each component kept
    std::int64_t base_ = 0;           // the records base_ .. base_ + held_ - 1 ...
    std::int64_t held_ = 0;
    std::size_t lo_ = 0;  // ... stand at lo_ .. lo_ + held_ - 1 of the store
    std::string failure_;
};

// Called once per window: its position in the list (from 0) and its nlen samples of Z, N and E.
using window_fn =
    std::function<void(std::size_t w, const double* z, const double* n, const double* e)>;

// Every window of wl from the records file, Z, N and E (record_columns::zne), through fn. A list
// with no windows reads nothing.
void read_windows(std::string_view records, const window_list& wl, const window_fn& fn);

}  // namespace windowlist
