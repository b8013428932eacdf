// gausspick/rpara.h: the parameter stream and the two blocks it fills.
//
// The stream, in the order of reading (each number one free-form read that takes the first value
// of its line and skips the rest; each name one whole line):
//   1 nfile   number of data files                    32-bit integer
//   2 ncomp   component values per data record       32-bit integer
//   3 nfile lines: one data-file name each           whole line, cut at its first blank
//   4 nwin    number of candidate windows             32-bit integer
//   5 twin    window length                           64-bit real (not kept)
//   6 dt      sampling interval                       64-bit real
//   7 nwin lines: the start time of one window each  64-bit real
// Window length, sampling interval and start times share one time unit, never converted.
//
// Storage is sized from the counts read (and grows only as names and start times are actually
// read), so no count of files, components, windows or samples can overrun it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "recordio/recordio.h"

namespace gausspick {

// Run parameters. iflag is written by the window screening, not by rpara.
struct parablock {
    double dt = 0.0;                   // sampling interval
    std::int32_t nfile = 0;            // number of data files
    std::int32_t nwin = 0;             // number of candidate windows
    std::int32_t nlen = 0;             // window length in samples
    std::vector<std::int32_t> istart;  // per window: record number (from 1) of its first sample
    std::int32_t ncomp = 0;            // component values per record after the leading value
    std::vector<std::int32_t> iflag;   // per window: 1 accepted, 0 rejected
};

// Data-file names: the text of each name line up to, not including, its first blank.
struct flblock {
    std::vector<std::string> fname;
};

// The name in a 200-character name field: the text before its first blank. A field without a
// blank (a line of 200 characters or more with none among them) keeps all 200 characters.
std::string cut_name(std::string_view field);

// rpara(in, pb, fb): reads the parameter stream from `in` and fills every field of pb except
// iflag, and fb.fname (nfile names; none when nfile is 0 or below).
// Ends the tool through recordio::io_fail, before any data file is opened, on:
//   - the stream ending early, or a line whose first item does not read as the number wanted;
//   - a sampling interval that is zero, negative or not finite;
//   - a window length that gives fewer than 2 samples (or more than a 32-bit count holds);
//   - a start time whose record number is not a 32-bit integer (not a number, or far beyond
//     the range of any file).
// Nothing is written to standard output.
void rpara(recordio::source& in, parablock& pb, flblock& fb);

}  // namespace gausspick
