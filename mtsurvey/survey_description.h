// mtsurvey/survey_description.h: the description of a survey's records that `mseed2rec --survey`
// writes for programs, read back.
//
// One item per line, its words separated by one blank; the items that the driver's helpers use:
//   origin UTC RATE INTERVAL        the instant of grid index 0, the sampling rate (Hz) and
//                                   interval (s)
//   segment K FIRST LINES FROM TO LINE
//                                   the K-th continuous run of instants that every station has
//                                   (K from 1, in time order): grid index of its first instant,
//                                   its number of instants, the UTC of its first and last, and
//                                   the index (from 0) of its first line in every station's
//                                   records file, or "-" when it was not written
// Other items (station, gap, overlap, offgrid, records) are passed over here.
//
// read_description(name): ends the tool (recordio::io_fail) with the file and line when the file
// cannot be read, holds no origin or more than one, a malformed origin or segment line, an
// interval that is not a positive number, or segments out of order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mtsurvey {

struct segment {
    int k = 0;
    std::int64_t first = 0;  // grid index of its first instant
    std::int64_t lines = 0;  // instants
    std::string from, to;    // UTC of its first and last instant
    bool written = false;
    std::int64_t line = 0;  // when written: index (from 0) of its first line in the records files
};

struct survey_description {
    std::string origin;    // UTC of grid index 0
    std::string interval;  // the sampling interval as written ("0.01")
    double dt = 0.0;       // the same, read
    std::vector<segment> segments;
};

survey_description read_description(std::string_view name);

// The time of grid index g from the origin in seconds, g times the interval as written: exact in
// decimal digits for an interval written with digits and a decimal point ("0.01": 4096 gives
// "40.96", 0 gives "0.00"), the shortest real of g * dt for any other form.
std::string grid_seconds(std::int64_t g, const survey_description& d);

}  // namespace mtsurvey
