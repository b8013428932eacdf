// mseed2rec/options.h: the command line.
//
//   mseed2rec [-o FILE] [--station NET.STA.LOC] [--channels Z,N,E]
//             [--start TIME] [--end TIME] FILE...
//   mseed2rec --list [--station ...] [--channels ...] [--start ...] [--end ...] FILE...
//   mseed2rec --survey NET.STA.LOC,... [--channels ...] [--start ...] [--end ...]
//             [--min-lines N] [-d DIR] FILE...
//   mseed2rec --check [any of the options above, no FILE]
//   mseed2rec --help | --version
//
// --help and --version answer on standard output with status 0. An unknown option, a missing or
// malformed value, options that do not go together, no input file (or one with --check), or
// --start not before --end: "mseed2rec: what" and a hint to --help on standard error, status 2.
// --check stops after these checks (the caller stops with status 0 and no output).
#pragma once

#include "mseed2rec/utc.h"

#include <cstdint>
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
    std::vector<std::string> survey;  // --survey: the stations' keys NET.STA.LOC, in order
    std::string dir;                  // -d DIR: where the survey's records go; empty: none
    std::int64_t min_lines = 1;       // --min-lines
    bool check = false;
    std::vector<std::string> files;
};

extern const char* const usage;

options parse_options(int argc, char** argv);

// Whether a --survey station is NET.STA.LOC or NET.STA (an empty location code) as miniSEED 2
// holds them: network 1 to 2, station 1 to 5, location 0 to 2 letters, digits, '-' or '_' (so
// that NET.STA.LOC names a file of its own in any folder).
bool survey_station_ok(const std::string& s);

// The parts of a comma-separated option value, "HHZ,HHN,HHE": as many as there are commas, plus
// one (empty parts kept).
std::vector<std::string> split_commas(const std::string& s);

}  // namespace mseed2rec
