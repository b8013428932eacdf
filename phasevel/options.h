// phasevel/options.h: the command line.
//
//   phasevel [options] -w WINDOWS -a ARRAY -o OUTDIR
//   phasevel --check [options] [-w WINDOWS] [-a ARRAY]
//
// Options take their value as the next argument or after '=' (--fmin=0.5); numbers are read as
// the record layer reads a free-form value. -w/--windows, -a/--array and -o/--outdir are required,
// except with --check, which checks the option values (and, with -w, the frequencies against the
// list's windows; with -a, the methods against the array) and writes nothing.
#pragma once

#include <string>
#include <vector>

#include "spectral/spectrum_options.h"

#include "phasevel/methods.h"

namespace phasevel {

struct options {
    std::string windows;  // the window list
    std::string array;    // the ARRAY file
    std::string outdir;   // folder of the results
    bool check = false;   // --check: check the options, read no records, write nothing
    spectral::spectrum_options spectrum;  // frequencies, smoothing, taper
    std::vector<method> methods;          // as named by --methods, in that order; empty: not given
};

// parse_options(argc, argv, usage): the options, with the defaults filled in (taper, b, nfreq; the
// spectral ones read by spectral::take_option).
// A missing or unknown option, an operand, a value that does not read or lies outside its range
// (b positive and finite; taper in [0, 0.5]; nfreq whole; methods known, each once) ends the tool
// with a message and status 2 (recordio::usage_fail). --help and --version, wherever they stand,
// are answered with `usage` and the version.
options parse_options(int argc, char** argv, const char* usage);

// methods_for(opt, a): the methods to run on the array: those named, else every one the array
// allows (spac, cca, nccca, h0, h1 in that order: SPAC, H0 and H1 need the centre, ncCCA at least
// four circle stations). A method named that the array does not allow ends the tool (status 2).
std::vector<method> methods_for(const options& opt, const array_layout& a);

}  // namespace phasevel
