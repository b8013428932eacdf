// runmean/meancurve_options.h: meancurve's command line.
//
//   meancurve [--log] [--x-limit X] -o OUT CURVE...
//   meancurve [--log] [--x-limit X] -o OUT --list FILE
//
// Options take their value as the next argument or after '=' (--x-limit=5); X is read as the
// record layer reads a free-form real. -o (--output) is required, and the curves come either as
// operands or from one list file, not both ("--" ends the options, so that a curve's name may
// begin with '-').
#pragma once

#include "runmean/curve_chain.h"

#include <string>
#include <string_view>
#include <vector>

namespace runmean {

struct meancurve_options {
    chain_settings chain;
    std::string output;  // OUT
    std::string list;    // FILE of --list; empty without it
    bool list_set = false;
    std::vector<std::string_view> curves;  // the CURVE operands (texts of argv)
};

// The options. A missing, unknown or doubled option, a value that does not read, no curve, and
// curves both as operands and in a list end the tool with a usage message and status 2.
// --help and --version, wherever they stand, are answered with `usage` and the version.
meancurve_options parse_meancurve_options(int argc, char** argv, const char* usage);

}  // namespace runmean
