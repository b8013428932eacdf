// meancurve's command line.
#include "runmean/meancurve_options.h"

#include "recordio/recordio.h"
#include "runmean/running_mean.h"

namespace runmean {

// Operands are collected as curve names and options are dispatched by name. The checks that tie
// options together run after the loop, once every argument has been seen.
meancurve_options parse_meancurve_options(int argc, char** argv, const char* usage) {
    meancurve_options o;
    bool output_set = false, x_limit_set = false;
    recordio::arguments args(argc, argv, usage);
    while (args.next()) {
        if (!args.is_option()) {
            o.curves.push_back(args.text());
            continue;
        }
        const std::string_view name = args.name();
        // Each option that takes a value is given once.
        const auto once = [&](bool& set) {
            if (set) recordio::usage_fail(std::string(name) + " given twice");
            set = true;
        };
        if (name == "-o" || name == "--output") {
            once(output_set);
            o.output = std::string(args.value());
        } else if (name == "--list") {
            once(o.list_set);
            o.list = std::string(args.value());
        } else if (name == "--x-limit") {
            once(x_limit_set);
            o.chain.x_limit = args.real();
        } else if (name == "--log") {
            args.flag();
            // --log takes no value and is not limited by once, so repeating it only sets the same
            // value again.
            o.chain.log_flag = log_values;
        } else {
            args.unknown();
        }
    }
    // An empty name such as -o "" counts as no output file at all.
    if (!output_set || o.output.empty()) recordio::usage_fail("no output file (-o OUT)");
    if (o.list_set && !o.curves.empty()) {
        recordio::usage_fail("curve files given both as operands and with --list");
    }
    if (!o.list_set && o.curves.empty()) recordio::usage_fail("no curve file");
    if (o.list_set && o.list.empty()) recordio::usage_fail("no list file name (--list FILE)");
    return o;
}

}  // namespace runmean
