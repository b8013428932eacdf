// hvratio/options.cpp: reading the command line.
#include "hvratio/options.h"

#include <string_view>

#include "recordio/recordio.h"

namespace hvratio {

// Reads the arguments in order. A plain argument becomes the records file, and the named options
// take their value from args. A name that is handled neither here nor by spectral::take_option
// goes to args.unknown(). The required arguments are checked only after the loop, so their order
// on the command line does not matter.
options parse_options(int argc, char** argv, const char* usage) {
    options o;
    bool records_set = false;
    recordio::arguments args(argc, argv, usage);
    while (args.next()) {
        if (!args.is_option()) {
            // A second plain argument ends the tool with status 2 instead of replacing the first.
            if (records_set) recordio::usage_fail("more than one records file");
            o.records = std::string(args.text());
            records_set = true;
            continue;
        }
        const std::string_view name = args.name();
        if (name == "--check") {
            args.flag();
            o.check = true;
        } else if (name == "-w" || name == "--windows") {
            o.windows = std::string(args.value());
        } else if (name == "-o" || name == "--outdir") {
            o.outdir = std::string(args.value());
        } else if (name == "--horizontal") {
            const std::string_view v = args.value();
            if (v == "quadratic") {
                o.mean = horizontal_mean::quadratic;
            } else if (v == "geometric") {
                o.mean = horizontal_mean::geometric;
            } else {
                recordio::usage_fail("--horizontal wants quadratic or geometric, not " +
                                     recordio::quoted_name(v));
            }
        } else if (!spectral::take_option(args, o.spectrum)) {
            args.unknown();
        }
    }
    // With --check, the window list stays optional and a records file or output folder is refused,
    // so the required-argument checks below do not run.
    if (o.check) {
        if (records_set || !o.outdir.empty()) {
            recordio::usage_fail("--check reads no records and writes nothing");
        }
        return o;
    }
    if (o.windows.empty()) recordio::usage_fail("no window list (-w WINDOWS)");
    if (o.outdir.empty()) recordio::usage_fail("no output folder (-o OUTDIR)");
    if (!records_set) recordio::usage_fail("no records file");
    return o;
}

}  // namespace hvratio
