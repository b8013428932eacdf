// hvratio/output.cpp: the curve files and windows.txt.
#include "hvratio/output.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "recordio/recordio.h"

namespace hvratio {

namespace {
std::string in_dir(std::string_view outdir, const std::string& file) {
    return (std::filesystem::path(outdir) / file).string();
}
}  // namespace

std::string curve_name(std::size_t w) {
    char b[32];
    // w counts from 0 and the file names from 1, so w = 0 gives "hv_0001.txt". Because %04zu pads
    // only to four digits, w = 9999 gives "hv_10000.txt".
    std::snprintf(b, sizeof b, "hv_%04zu.txt", w + 1);
    return b;
}

void curve_text(const std::vector<double>& freqs, const double* hv, std::string& text) {
    text.clear();
    for (std::size_t i = 0; i < freqs.size(); ++i) {
        text += recordio::list_line({freqs[i], hv[i]});
        text += '\n';
    }
}

void write_curves(std::string_view outdir, const windowlist::window_list& wl,
                  const std::vector<std::string>& texts) {
    const std::size_t nw = wl.start.size();
    for (std::size_t w = 0; w < nw; ++w) {
        recordio::sink out;
        out.open_replace(in_dir(outdir, curve_name(w)));
        out.write_lines(texts[w]);
        out.close();
    }
    recordio::sink list;
    list.open_replace(in_dir(outdir, "windows.txt"));
    for (std::size_t w = 0; w < nw; ++w) {
        // The position is written from 1 as a 32-bit integer, so it matches the number in the
        // file's name.
        list.write_list({static_cast<std::int32_t>(w + 1), wl.start[w], curve_name(w)});
    }
    list.close();
}

}  // namespace hvratio
