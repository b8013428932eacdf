// phasevel/options.cpp: reading the command line; the methods an array allows.
#include "phasevel/options.h"

#include <algorithm>
#include <string_view>

#include "phasevel/array_file.h"
#include "phasevel/bands.h"
#include "phasevel/noise.h"
#include "recordio/recordio.h"

namespace phasevel {

namespace {

// Splits the value at commas and looks up each piece, empty pieces included, in the method table.
// The methods are kept in the order named.
std::vector<method> method_list(std::string_view v) {
    std::vector<method> ms;
    std::size_t i = 0;
    for (;;) {
        // find gives npos once no comma is left; min clamps it to the end, so the last piece runs
        // to the end of the value.
        const std::size_t j = std::min(v.find(',', i), v.size());
        const std::string_view name = v.substr(i, j - i);
        const method_band* b = find_method(name);
        if (b == nullptr) {
            recordio::usage_fail("--methods: " + recordio::quoted_name(name) + " is none of " +
                                 method_names(", "));
        }
        // A method named twice ends the tool rather than being run twice.
        if (std::find(ms.begin(), ms.end(), b->m) != ms.end()) {
            recordio::usage_fail("--methods names " + std::string(name) + " twice");
        }
        ms.push_back(b->m);
        // Tracing "spac,h0": j = 4 gives "spac" and i becomes 5; then j = 7 = size gives "h0" and
        // the loop ends.
        if (j == v.size()) break;
        i = j + 1;
    }
    return ms;
}

}  // namespace

options parse_options(int argc, char** argv, const char* usage) {
    options o;
    recordio::arguments args(argc, argv, usage);
    while (args.next()) {
        // Every file is named through an option, so any bare argument is an error.
        if (!args.is_option()) {
            recordio::usage_fail("no operand is taken: " + recordio::quoted_name(args.text()) +
                                 " (the files are named by -w, -a and -o)");
        }
        const std::string_view name = args.name();
        if (name == "--check") {
            args.flag();
            o.check = true;
        } else if (name == "-w" || name == "--windows") {
            o.windows = std::string(args.value());
        } else if (name == "-a" || name == "--array") {
            o.array = std::string(args.value());
        } else if (name == "-o" || name == "--outdir") {
            o.outdir = std::string(args.value());
        } else if (name == "--methods") {
            o.methods = method_list(args.value());
        } else if (!spectral::take_option(args, o.spectrum)) {
            args.unknown();
        }
    }
    // Ranges are checked only after every option is read, so the order of the options does not
    // matter.
    const std::string bad = spectral::check_options(o.spectrum);
    if (!bad.empty()) recordio::usage_fail(bad);
    // With --check, -w and -a may be absent; naming an output folder is refused because nothing is
    // written.
    if (o.check) {
        if (!o.outdir.empty()) recordio::usage_fail("--check reads no records and writes nothing");
        return o;
    }
    if (o.windows.empty()) recordio::usage_fail("no window list (-w WINDOWS)");
    if (o.array.empty()) recordio::usage_fail("no ARRAY file (-a ARRAY)");
    if (o.outdir.empty()) recordio::usage_fail("no output folder (-o OUTDIR)");
    return o;
}

// A method is allowed unless it needs a centre the array lacks, or needs the noise estimate with
// fewer than min_circle_noise circle stations.
std::vector<method> methods_for(const options& opt, const array_layout& a) {
    const auto allowed = [&](method m) {
        if (needs_centre(m) && a.centre < 0) return false;
        if (needs_noise(m) && static_cast<int>(a.circle.size()) < min_circle_noise) return false;
        return true;
    };
    // With no --methods, a method the array does not allow is dropped silently. A named one that
    // is not allowed ends the tool instead.
    if (opt.methods.empty()) {
        std::vector<method> ms;
        for (const method_band& b : method_table) {
            if (allowed(b.m)) ms.push_back(b.m);
        }
        return ms;
    }
    for (const method m : opt.methods) {
        if (allowed(m)) continue;
        // No method both needs the centre and needs the noise estimate, so exactly one reason
        // applies to a method that is not allowed.
        const std::string why = needs_centre(m) ? "needs a station at the centre, and " +
                                                      recordio::quoted_name(a.name) + " names none"
                                                : "needs at least four circle stations, and " +
                                                      recordio::quoted_name(a.name) + " names " +
                                                      std::to_string(a.circle.size());
        recordio::usage_fail("--methods names " + std::string(method_name(m)) + ", which " + why);
    }
    return opt.methods;
}

}  // namespace phasevel
