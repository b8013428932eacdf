// mseedpack: writes samples as miniSEED 2 records with the miniSEED library's packer. The
// project's own helper: it makes the example survey's records, the tests' fixtures, the fuzz
// seeds and the benchmark's day-long station.
#include "mseed2rec/options.h"
#include "mseed2rec/tools/pack.h"
#include "mseed2rec/utc.h"
#include "recordio/recordio.h"

#include <getopt.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The help text handed to answer_info_args.
constexpr const char* usage =
    "Usage: mseedpack [options] OUTFILE\n"
    "Writes samples as miniSEED 2 records with the miniSEED library's packer, one channel per\n"
    "column of standard input (lines of numbers; integers for the integer encodings).\n"
    "\n"
    "  --channels C1[,C2,...]  the channel codes, one per column (default HHZ)\n"
    "  --net NN --sta SSSSS --loc LL   the source name (default XX.ST01.00)\n"
    "  --start TIME            UTC time of the first sample (default 2026-03-01T00:00:00Z)\n"
    "  --rate HZ               samples per second (default 100)\n"
    "  --encoding NAME         steim1, steim2 (default), int16, int32, float32, float64\n"
    "  --reclen N              record length in bytes, a power of two 128..1048576 (default 512)\n"
    "  --little-endian         records in little-endian byte order (default big-endian)\n"
    "  --quality Q             the records' quality indicator D, R, Q or M (default D)\n"
    "  --sequential            every record of the first channel, then of the second, ...\n"
    "                          (default: the channels' records interleaved in time)\n"
    "  --append                add the records to the end of OUTFILE instead of replacing it\n"
    "  --generate N            N samples per channel made up (a fixed random walk of about\n"
    "                          +-5000 counts) instead of reading standard input\n"
    "Exit status: 0; 2 on any failure.\n";

// The columns of standard input, one value per channel per line.
void read_columns(std::vector<mseedpack::samples>& cols) {
    recordio::source& in = recordio::source::std_in();
    std::string_view line;
    // Holds the numbers scanned from one line; scan_reals is asked for at most one per channel.
    std::vector<double> v(cols.size() + 1);
    for (;;) {
        const recordio::line_status status = in.next_line(line);
        if (status == recordio::line_status::end) break;
        // An overlong line counts as bad without being scanned.
        bool bad = status == recordio::line_status::overlong;
        const int n =
            bad ? 0 : recordio::scan_reals(line, v.data(), static_cast<int>(cols.size()), bad);
        // A line with no numbers and no error is passed over.
        if (n == 0 && !bad) continue;  // a blank line
        // Any count other than one number per channel ends the run, with the line number in the
        // message.
        if (bad || n != static_cast<int>(cols.size()))
            recordio::io_fail("line " + std::to_string(in.line_no()) + " of standard input: want " +
                              std::to_string(cols.size()) + " numbers");
        for (std::size_t c = 0; c < cols.size(); ++c) {
            if (cols[c].type == 'i') {
                // Written as !(==) so that NaN fails too. An infinity passes the whole-number test
                // but not the range test.
                if (!(v[c] == std::trunc(v[c])) || v[c] < -2147483648.0 || v[c] > 2147483647.0)
                    recordio::io_fail("line " + std::to_string(in.line_no()) +
                                      " of standard input: not a 32-bit integer");
                // Float columns are narrowed to float, and double columns are kept as read.
                cols[c].i.push_back(static_cast<std::int32_t>(v[c]));
            } else if (cols[c].type == 'f') {
                cols[c].f.push_back(static_cast<float>(v[c]));
            } else {
                cols[c].d.push_back(v[c]);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    recordio::set_tool("mseedpack");
    recordio::answer_info_args(argc, argv, usage);

    mseedpack::stream s;
    // The start is held in microseconds: 1772323200 s times us_per_s.
    s.start = 1772323200LL * mseed2rec::us_per_s;  // 2026-03-01T00:00:00Z
    std::vector<std::string> channels{"HHZ"};
    bool sequential = false, append = false;
    // -1 means the samples are read from standard input. Any value from 0 up means they are
    // generated, and 0 gives empty columns.
    long generate_n = -1;
    // The codes start at 1, so none of them matches the '?' that getopt_long returns for an
    // unknown option; that case goes to default.
    enum {
        o_channels = 1,
        o_net,
        o_sta,
        o_loc,
        o_start,
        o_rate,
        o_encoding,
        o_reclen,
        o_little,
        o_quality,
        o_sequential,
        o_append,
        o_generate
    };
    static const option longopts[] = {{"channels", required_argument, nullptr, o_channels},
                                      {"net", required_argument, nullptr, o_net},
                                      {"sta", required_argument, nullptr, o_sta},
                                      {"loc", required_argument, nullptr, o_loc},
                                      {"start", required_argument, nullptr, o_start},
                                      {"rate", required_argument, nullptr, o_rate},
                                      {"encoding", required_argument, nullptr, o_encoding},
                                      {"reclen", required_argument, nullptr, o_reclen},
                                      {"little-endian", no_argument, nullptr, o_little},
                                      {"quality", required_argument, nullptr, o_quality},
                                      {"sequential", no_argument, nullptr, o_sequential},
                                      {"append", no_argument, nullptr, o_append},
                                      {"generate", required_argument, nullptr, o_generate},
                                      {nullptr, 0, nullptr, 0}};
    // getopt's own messages are silenced; the default case below reports the offending argument
    // itself.
    opterr = 0;
    int opt;
    // The empty short-option string means only long options are taken.
    while ((opt = getopt_long(argc, argv, "", longopts, nullptr)) != -1) {
        // optarg is null for options without an argument, and arg is then empty.
        const std::string arg = optarg != nullptr ? optarg : "";
        switch (opt) {
        case o_channels: channels = mseed2rec::split_commas(arg); break;
        case o_net: s.net = arg; break;
        case o_sta: s.sta = arg; break;
        case o_loc: s.loc = arg; break;
        case o_start:
            if (!mseed2rec::parse_utc(arg, s.start))
                recordio::usage_fail("--start: not a UTC time: " + arg);
            break;
        case o_rate: s.rate = std::strtod(arg.c_str(), nullptr); break;
        case o_encoding:
            s.encoding = mseedpack::encoding_named(arg);
            if (s.encoding < 0) recordio::usage_fail("--encoding: no encoding " + arg);
            break;
        case o_reclen: s.reclen = std::atoi(arg.c_str()); break;
        case o_little: s.big_endian = false; break;
        // Only the first character is used, and an empty argument keeps D.
        case o_quality: s.quality = arg.empty() ? 'D' : arg[0]; break;
        case o_sequential: sequential = true; break;
        case o_append: append = true; break;
        case o_generate: generate_n = std::atol(arg.c_str()); break;
        default:
            recordio::usage_fail(std::string("unknown option or missing argument: ") +
                                 argv[optind - 1]);
        }
    }
    // Exactly one argument must be left after the options: the output file.
    if (optind != argc - 1) recordio::usage_fail("want one output file");
    const std::string outname = argv[optind];

    std::vector<mseedpack::samples> cols(channels.size());
    // Every column takes the sample type of the one encoding. read_columns uses this type to
    // choose which vector a value goes into.
    for (auto& c : cols) c.type = mseedpack::type_of(s.encoding);
    if (generate_n >= 0) {
        for (std::size_t c = 0; c < cols.size(); ++c)
            cols[c] = mseedpack::walk(cols[c].type, generate_n, static_cast<unsigned>(c));
    } else {
        read_columns(cols);
    }

    // recs[c] holds channel c's packed records as byte strings. most is the length of the longest
    // list and bounds the interleaving below.
    std::vector<std::vector<std::string>> recs(channels.size());
    std::size_t most = 0;
    for (std::size_t c = 0; c < channels.size(); ++c) {
        // Each channel packs from a copy of the shared settings, so only the channel code differs
        // between them.
        mseedpack::stream sc = s;
        sc.cha = channels[c];
        std::string error;
        recs[c] = mseedpack::pack(sc, cols[c], error);
        // pack reports a failure through a non-empty error, and one failing channel ends the run
        // before anything is written.
        if (!error.empty()) recordio::io_fail("channel " + channels[c] + ": " + error);
        most = std::max(most, recs[c].size());
    }

    // "ab" adds to the end of the file, while "wb" empties the file first.
    std::FILE* fp = std::fopen(outname.c_str(), append ? "ab" : "wb");
    if (fp == nullptr) recordio::io_fail(recordio::file_failure("open", outname, errno));
    // A short write is fatal and is reported with errno.
    auto put = [&](const std::string& r) {
        if (std::fwrite(r.data(), 1, r.size(), fp) != r.size())
            recordio::io_fail(recordio::file_failure("write", outname, errno));
    };
    if (sequential) {
        for (const auto& list : recs)
            for (const auto& r : list) put(r);
    } else {
        // The k-th record of each channel is written in turn, in channel order, and a channel with
        // fewer records is skipped once it runs out. For example, with 3 and 1 records the order
        // is A0, B0, A1, A2.
        for (std::size_t k = 0; k < most; ++k)
            for (const auto& list : recs)
                if (k < list.size()) put(list[k]);
    }
    // The close is checked because a buffered write can fail only when the file is closed.
    if (std::fclose(fp) != 0) recordio::io_fail(recordio::file_failure("close", outname, errno));
    recordio::stop_normal();
}
