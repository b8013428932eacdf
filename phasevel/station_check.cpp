// phasevel/station_check.cpp: the power ratios, the window counts, the verdicts and stations.txt.
#include "phasevel/station_check.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "phasevel/output.h"
#include "recordio/recordio.h"

namespace phasevel {

namespace {

// A station's power ratio is NaN when no frequency gave a yardstick.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The median of v (not empty; reordered): for an even count the geometric mean of the middle two,
// the values being ratios or densities, positive.
double median(std::vector<double>& v) {
    // After nth_element every element before h is no greater than v[h], so their maximum is the
    // lower middle. For example, {1, 4, 9, 16} gives h = 2, upper 9, lower 4 and median 6.
    const std::size_t h = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(h), v.end());
    const double upper = v[h];
    if (v.size() % 2 == 1) return upper;
    const double lower = *std::max_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(h));
    return std::sqrt(lower * upper);
}

// The centre flag is checked first; any station that is neither the centre nor on the circle is
// "other".
std::string kind_of(const array_layout& a, std::size_t s) {
    if (a.stations[s].centre) return "center";
    const int k = static_cast<int>(s);
    return std::find(a.circle.begin(), a.circle.end(), k) != a.circle.end() ? "circle" : "other";
}

}  // namespace

// One description per window and station, stored window by window.
station_samples::station_samples(std::size_t stations, std::size_t windows)
    : stations_(stations), windows_(windows), d_(stations * windows) {}

// The returned function writes into this object, so the object must outlive every call to it.
std::function<void(std::size_t, std::size_t, const double*, int)> station_samples::hook() {
    return [this](std::size_t w, std::size_t s, const double* z, int n) {
        d_[w * stations_ + s] = describe_samples(z, n);
    };
}

const window_samples& station_samples::at(std::size_t window, std::size_t station) const {
    return d_[window * stations_ + station];
}

// At each frequency, every station's density is divided by the median over the stations. A
// station's power ratio is then the median of its own ratios over those frequencies.
std::vector<station_verdict> check_stations(const std::vector<std::vector<double>>& psd,
                                            const station_samples& samples) {
    const std::size_t ns = samples.stations();
    std::vector<station_verdict> out(ns);
    std::vector<std::vector<double>> ratios(ns);
    std::vector<double> all;
    for (const std::vector<double>& p : psd) {
        // Written as !(>=) so that a NaN density (no windows) leaves the frequency out.
        if (std::any_of(p.begin(), p.end(),
                        [](double v) { return !(v >= 0.0) || std::isinf(v); })) {
            continue;
        }
        // median reorders its argument, so it works on a copy of the densities.
        all = p;
        const double m = median(all);
        if (!(m > 0.0)) continue;  // half the stations dead or more: no yardstick
        for (std::size_t s = 0; s < ns; ++s) ratios[s].push_back(p[s] / m);
    }
    for (std::size_t s = 0; s < ns; ++s) {
        station_verdict& v = out[s];
        // The window count is the same for every station: all windows described, whatever the
        // per-window result.
        v.power_ratio = ratios[s].empty() ? nan : median(ratios[s]);
        v.windows = static_cast<int>(samples.windows());
        for (std::size_t w = 0; w < samples.windows(); ++w) {
            const window_samples& d = samples.at(w, s);
            if (d.clipped()) ++v.clipped;
            if (d.constant()) ++v.constant;
        }
        // A count must be nonzero and reach bad_share of the windows. Requiring nonzero means zero
        // windows, which makes the share 0, flags nothing.
        const double share = bad_share * v.windows;
        std::string why;
        const auto add = [&](const char* reason) {
            // Reasons are joined by commas without blanks, e.g. "power,clipped", so the verdict
            // stays one field of stations.txt.
            why += (why.empty() ? "" : ",") + std::string(reason);
        };
        // Written as (>) and (<) so that a NaN ratio is no reason.
        if (v.power_ratio > power_factor || v.power_ratio < 1.0 / power_factor) add("power");
        if (v.clipped > 0 && v.clipped >= share) add("clipped");
        if (v.constant > 0 && v.constant >= share) add("constant");
        v.verdict = why.empty() ? "ok" : why;
    }
    return out;
}

// Each station for which departs() holds gets one warning.
void warn_stations(const array_layout& a, const std::vector<station_verdict>& v) {
    for (std::size_t s = 0; s < v.size(); ++s) {
        const station_verdict& d = v[s];
        if (!d.departs()) continue;
        const station& st = a.stations[s];
        std::string place = kind_of(a, s);
        // Only circle and other stations are placed by azimuth and radius.
        if (!st.centre) {
            place += " at " + recordio::real_text(st.azimuth) + " degrees, " +
                     recordio::real_text(st.radius) + " m";
        }
        std::string why;
        const auto add = [&](const std::string& reason) {
            why += (why.empty() ? "" : ", ") + reason;
        };
        if (d.power_ratio > power_factor || d.power_ratio < 1.0 / power_factor) {
            add("its power is " + recordio::real_text(d.power_ratio) +
                " times the stations' median (median over frequency; more than " +
                recordio::real_text(power_factor) + " either way departs)");
        }
        // The warning gives any nonzero clipped or constant count, even one below the share that
        // sets the verdict.
        if (d.clipped > 0) {
            add(std::to_string(d.clipped) + " of " + std::to_string(d.windows) +
                " windows clipped");
        }
        if (d.constant > 0) {
            add(std::to_string(d.constant) + " of " + std::to_string(d.windows) +
                " windows hold a constant stretch");
        }
        // Stations are numbered from 1 in the order of the ARRAY file, as in stations.txt.
        recordio::warn("station " + std::to_string(s + 1) + ", " + recordio::quoted_name(st.file) +
                       " (" + place + "), departs from the others: " + why +
                       "; every method still uses it (an ARRAY file without it leaves it out)");
    }
}

void write_stations(std::string_view outdir, const array_layout& a,
                    const std::vector<station_verdict>& v) {
    recordio::sink out;
    out.open_replace((std::filesystem::path(outdir) / "stations.txt").string());
    out.write_line(std::string(stations_header));
    for (std::size_t s = 0; s < v.size(); ++s) {
        const station_verdict& d = v[s];
        // The power ratio goes through shown, so a NaN ratio is written as the not-formed mark.
        out.write_list({static_cast<std::int32_t>(s + 1), kind_of(a, s), shown(d.power_ratio),
                        static_cast<std::int32_t>(d.clipped), static_cast<std::int32_t>(d.constant),
                        static_cast<std::int32_t>(d.windows), d.verdict, a.stations[s].file});
    }
    out.close();
}

}  // namespace phasevel
