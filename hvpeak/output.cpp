// hvpeak/output.cpp: the texts of the result files and their writing.
#include "hvpeak/output.h"

#include <filesystem>
#include <system_error>

#include "hvpeak/curves.h"
#include "recordio/recordio.h"

namespace hvpeak {

namespace {

// A value as the files write it: 999 when undefined.
double shown(double x) { return defined(x) ? x : missing; }

// A value read from the input, or one of the grid's: exactly as read.
std::string num(double x) { return recordio::real_text(shown(x)); }

// A computed value: rounded to `computed_digits` significant digits by the record layer's Ew.d
// edit field (digits from an exact conversion), then written in the shortest form that reads
// back to the rounded value.
std::string computed(double x) {
    // An undefined value goes through num, which writes it as 999.
    if (!defined(x)) return num(x);
    std::string e;
    // The record layer writes the value as an Ew.d field, e.g. 3.125 as 0.3125000000E+01. The
    // width of computed_digits + 8 is passed as the field's width, and the leading blanks the
    // field may hold are stripped before the value is read back.
    recordio::put_e(e, x, computed_digits + 8, computed_digits);
    double r = 0.0;
    const std::string_view digits = std::string_view(e).substr(e.find_first_not_of(' '));
    if (!recordio::parse_real(digits, r)) return num(x);  // asterisks: beyond any double's range
    // Reads back the rounded value and writes it in shortest form: 0.3125000000E+01 becomes 3.125.
    return recordio::real_text(r);
}

const char* verdict(bool pass) { return pass ? "pass" : "fail"; }

std::string in_dir(std::string_view outdir, const char* file) {
    return (std::filesystem::path(outdir) / file).string();
}

}  // namespace

std::string stats_text(const lognormal_curve& c) {
    std::string t = "# f A sigma_A A/sigma_A A*sigma_A windows\n";
    for (std::size_t i = 0; i < c.f.size(); ++i) {
        // The grid frequency is written through num, exactly as read, and the four statistics
        // through computed, rounded; the window count is written as a plain integer.
        t += ' ' + num(c.f[i]) + ' ' + computed(c.a[i]) + ' ' + computed(c.sigma_a[i]) + ' ' +
             computed(c.a_over[i]) + ' ' + computed(c.a_times[i]) + ' ' + std::to_string(c.n[i]) +
             '\n';
    }
    return t;
}

std::string window_peaks_text(const std::vector<std::string>& names,
                              const std::vector<window_peak>& peaks) {
    std::string t = "# curve f_peak A_peak\n";
    for (std::size_t w = 0; w < peaks.size(); ++w) {
        // Only the file name is written, without its folder: "data/hv_0001.txt" becomes
        // "hv_0001.txt".
        const std::string file = std::filesystem::path(names[w]).filename().string();
        const window_peak& p = peaks[w];
        // A window with no value in the band gets 999 for both its frequency and its amplitude.
        t += recordio::list_line({file, p.found ? p.f : missing, p.found ? p.a : missing});
        t += '\n';
    }
    return t;
}

std::string peak_text(const run_facts& r, const station_peak& p, const verdicts& v) {
    std::string t;
    const auto line = [&t](const std::string& key, const std::string& rest) {
        t += key + ' ' + rest + '\n';
    };
    // The station line is written only when a station was named.
    if (!r.station.empty()) line("station", r.station);
    line("windows", std::to_string(r.nw));
    line("window_length", num(r.lw));
    line("band", num(r.band_from) + ' ' + num(r.band_to));
    line("f0", computed(p.f0));
    line("sigma_f", computed(p.sigma_f));
    line("A0", computed(p.a0));
    line("sigma_A_f0", computed(p.sigma_a_f0));
    // f_minus and f_plus are written through num, exactly, with no rounding.
    line("f_minus", num(v.f_minus));
    line("f_plus", num(v.f_plus));
    line("windows_with_peak", std::to_string(p.windows_with_peak));
    // The answer is yes only when a peak was found and it lies on the band's first or last
    // frequency.
    line("peak_at_band_edge", p.mean.found && p.mean.on_edge ? "yes" : "no");
    std::string outside;
    for (const criterion& k : v.c) {
        if (k.outside_grid) outside += (outside.empty() ? "" : " ") + std::string(k.name);
    }
    line("outside_grid", outside.empty() ? "none" : outside);
    line("reliable", std::to_string(v.reliable_passed) + '/' + std::to_string(n_reliable) + ' ' +
                         verdict(v.reliable));
    line("clear",
         std::to_string(v.clear_passed) + '/' + std::to_string(n_clear) + ' ' + verdict(v.clear));
    // One line per criterion, in the order verdicts holds them. Value and threshold are rounded
    // for display, while pass was decided on the unrounded values, so a value shown equal to its
    // threshold can still pass or fail.
    for (const criterion& k : v.c) {
        line(k.name, std::string(k.quantity) + ' ' + computed(k.value) + ' ' +
                         relation_text(k.rel) + ' ' + computed(k.threshold) + ' ' +
                         verdict(k.pass));
    }
    return t;
}

std::string csv_text(const run_facts& r, const station_peak& p, const verdicts& v) {
    std::string head = "station,f0,sigma_f,A0,sigma_A_f0,windows";
    std::string row = r.station + ',' + computed(p.f0) + ',' + computed(p.sigma_f) + ',' +
                      computed(p.a0) + ',' + computed(p.sigma_a_f0) + ',' + std::to_string(r.nw);
    // Header and row grow in the same loop, so each verdict column sits under its criterion's
    // name.
    for (const criterion& k : v.c) {
        head += ',' + std::string(k.name);
        row += ',' + std::string(verdict(k.pass));
    }
    head += ",reliable_passed,clear_passed,reliable,clear\n";
    row += ',' + std::to_string(v.reliable_passed) + ',' + std::to_string(v.clear_passed) + ',' +
           verdict(v.reliable) + ',' + verdict(v.clear) + '\n';
    return head + row;
}

std::vector<std::string> report_lines(const run_facts& r, const station_peak& p, const verdicts& v,
                                      double grid_from, double grid_to) {
    // People get the word "undefined" here instead of 999.
    const auto text = [](double x) { return defined(x) ? computed(x) : std::string("undefined"); };
    std::vector<std::string> lines;
    const std::string band =
        recordio::real_text(r.band_from) + " to " + recordio::real_text(r.band_to) + " Hz";
    if (!p.mean.found) {
        lines.push_back("the mean curve has no value in the band " + band +
                        ": no peak, every criterion fails");
    } else if (p.mean.on_edge) {
        // f0 is written with real_text and not with computed: on the band's edge refined_peak
        // keeps the grid frequency itself, so the value is exact.
        lines.push_back("the mean curve is highest at the edge of the band " + band + ", at " +
                        recordio::real_text(p.f0) + " Hz: the peak may lie outside the band");
    }
    std::string outside;
    for (const criterion& k : v.c) {
        if (k.outside_grid) outside += (outside.empty() ? "" : ", ") + std::string(k.name);
    }
    if (!outside.empty()) {
        lines.push_back("the frequency ranges of " + outside + " leave the curves' grid (" +
                        recordio::real_text(grid_from) + " to " + recordio::real_text(grid_to) +
                        " Hz): judged on the grid's frequencies inside them");
    }
    std::string failed;
    for (const criterion& k : v.c) {
        if (!k.pass) failed += (failed.empty() ? "" : ", ") + std::string(k.name);
    }
    // The station's name and a colon lead the line only when a station was named; failed criteria
    // are listed only when there are some.
    lines.push_back((r.station.empty() ? std::string() : r.station + ": ") + "f0 " + text(p.f0) +
                    " +/- " + text(p.sigma_f) + " Hz, A0 " + text(p.a0) + ", reliable " +
                    std::to_string(v.reliable_passed) + "/" + std::to_string(n_reliable) +
                    ", clear " + std::to_string(v.clear_passed) + "/" + std::to_string(n_clear) +
                    (failed.empty() ? "" : " (failed: " + failed + ")"));
    return lines;
}

void write_results(std::string_view outdir, const std::string& stats,
                   const std::string& window_peaks, const std::string& peak,
                   const std::string& csv) {
    // The files in the order they are replaced, peak.csv last.
    const struct {
        const char* file;
        const std::string& text;
    } files[] = {{"stats.txt", stats},
                 {"window_peaks.txt", window_peaks},
                 {"peak.txt", peak},
                 {"peak.csv", csv}};
    for (const auto& f : files) {
        recordio::sink out;
        out.open_replace(in_dir(outdir, f.file));
        out.write_lines(f.text);
        out.close();
    }
}

}  // namespace hvpeak
