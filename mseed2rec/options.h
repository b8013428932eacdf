// mseed2rec/options.h: the command line.
//
//   mseed2rec [-o FILE] [--station NET.STA.LOC] [--channels Z,N,E]
//             [--start TIME] [--end TIME] FILE...
//   mseed2rec --list [--station ...] [--channels ...] [--start ...] [--end ...] FILE...
//   mseed2rec --help | --version
//
// --help and --version answer on standard output with status 0. An unknown option, a missing or
// malformed value, no input file, or --start not before --end: "mseed2rec: what" and a hint to
// --help on standard error, status 2.
#pragma once

#include "mseed2rec/utc.h"

#include <optional>
#include <string>
#include <vector>

namespace mseed2rec {

struct options {
    std::string output;                 // -o FILE; empty: standard output
    std::string station;                // --station, as given
    std::vector<std::string> channels;  // --channels: three codes, or none
    std::optional<utime> start, end;    // --start, --end
    bool list = false;
    std::vector<std::string> files;
};

extern const char* const usage;

options parse_options(int argc, char** argv);

// The parts of a comma-separated option value, "HHZ,HHN,HHE": as many as there are commas, plus
// one (empty parts kept).
std::vector<std::string> split_commas(const std::string& s);

}  // namespace mseed2rec
