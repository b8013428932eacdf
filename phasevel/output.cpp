// phasevel/output.cpp: the method files, nsr.txt, psd.txt and windows.txt.
#include "phasevel/output.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "phasevel/bands.h"
#include "recordio/marks.h"
#include "recordio/recordio.h"

namespace phasevel {

namespace {

// Joining with std::filesystem::path works whether or not outdir ends in a separator.
std::string in_dir(std::string_view outdir, std::string_view file) {
    return (std::filesystem::path(outdir) / file).string();
}

}  // namespace

// Infinities as well as NaN are written as the not-formed mark.
recordio::value shown(double v) {
    return std::isfinite(v) ? recordio::value(v) : recordio::value(recordio::not_formed);
}

// status with an error_code does not throw. A name that is missing, or whose status cannot be
// read, reports not existing and passes; only an existing non-folder fails here.
void check_outdir(std::string_view outdir) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(outdir, ec);
    if (std::filesystem::exists(st) && !std::filesystem::is_directory(st)) {
        recordio::io_fail(recordio::file_failure("create the folder", outdir,
                                                 std::make_error_code(std::errc::not_a_directory)));
    }
}

void write_results(std::string_view outdir, const array_curves& r, const std::vector<double>& freqs,
                   const windowlist::window_list& wl, int n) {
    const std::size_t nf = freqs.size();
    // r.curve is indexed by method and then by frequency, in the order of r.methods and freqs.
    for (std::size_t mi = 0; mi < r.methods.size(); ++mi) {
        recordio::sink out;
        out.open_replace(in_dir(outdir, std::string(method_name(r.methods[mi])) + ".txt"));
        out.write_line(std::string(method_header));
        for (std::size_t i = 0; i < nf; ++i) {
            const curve_point& p = r.curve[mi][i];
            out.write_list({freqs[i], shown(p.c), shown(p.c_low), shown(p.c_high), shown(p.ratio)});
        }
        out.close();
    }

    recordio::sink nsr;
    nsr.open_replace(in_dir(outdir, "nsr.txt"));
    for (std::size_t i = 0; i < nf; ++i) {
        // Only a formed estimate with eps positive and finite gives a line, so nsr.txt may have
        // fewer lines than there are frequencies.
        const noise_estimate& e = r.noise[i];
        // Written as (>) so that a NaN ratio writes no line.
        if (e.formed && e.eps > 0.0 && std::isfinite(e.eps)) nsr.write_list({freqs[i], e.eps});
    }
    nsr.close();

    recordio::sink psd;
    psd.open_replace(in_dir(outdir, "psd.txt"));
    psd.write_line(std::string(psd_header));
    std::string line;
    for (std::size_t i = 0; i < nf; ++i) {
        // The line is built from one list_line piece per value, so each line holds as many columns
        // as there are stations.
        line = recordio::list_line({freqs[i]});
        for (const double v : r.psd[i]) line += recordio::list_line({shown(v)});
        psd.write_line(line);
    }
    psd.close();

    recordio::sink bands;
    bands.open_replace(in_dir(outdir, "bands.txt"));
    // bands.txt is written after the curves and before windows.txt.
    write_bands(bands, r.methods, n);
    bands.close();

    recordio::sink list;
    list.open_replace(in_dir(outdir, "windows.txt"));
    list.write_line(std::string(windows_header));
    for (std::size_t w = 0; w < wl.start.size(); ++w) {
        // A window's position is counted from 1.
        list.write_list({static_cast<std::int32_t>(w + 1), wl.start[w]});
    }
    list.close();
}

}  // namespace phasevel
