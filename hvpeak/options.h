// hvpeak/options.h: the command line.
//
//   hvpeak [--fmin F] [--fmax F] --window-length LW [--station NAME] [--curve-list FILE]
//          -o OUTDIR [CURVE...]
//
// Options take their value as the next argument or after '=' (--fmin=0.5); numbers are read as
// the record layer reads a free-form value. "--" ends the options, so that a curve's name may
// begin with '-'. The curves are those named as arguments, then those of the list file, in that
// order.
#pragma once

#include <string>
#include <vector>

namespace hvpeak {

struct options {
    std::vector<std::string> curves;  // as named on the command line
    std::string curve_list;           // empty when not given
    std::string outdir;
    std::string station;  // empty when not given
    double lw = 0.0;      // the window length, s
    bool fmin_set = false, fmax_set = false;
    double fmin = 0.0, fmax = 0.0;  // the search band, Hz, when set
};

// parse_options(argc, argv, usage): the options. --help and --version, wherever they stand, are
// answered with `usage` and the version. A missing -o or --window-length, an unknown option, a
// value that does not read or is out of range (lw, fmin and fmax positive and finite, fmin not
// above fmax), or a station name that is not a code (valid_station) ends the tool with a usage
// message and status 2.
options parse_options(int argc, char** argv, const char* usage);

// A station's name: letters, digits, '.', '_' and '-', beginning with a letter or a digit
// ("XX.ST01.00"). The name goes into result files read by programs and into a CSV row, which a
// spreadsheet may open: these characters need no quoting there and cannot start a formula.
bool valid_station(const std::string& name);

}  // namespace hvpeak
