// mtsurvey/usable_range.cpp: the usable range of each method's dispersion curve.
#include "mtsurvey/usable_range.h"

#include <cmath>
#include <numbers>

#include "recordio/recordio.h"

namespace mtsurvey {

// Reads the file line by line until its end, so the returned bands keep the file's order; any line
// that does not hold a method name and two numbers goes to io_fail, which per the header ends the
// tool with status 2.
std::vector<method_band> read_bands(std::string_view name) {
    recordio::source in;
    recordio::open_old_or_fail(in, name);
    std::vector<method_band> out;
    std::string_view line;
    recordio::line_status st;
    while ((st = in.next_line(line)) != recordio::line_status::end) {
        const auto i = line.find_first_not_of(" \t\r");
        // A line that is blank or starts with '#' is skipped only when it was read whole (status
        // ok); a line with any other status is refused just below.
        if (st == recordio::line_status::ok && (i == std::string_view::npos || line[i] == '#'))
            continue;
        const auto bad = [&] {
            recordio::io_fail("line " + std::to_string(in.line_no()) + " of " +
                              recordio::quoted_name(name) + " is no 'method kr_low kr_high'");
        };
        if (st != recordio::line_status::ok) bad();
        // j ends the method name; a name with no blank after it has no numbers and is refused.
        const auto j = line.find_first_of(" \t", i);
        if (j == std::string_view::npos) bad();
        method_band b;
        b.method = std::string(line.substr(i, j - i));
        double v[3];
        bool wrong = false;
        // Written as !(>) so that NaN is refused.
        if (recordio::scan_reals(line.substr(j), v, 3, wrong) != 2 || wrong || !(v[0] > 0.0) ||
            !(v[1] > v[0]) || !std::isfinite(v[1])) {
            bad();
        }
        b.kr_low = v[0];
        b.kr_high = v[1];
        out.push_back(std::move(b));
    }
    return out;
}

const method_band* find_band(const std::vector<method_band>& bands, std::string_view method) {
    for (const method_band& b : bands) {
        if (b.method == method) return &b;
    }
    return nullptr;
}

bool usable(const method_band& b, double radius, double f, double c, double lambda_max) {
    // Written as !(>) so that a NaN velocity is not usable.
    if (!(c > 0.0) || !std::isfinite(c)) return false;
    // With f = 2 Hz, r = 30 m and c = 120 m/s, kr = 2 pi * 2 * 30 / 120, about 3.14, which is past
    // SPAC's kr_high of 3.
    const double kr = 2.0 * std::numbers::pi * f * radius / c;
    if (!(kr <= b.kr_high)) return false;
    // For CCA, a positive lambda_max replaces kr_low by the wavelength test: c = 400 m/s at 2 Hz
    // is 200 m, usable when lambda_max is 200. A NaN or zero lambda_max fails the test and the
    // band applies.
    if (b.method == "cca" && lambda_max > 0.0) return c / f <= lambda_max;
    return kr >= b.kr_low;
}

std::vector<bool> mark_usable(const method_band& b, double radius, const std::vector<double>& f,
                              const std::vector<double>& c, const std::vector<double>& lambda_max) {
    // Points after a break keep false.
    std::vector<bool> out(f.size(), false);
    bool seen = false;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const bool formed = c[i] > 0.0 && std::isfinite(c[i]);
        // A missing velocity before any usable point is only skipped; after one, it ends the
        // curve.
        if (!formed && seen) break;
        // The first formed point past kr_high ends the curve, so later points that fold back
        // inside the band stay false. c and lambda_max are indexed by f's positions and must be at
        // least as long.
        if (formed && 2.0 * std::numbers::pi * f[i] * radius / c[i] > b.kr_high) break;
        out[i] = usable(b, radius, f[i], c[i], lambda_max[i]);
        seen = seen || out[i];
    }
    return out;
}

}  // namespace mtsurvey
