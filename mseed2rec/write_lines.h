// mseed2rec/write_lines.h: the lines of the record file.
//
// One line per instant: the time in seconds since the first line, then the vertical, north and
// east samples, separated by one blank, ending in "\n". Integer samples are written as integers;
// 32-bit and 64-bit float samples in the shortest form that reads back to the same value of
// their type (std::to_chars).
//
// The time column is computed from the line's index, never by adding the interval up. When the
// sampling interval is a whole number of microseconds (1/rate: 100 Hz, 40 Hz, 0.1 Hz, ...), the
// time of line i is i times the interval, exactly, in integer arithmetic, with the fewest
// decimals that show the interval exactly (100 Hz: 0.00, 0.01, ...; 40 Hz: 0.000, 0.025, ...;
// 1 Hz: 0, 1, ...). For any other rate (3 Hz, say) it is the double nearest to i/rate, in the
// shortest form that reads back to it.
#pragma once

#include "mseed2rec/common_span.h"
#include "recordio/recordio.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mseed2rec {

struct time_column {
    bool exact = false;      // the interval is a whole number of microseconds
    std::int64_t dt_us = 0;  // the interval, when exact
    int decimals = 0;        // decimals written, when exact
    double rate = 0.0;
};

time_column time_column_for(double rate);

// Appends the time of line i (without a blank or line end).
void put_time(std::string& out, const time_column& tc, std::int64_t i);

// Writes the lines [first, first + count) to the sink, in blocks of whole lines, each with the
// time of its index minus `origin`. `columns` holds each channel's samples as runs of line
// indices in order (plan_steps.h's cover), which must cover those lines.
void write_lines(const std::array<std::vector<run>, 3>& columns, std::int64_t first,
                 std::int64_t count, std::int64_t origin, const time_column& tc,
                 recordio::sink& out);

// Writes every line of the plan, the first at time 0.
void write_lines(const line_plan& plan, recordio::sink& out);

// The sampling interval in seconds as the report shows it: "0.01", "0.025", or the shortest
// form of 1/rate.
std::string interval_text(double rate);

}  // namespace mseed2rec
