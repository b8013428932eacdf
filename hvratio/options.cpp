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

options parse_options(int argc, char** argv, const char* usage) {
    options o;
    o.nfreq = spectral::nfreq_default;
    o.b = spectral::ko_b_default;
    o.taper = spectral::taper_default;
    bool records_set = false;
    recordio::arguments args(argc, argv, usage);
    while (args.next()) {
        if (!args.is_option()) {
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
        } else if (name == "--fmin") {
            o.fmin = args.real();
            o.fmin_set = true;
        } else if (name == "--fmax") {
            o.fmax = args.real();
            o.fmax_set = true;
        } else if (name == "--nfreq") {
            o.nfreq = args.whole();
        } else if (name == "-b" || name == "--bandwidth") {
            o.b = args.real();
            // Written as !(>) so that a NaN is refused.
            if (!(o.b > 0.0) || !std::isfinite(o.b)) {
                recordio::usage_fail(std::string(name) + " wants a positive number");
            }
        } else if (name == "--no-smoothing") {
            args.flag();
            o.smoothing = false;
        } else if (name == "--taper") {
            o.taper = args.real();
            if (!(o.taper >= 0.0 && o.taper <= spectral::taper_max)) {
                recordio::usage_fail("--taper wants a fraction from 0 to 0.5");
            }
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
        } else {
            args.unknown();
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
