// mseed2rec/options.cpp: reading and checking the command line.
#include "mseed2rec/options.h"

#include "mseed2rec/select.h"
#include "recordio/recordio.h"

#include <getopt.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace mseed2rec {

// This text is printed as is by --help. Its survey section lists the same items, in the same order
// and form, as description() writes, so the two must be changed together.
const char* const usage =
    "Usage: mseed2rec [-o FILE] [--station NET.STA.LOC] [--channels Z,N,E] [--start TIME]\n"
    "                 [--end TIME] FILE...\n"
    "       mseed2rec --list [--station NET.STA.LOC] [--channels Z,N,E] [--start TIME]\n"
    "                 [--end TIME] FILE...\n"
    "       mseed2rec --survey NET.STA.LOC,NET.STA.LOC,... [--channels Z,N,E] [--start TIME]\n"
    "                 [--end TIME] [--min-lines N] [-d DIR] FILE...\n"
    "       mseed2rec --check [the options of any form above, no FILE]\n"
    "Writes the three components of one station, read from miniSEED 2 files, as a record file:\n"
    "one line per sample instant, 'time Z N E', the time in seconds since the first line.\n"
    "\n"
    "  -o, --output FILE    write to FILE, replaced only once complete (default: standard output)\n"
    "  --station NET.STA.LOC  the station (needed when the files hold more than one; NET.STA\n"
    "                       names an empty location code)\n"
    "  --channels Z,N,E     the vertical, north and east channel codes (default: the channels\n"
    "                       ..Z, ..N, ..E of one band and instrument code, such as HHZ,HHN,HHE)\n"
    "  --start TIME         the first line: the vertical channel's first instant at or after\n"
    "                       TIME, exactly\n"
    "  --end TIME           the end, excluded: the last line is its last instant before TIME\n"
    "                       (TIME in UTC, ISO 8601: 2026-03-01T00:10:00Z, 2026-03-01T00:10:00.5,\n"
    "                       2026-03-01 00:10:00, 2026-03-01; up to six decimals)\n"
    "  --list               list each channel's continuous spans, gaps and overlaps instead\n"
    "  --survey S1,S2,...   the common continuous segments of these stations (see below)\n"
    "  --min-lines N        with --survey: write only the segments of at least N lines (default "
    "1)\n"
    "  -d, --dir DIR        with --survey: write each station's records to DIR/NET.STA.LOC.txt\n"
    "                       (without it, the description alone)\n"
    "  --check              check the options' values only (no file is read): status 0 and no\n"
    "                       output when they are usable\n"
    "  --help, --version\n"
    "\n"
    "Input: miniSEED 2 records of any length, either byte order, in every encoding the miniSEED\n"
    "library decodes: Steim-1, Steim-2, 16- and 32-bit integers, 32- and 64-bit floats, and the\n"
    "older SRO, CDSN and DWWSSN (integers) and GEOSCOPE 24-bit and 16-bit gain-ranged (floats);\n"
    "the channels' records in any order, in one file or several. Full SEED volumes (a data\n"
    "centre's volume) too: their control headers are passed over and their data records read. A\n"
    "miniSEED 3 record is refused (convert the file to miniSEED 2 first). Overlapping records "
    "with\n"
    "equal samples are merged. The library's warnings about a header's own bookkeeping (a fixed\n"
    "header that miscounts its blockettes) go to standard error with the file and byte offset.\n"
    "Times: a record starts at its header's time, plus its blockette 1001 microseconds, plus the\n"
    "header's time correction (units of 0.0001 s) when the activity flags say it was not applied.\n"
    "Each sample stands at the instant its own record gives it: the record's start plus the\n"
    "sample's index in the record over the rate, to the microsecond; before a channel's first\n"
    "sample and after its last, the instants go on from its first and last record. Every time\n"
    "shown (spans, gaps, the first line, a survey's origin and segments) is such an instant, and\n"
    "--start/--end are compared with the vertical channel's exactly. The other channels' samples,\n"
    "and the records of one channel, match these instants within 0.05 of an interval.\n"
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
    "lines' span (a leap second flagged by a record next to it is named), channels of different\n"
    "rates, channels whose samples lie more than 0.05 of the sampling interval off the vertical\n"
    "channel's instants (tolerance for header time rounding), or no common data; and on a file\n"
    "that cannot be read, is not miniSEED 2, or holds a truncated or corrupt record (named with\n"
    "its byte offset). The output file (-o) or the survey's files (-d) are made before any file\n"
    "is read: a folder that does not exist ends the run at once.\n"
    "\n"
    "Survey: the stations (NET.STA.LOC or NET.STA, each in the files; their channels chosen as\n"
    "for one station) on one grid of instants, ORIGIN + i/rate, those of the first station's\n"
    "vertical channel; the origin is the first instant at which every channel of every station\n"
    "has data, or with --start the first instant at or after it. The common continuous segments\n"
    "are the maximal runs of instants (inside [start, end) when given) at which every channel has\n"
    "exactly one sample within 0.05 of an interval: a gap, an overlap whose samples differ, or\n"
    "samples off the instants in any channel split them; nothing is filled. With -d, each\n"
    "station's file holds the segments of at least --min-lines lines one after the other in time\n"
    "order, the time column each line's instant minus the origin (it jumps across a gap); the\n"
    "files are replaced only when all are complete. Stations of different rates, or no common\n"
    "instant, end the run (status 2, no file changed).\n"
    "Standard output, one item per line, words separated by one blank, the first the kind:\n"
    "  origin UTC RATE INTERVAL\n"
    "  station NET.STA.LOC CHAN_Z CHAN_N CHAN_E       one per station, in the order given\n"
    "  gap NET.STA.LOC.CHA FROM TO MISSING            each gap inside the survey span: the last\n"
    "                                                 sample before, the first after ('-': none),\n"
    "                                                 the instants missing\n"
    "  overlap NET.STA.LOC.CHA FROM TO COUNT          differing samples, first, last, instants\n"
    "  offgrid NET.STA.LOC.CHA FROM TO COUNT          samples off the instants, left out\n"
    "  segment K FIRST LINES FROM TO LINE             K from 1 in time order; FIRST its first\n"
    "                                                 instant's index from the origin, LINES its\n"
    "                                                 instants, FROM and TO its first and last,\n"
    "                                                 LINE its first line in the files ('-': not\n"
    "                                                 written)\n"
    "  records NET.STA.LOC LINES PATH                 with -d: the file's lines, and its path\n"
    "                                                 (the rest of the line)\n"
    "(UTC as 2026-03-01T00:00:00.000000Z, RATE as 100, INTERVAL as 0.01). Standard error: each\n"
    "channel, each gap, overlap and segment, and the common data, for people.\n"
    "Exit status: 0 on success; 2 on any failure (an unknown option or missing value too).\n";

namespace {

// parse_utc fills t. A text it rejects ends the run through usage_fail, with a message quoting
// both the option and the text.
utime time_arg(const char* opt, const char* text) {
    utime t = 0;
    if (!parse_utc(text, t))
        recordio::usage_fail(std::string(opt) + ": not a UTC time in ISO 8601 form: '" + text +
                             "'");
    return t;
}

// A --min-lines value: a whole number from 1, in decimal digits.
std::int64_t count_arg(const char* opt, const char* text) {
    // from_chars parses the whole text as a signed decimal. Values out of range set ec; trailing
    // characters leave ptr short of end; the empty text, a sign and values below 1 are refused
    // explicitly. So "12" gives 12, while "12x", "", "-3", "+3" and "0" all fail.
    std::int64_t n = 0;
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, n);
    if (ec != std::errc() || ptr != end || text == end || *text == '-' || *text == '+' || n < 1)
        recordio::usage_fail(std::string(opt) + ": want a whole number from 1, have '" + text +
                             "'");
    return n;
}

// Whether two names differ at most in the case of their letters (their files would be one on a
// file system that ignores case).
bool same_but_case(const std::string& a, const std::string& b) {
    // The four-iterator std::equal returns false for texts of different lengths, so only names of
    // equal length can match. "IU.ANMO.00" and "iu.anmo.00" match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// A code passes when its length lies in [least, most] and it holds only ASCII letters, digits, '-'
// and '_'. The empty string passes only when least is 0.
bool code_ok(const std::string& s, std::size_t least, std::size_t most) {
    if (s.size() < least || s.size() > most) return false;
    for (const char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_'))
            return false;
    return true;
}

}  // namespace

bool survey_station_ok(const std::string& s) {
    // Splitting on dots keeps empty parts. "IU.ANMO." gives three parts with an empty location,
    // which is accepted, while "IU..00" gives an empty station part, which is refused.
    const std::vector<std::string> parts = [&] {
        std::vector<std::string> out(1);
        for (const char c : s) {
            if (c == '.')
                out.emplace_back();
            else
                out.back() += c;
        }
        return out;
    }();
    // Only NET.STA or NET.STA.LOC forms are accepted: network 1 to 2 characters, station 1 to 5,
    // location 0 to 2.
    if (parts.size() != 2 && parts.size() != 3) return false;
    return code_ok(parts[0], 1, 2) && code_ok(parts[1], 1, 5) &&
           (parts.size() == 2 || code_ok(parts[2], 0, 2));
}

std::vector<std::string> split_commas(const std::string& s) {
    // At least one element is always returned: "" gives {""}, "a,,b" gives {"a", "", "b"}, and a
    // trailing comma adds an empty last part. Callers check for the empty parts.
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
    // The long-only options start at 1000 so that their codes cannot equal the short options 'o'
    // and 'd', nor the '?' and ':' that getopt_long returns.
    enum {
        o_station = 1000,
        o_channels,
        o_start,
        o_end,
        o_list,
        o_survey,
        o_min_lines,
        o_check,
        o_help,
        o_version
    };
    static const option longopts[] = {{"output", required_argument, nullptr, 'o'},
                                      {"dir", required_argument, nullptr, 'd'},
                                      {"survey", required_argument, nullptr, o_survey},
                                      {"min-lines", required_argument, nullptr, o_min_lines},
                                      {"check", no_argument, nullptr, o_check},
                                      {"station", required_argument, nullptr, o_station},
                                      {"channels", required_argument, nullptr, o_channels},
                                      {"start", required_argument, nullptr, o_start},
                                      {"end", required_argument, nullptr, o_end},
                                      {"list", no_argument, nullptr, o_list},
                                      {"help", no_argument, nullptr, o_help},
                                      {"version", no_argument, nullptr, o_version},
                                      {nullptr, 0, nullptr, 0}};
    options o;
    bool have_dir = false, have_min_lines = false;
    // With opterr = 0, getopt prints nothing itself. The leading ':' in ":o:d:" makes a missing
    // value return ':' rather than '?', so both cases reach usage_fail below with the tool's own
    // messages.
    opterr = 0;
    int opt;
    while ((opt = getopt_long(argc, argv, ":o:d:", longopts, nullptr)) != -1) {
        switch (opt) {
        // If -o is given twice, the last value is kept.
        case 'o': o.output = optarg; break;
        case 'd':
            o.dir = optarg;
            have_dir = true;
            // A newline is refused because the description's records item ends with the path on a
            // single line.
            if (o.dir.empty() || o.dir.find_first_of("\n\r") != std::string::npos)
                recordio::usage_fail("-d: want a folder's name on one line, have '" + o.dir + "'");
            break;
        case o_survey: {
            // A repeated --survey replaces the earlier list instead of adding to it, while the
            // duplicate check below still applies within one list.
            o.survey.clear();
            for (const std::string& s : split_commas(optarg)) {
                if (!survey_station_ok(s))
                    recordio::usage_fail("--survey: want NET.STA.LOC,NET.STA.LOC,..., have '" + s +
                                         "' among them");
                // Stations are compared after station_key and without regard to case. When the two
                // differ only in case, "(as K)" names the earlier spelling.
                const std::string key = station_key(s);
                for (const std::string& k : o.survey)
                    if (same_but_case(k, key))
                        recordio::usage_fail("--survey: " + key + " given twice" +
                                             (k == key ? "" : " (as " + k + ")"));
                o.survey.push_back(key);
            }
            break;
        }
        case o_min_lines:
            o.min_lines = count_arg("--min-lines", optarg);
            have_min_lines = true;
            break;
        case o_check: o.check = true; break;
        case o_station:
            o.station = optarg;
            // Here only an empty value or one holding a blank is refused.
            if (o.station.empty() || o.station.find(' ') != std::string::npos)
                recordio::usage_fail("--station: want NET.STA.LOC, have '" + o.station + "'");
            break;
        case o_channels:
            o.channels = split_commas(optarg);
            // Exactly three non-empty codes are needed, so "HHZ,HHN" and "HHZ,,HHE" are both
            // refused.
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
        // For a missing value, argv[optind − 1] is the option as it was typed. Anything
        // getopt_long does not know lands in default.
        case ':':
            recordio::usage_fail(std::string("option ") + argv[optind - 1] + " needs a value");
        default: recordio::usage_fail(std::string("unknown option ") + argv[optind - 1]);
        }
    }
    // The arguments left after getopt_long, which by default moves options ahead of the other
    // arguments, are the input files, kept in the order given.
    for (int k = optind; k < argc; ++k) o.files.emplace_back(argv[k]);
    // --check takes no file, and every other form needs at least one.
    if (o.check && !o.files.empty())
        recordio::usage_fail("--check reads no file: have '" + o.files.front() + "'");
    if (!o.check && o.files.empty()) recordio::usage_fail("no input file");
    if (o.list && !o.output.empty())
        recordio::usage_fail("--list writes to standard output: no -o");
    // A survey excludes --list, --station and -o. The flags are needed because min_lines has a
    // default of 1, so its value alone cannot show whether --min-lines was given.
    if (!o.survey.empty()) {
        if (o.list) recordio::usage_fail("--survey and --list do not go together");
        if (!o.station.empty()) recordio::usage_fail("--survey names the stations: no --station");
        if (!o.output.empty()) recordio::usage_fail("--survey writes with -d DIR: no -o");
    } else if (have_dir || have_min_lines) {
        recordio::usage_fail(std::string(have_dir ? "-d" : "--min-lines") +
                             " goes with --survey only");
    }
    // --start must come strictly before --end. Equal times are refused, because [t, t) holds no
    // instant.
    if (o.start && o.end && !(*o.start < *o.end))
        recordio::usage_fail("--start " + format_utc(*o.start) + " is not before --end " +
                             format_utc(*o.end));
    return o;
}

}  // namespace mseed2rec
