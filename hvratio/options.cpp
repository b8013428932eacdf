// hvratio/options.cpp: reading the command line.
#include "hvratio/options.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "recordio/recordio.h"
#include "spectral/frequencies.h"
#include "spectral/konno_ohmachi.h"
#include "spectral/taper.h"

namespace hvratio {

namespace {

double real_value(std::string_view opt, std::string_view v) {
    double x = 0.0;
    if (!recordio::parse_real(v, x)) {
        recordio::usage_fail(std::string(opt) + " wants a number, not " + recordio::quoted_name(v));
    }
    return x;
}

}  // namespace

options parse_options(int argc, char** argv, const char* usage) {
    options o;
    o.nfreq = spectral::nfreq_default;
    o.b = spectral::ko_b_default;
    o.taper = spectral::taper_default;
    bool records_set = false;
    bool only_operands = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (only_operands || a.empty() || a[0] != '-' || a == "-") {
            if (records_set) recordio::usage_fail("more than one records file");
            o.records = std::string(a);
            records_set = true;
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
        const auto take = [&]() -> std::string_view {
            if (has_value) return value;
            if (i + 1 >= argc) recordio::usage_fail(std::string(name) + " wants a value");
            return argv[++i];
        };
        const auto flag = [&]() {
            if (has_value) recordio::usage_fail(std::string(name) + " takes no value");
        };
        if (name == "--check") {
            flag();
            o.check = true;
        } else if (name == "-w" || name == "--windows") {
            o.windows = std::string(take());
        } else if (name == "-o" || name == "--outdir") {
            o.outdir = std::string(take());
        } else if (name == "--fmin") {
            o.fmin = real_value(name, take());
            o.fmin_set = true;
        } else if (name == "--fmax") {
            o.fmax = real_value(name, take());
            o.fmax_set = true;
        } else if (name == "--nfreq") {
            const std::string_view v = take();
            std::int32_t k = 0;
            if (!recordio::parse_int(v, k)) {
                recordio::usage_fail("--nfreq wants a whole number, not " +
                                     recordio::quoted_name(v));
            }
            o.nfreq = k;
        } else if (name == "-b" || name == "--bandwidth") {
            o.b = real_value(name, take());
            // Written as !(>) so that a NaN is refused.
            if (!(o.b > 0.0) || !std::isfinite(o.b)) {
                recordio::usage_fail(std::string(name) + " wants a positive number");
            }
        } else if (name == "--no-smoothing") {
            flag();
            o.smoothing = false;
        } else if (name == "--taper") {
            o.taper = real_value(name, take());
            if (!(o.taper >= 0.0 && o.taper <= spectral::taper_max)) {
                recordio::usage_fail("--taper wants a fraction from 0 to 0.5");
            }
        } else if (name == "--horizontal") {
            const std::string_view v = take();
            if (v == "quadratic") {
                o.mean = horizontal_mean::quadratic;
            } else if (v == "geometric") {
                o.mean = horizontal_mean::geometric;
            } else {
                recordio::usage_fail("--horizontal wants quadratic or geometric, not " +
                                     recordio::quoted_name(v));
            }
        } else {
            recordio::usage_fail("unknown option " + recordio::quoted_name(name));
        }
    }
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
