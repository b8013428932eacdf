#include "mseed2rec/options.h"

#include "mseed2rec/timeline.h"
#include "recordio/recordio.h"

#include <getopt.h>

#include <cstdio>
#include <cstdlib>

namespace mseed2rec {

const char* const usage =
    "Usage: mseed2rec [-o FILE] [--station NET.STA.LOC] [--channels Z,N,E] [--start TIME]\n"
    "                 [--end TIME] FILE...\n"
    "       mseed2rec --list [--station NET.STA.LOC] [--channels Z,N,E] [--start TIME]\n"
    "                 [--end TIME] FILE...\n"
    "Writes the three components of one station, read from miniSEED 2 files, as a record file:\n"
    "one line per sample instant, 'time Z N E', the time in seconds since the first line.\n"
    "\n"
    "  -o, --output FILE    write to FILE, replaced only once complete (default: standard output)\n"
    "  --station NET.STA.LOC  the station (needed when the files hold more than one; NET.STA\n"
    "                       names an empty location code)\n"
    "  --channels Z,N,E     the vertical, north and east channel codes (default: the channels\n"
    "                       ..Z, ..N, ..E of one band and instrument code, such as HHZ,HHN,HHE)\n"
    "  --start TIME         the first line: the first sample instant at or after TIME\n"
    "  --end TIME           the end, excluded: the last line is the last instant before TIME\n"
    "                       (TIME in UTC, ISO 8601: 2026-03-01T00:10:00Z, 2026-03-01T00:10:00.5,\n"
    "                       2026-03-01 00:10:00, 2026-03-01; up to six decimals)\n"
    "  --list               list each channel's continuous spans, gaps and overlaps instead\n"
    "  --help, --version\n"
    "\n"
    "Input: miniSEED 2 records of any length, Steim-1, Steim-2, 16- and 32-bit integers, 32-\n"
    "and 64-bit floats, either byte order, the channels' records in any order, in one file or\n"
    "several (decoded by the miniSEED library). Overlapping records with equal samples are "
    "merged.\n"
    "Output: without --start/--end, every instant at which all three channels have data. Integer\n"
    "samples are written as integers, float samples in the shortest form that reads back to the\n"
    "same value. The time column is the line's index times the interval, with the fewest decimals\n"
    "that show the interval exactly (100 Hz: 0.00 0.01 ...); for a rate whose interval is not a\n"
    "whole number of microseconds, the double nearest index/rate in its shortest form.\n"
    "Standard error: one line per channel (span, samples, rate, encoding) and one for the lines\n"
    "written (UTC start, interval, number of lines).\n"
    "\n"
    "Nothing is invented or dropped: the run ends with a message naming the channel and the UTC\n"
    "times, status 2 and no output file, on a gap or an overlap with differing samples inside the\n"
    "lines' span, channels of different rates, channels whose samples lie more than 0.05 of the\n"
    "sampling interval off the vertical channel's instants (tolerance for header time rounding),\n"
    "or no common data; and on a file that cannot be read, is not miniSEED, or holds a truncated\n"
    "or corrupt record (named with its byte offset).\n"
    "Exit status: 0 on success; 2 on any failure (an unknown option or missing value too).\n";

namespace {

utime time_arg(const char* opt, const char* text) {
    utime t = 0;
    if (!parse_utc(text, t))
        recordio::usage_fail(std::string(opt) + ": not a UTC time in ISO 8601 form: '" + text +
                             "'");
    return t;
}

}  // namespace

std::vector<std::string> split_commas(const std::string& s) {
    std::vector<std::string> out(1);
    for (const char c : s) {
        if (c == ',')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

options parse_options(int argc, char** argv) {
    enum { o_station = 1000, o_channels, o_start, o_end, o_list, o_help, o_version };
    static const option longopts[] = {{"output", required_argument, nullptr, 'o'},
                                      {"station", required_argument, nullptr, o_station},
                                      {"channels", required_argument, nullptr, o_channels},
                                      {"start", required_argument, nullptr, o_start},
                                      {"end", required_argument, nullptr, o_end},
                                      {"list", no_argument, nullptr, o_list},
                                      {"help", no_argument, nullptr, o_help},
                                      {"version", no_argument, nullptr, o_version},
                                      {nullptr, 0, nullptr, 0}};
    options o;
    opterr = 0;
    int opt;
    while ((opt = getopt_long(argc, argv, ":o:", longopts, nullptr)) != -1) {
        switch (opt) {
        case 'o': o.output = optarg; break;
        case o_station:
            o.station = optarg;
            if (o.station.empty() || o.station.find(' ') != std::string::npos)
                recordio::usage_fail("--station: want NET.STA.LOC, have '" + o.station + "'");
            break;
        case o_channels:
            o.channels = split_commas(optarg);
            if (o.channels.size() != 3 || o.channels[0].empty() || o.channels[1].empty() ||
                o.channels[2].empty())
                recordio::usage_fail(
                    std::string("--channels: want three channel codes Z,N,E, have '") + optarg +
                    "'");
            break;
        case o_start: o.start = time_arg("--start", optarg); break;
        case o_end: o.end = time_arg("--end", optarg); break;
        case o_list: o.list = true; break;
        case o_help: std::fputs(usage, stdout); recordio::stop_normal();
        case o_version: std::printf("mseed2rec %s\n", recordio::version()); recordio::stop_normal();
        case ':':
            recordio::usage_fail(std::string("option ") + argv[optind - 1] + " needs a value");
        default: recordio::usage_fail(std::string("unknown option ") + argv[optind - 1]);
        }
    }
    for (int k = optind; k < argc; ++k) o.files.emplace_back(argv[k]);
    if (o.files.empty()) recordio::usage_fail("no input file");
    if (o.list && !o.output.empty())
        recordio::usage_fail("--list writes to standard output: no -o");
    if (o.start && o.end && !(*o.start < *o.end))
        recordio::usage_fail("--start " + format_utc(*o.start) + " is not before --end " +
                             format_utc(*o.end));
    return o;
}

}  // namespace mseed2rec
