// hvratio/options.h: the command line.
//
//   hvratio [options] -w WINDOWS -o OUTDIR RECORDS
//   hvratio --check [options] [-w WINDOWS]
//
// Options take their value as the next argument or after '=' (--fmin=0.5); numbers are read as
// the record layer reads a free-form value. -w/--windows, -o/--outdir and exactly one RECORDS
// argument are required ("--" ends the options, so a RECORDS name may begin with '-'), except with
// --check, which only checks the option values (and, with -w, the frequencies against the list's
// windows) and reads no records.
#pragma once

#include <string>

#include "spectral/spectrum_options.h"

#include "hvratio/ratio.h"

namespace hvratio {

struct options {
    std::string windows;  // the window list
    std::string outdir;   // folder of the curves
    std::string records;  // the records file
    bool check = false;   // --check: check the options, read no records, write nothing
    spectral::spectrum_options spectrum;  // frequencies, smoothing, taper
    horizontal_mean mean = horizontal_mean::quadratic;
};

// parse_options(argc, argv): the options, with the defaults filled in (taper, b, nfreq; the
// spectral ones read by spectral::take_option).
// A missing or unknown option, a value that does not read or lies outside its range (b positive
// and finite; taper in [0, 0.5]; nfreq whole) ends the tool with a message and status 2.
// --help and --version, wherever they stand, are answered with `usage` and the version
// (recordio::answer_info_args).
options parse_options(int argc, char** argv, const char* usage);

}  // namespace hvratio
