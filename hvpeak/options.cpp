// hvpeak/options.cpp: reading the command line.
#include "hvpeak/options.h"

#include <cmath>
#include <string_view>

#include "recordio/recordio.h"

namespace hvpeak {

namespace {

// A positive finite number, or a usage failure naming the option.
double positive_value(std::string_view opt, std::string_view v) {
    double x = 0.0;
    if (!recordio::parse_real(v, x)) {
        recordio::usage_fail(std::string(opt) + " wants a number, not " + recordio::quoted_name(v));
    }
    // Written as !(>) so that a NaN is refused.
    if (!(x > 0.0) || !std::isfinite(x)) {
        // An infinity passes the > test, so it is isfinite that refuses it.
        recordio::usage_fail(std::string(opt) + " wants a positive number, not " +
                             recordio::quoted_name(v));
    }
    return x;
}

// Plain ASCII ranges, independent of the locale; a byte above 127, which is negative as a signed
// char, never matches.
bool alnum(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
}

}  // namespace

bool valid_station(const std::string& name) {
    // The first character must be a letter or a digit, so "-ST" and ".ST" are refused while
    // "ST-01" and "XX.ST01.00" pass.
    if (name.empty() || !alnum(name[0])) return false;
    for (const char ch : name) {
        if (!alnum(ch) && ch != '.' && ch != '_' && ch != '-') return false;
    }
    return true;
}

options parse_options(int argc, char** argv, const char* usage) {
    options o;
    // Kept apart from o.lw because the options struct has no set flag for the window length.
    bool lw_set = false;
    recordio::arguments args(argc, argv, usage);
    while (args.next()) {
        if (!args.is_option()) {
            // Each argument that is not an option names a curve, in the order given.
            o.curves.emplace_back(args.text());
            continue;
        }
        const std::string_view name = args.name();
        if (name == "-o" || name == "--outdir") {
            // A repeated option overwrites the earlier value, so the last one given wins.
            o.outdir = std::string(args.value());
        } else if (name == "--window-length") {
            o.lw = positive_value(name, args.value());
            lw_set = true;
        } else if (name == "--fmin") {
            o.fmin = positive_value(name, args.value());
            o.fmin_set = true;
        } else if (name == "--fmax") {
            o.fmax = positive_value(name, args.value());
            o.fmax_set = true;
        } else if (name == "--station") {
            o.station = std::string(args.value());
            if (!valid_station(o.station)) {
                recordio::usage_fail(
                    "--station wants a code of letters, digits, '.', '_' and "
                    "'-' that begins with a letter or a digit, not " +
                    recordio::quoted_name(o.station));
            }
        } else if (name == "--curve-list") {
            o.curve_list = std::string(args.value());
            // An empty name is refused here because an empty curve_list means "not given" to the
            // checks below and to main.
            if (o.curve_list.empty()) recordio::usage_fail("--curve-list wants a file name");
        } else {
            args.unknown();
        }
    }
    // Checked after the loop, so the options may come in any order.
    if (o.outdir.empty()) recordio::usage_fail("no output folder (-o OUTDIR)");
    if (!lw_set) recordio::usage_fail("no window length (--window-length LW)");
    // Checked only when both bounds are given; equal bounds pass and give a band of the one grid
    // frequency that may equal them, while --fmin 2 --fmax 1 fails.
    if (o.fmin_set && o.fmax_set && !(o.fmin <= o.fmax)) {
        recordio::usage_fail("--fmin " + recordio::real_text(o.fmin) + " is above --fmax " +
                             recordio::real_text(o.fmax));
    }
    // A list file that names no curve is caught only later, in main, once the file is read.
    if (o.curves.empty() && o.curve_list.empty()) {
        recordio::usage_fail("no curve named (CURVE... or --curve-list FILE)");
    }
    return o;
}

}  // namespace hvpeak
