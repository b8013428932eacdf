// meancurve's command line.
#include "runmean/meancurve_options.h"

#include "recordio/recordio.h"
#include "runmean/running_mean.h"

namespace runmean {

meancurve_options parse_meancurve_options(int argc, char** argv, const char* usage) {
    meancurve_options o;
    bool output_set = false, x_limit_set = false;
    bool only_operands = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (only_operands || a.empty() || a[0] != '-' || a == "-") {
            o.curves.push_back(a);
            continue;
        }
        if (a == "--help" || a == "--version") {
            char* info[] = {argv[0], argv[i]};
            recordio::answer_info_args(2, info, usage);
        }
        if (a == "--") {
            only_operands = true;
            continue;
        }
        // The option's name and, for one that takes a value, its value.
        std::string_view name = a;
        std::string_view value;
        bool has_value = false;
        if (const auto eq = a.find('='); a.starts_with("--") && eq != std::string_view::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            has_value = true;
        }
        const auto take = [&](bool& set) -> std::string_view {
            if (set) recordio::usage_fail(std::string(name) + " given twice");
            set = true;
            if (has_value) return value;
            if (i + 1 >= argc) recordio::usage_fail(std::string(name) + " wants a value");
            return argv[++i];
        };
        if (name == "-o" || name == "--output") {
            o.output = std::string(take(output_set));
        } else if (name == "--list") {
            o.list = std::string(take(o.list_set));
        } else if (name == "--x-limit") {
            const std::string_view v = take(x_limit_set);
            if (!recordio::parse_real(v, o.chain.x_limit)) {
                recordio::usage_fail("--x-limit wants a number, not " + recordio::quoted_name(v));
            }
        } else if (name == "--log") {
            if (has_value) recordio::usage_fail("--log takes no value");
            o.chain.log_flag = log_values;
        } else {
            recordio::usage_fail("unknown option " + recordio::quoted_name(name));
        }
    }
    if (!output_set || o.output.empty()) recordio::usage_fail("no output file (-o OUT)");
    if (o.list_set && !o.curves.empty()) {
        recordio::usage_fail("curve files given both as operands and with --list");
    }
    if (!o.list_set && o.curves.empty()) recordio::usage_fail("no curve file");
    if (o.list_set && o.list.empty()) recordio::usage_fail("no list file name (--list FILE)");
    return o;
}

}  // namespace runmean
