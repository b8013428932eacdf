// The window screening: the plan, the sweeps, and the combination of their results.
#include "gausspick/screen.h"

#include <algorithm>

#include "gausspick/warnings.h"

namespace gausspick {

void combine(parablock& pb, const flblock& fb, const window_plan& plan,
             const std::vector<file_sweep>& files, warn_fn say) {
    const std::size_t nwin = static_cast<std::size_t>(std::max(pb.nwin, 0));
    // Where each window stands in the plan: its slot among the windows read, or -1 when it was
    // rejected before any file was read.
    std::vector<long> slot(nwin, -1);
    for (std::size_t s = 0; s < plan.to_read.size(); ++s)
        slot[static_cast<std::size_t>(plan.to_read[s].iw - 1)] = static_cast<long>(s);

    // The verdicts: accepted when every file accepted the window.
    pb.iflag.assign(nwin, 1);
    for (const std::int32_t iw : plan.early) pb.iflag[static_cast<std::size_t>(iw - 1)] = 0;
    for (const file_sweep& f : files) {
        for (std::size_t s = 0; s < f.results.size(); ++s)
            if (f.results[s].v != verdict::accepted)
                pb.iflag[static_cast<std::size_t>(plan.to_read[s].iw - 1)] = 0;
    }

    // The warnings of window iw from the files before `upto`.
    const auto warn_window = [&](std::size_t iw, std::size_t upto) {
        const long s = slot[iw - 1];
        const auto w = static_cast<std::int32_t>(iw);
        if (s < 0) {
            say(early_window_text(w, pb));
            return;
        }
        for (std::size_t i = 0; i < upto; ++i) {
            const window_result& r = files[i].results[static_cast<std::size_t>(s)];
            if (r.v == verdict::ends || r.v == verdict::unreadable)
                say(uncovered_text(w, pb, fb.fname[i], r.v == verdict::ends, r.line));
        }
    };

    // A file that could not be opened ends the run at the first window, which opens it.
    const auto missing =
        std::find_if(files.begin(), files.end(), [](const file_sweep& f) { return !f.opened; });
    if (missing != files.end()) {
        warn_window(1, static_cast<std::size_t>(missing - files.begin()));
        recordio::io_fail(missing->open_error);
    }
    for (std::size_t iw = 1; iw <= nwin; ++iw) warn_window(iw, files.size());
}

void screen(parablock& pb, const flblock& fb, warn_fn say, unsigned threads) {
    const window_plan plan = plan_windows(pb);
    // With no window no file is opened.
    std::vector<std::string> names;
    if (pb.nwin > 0 && pb.nfile > 0) names.assign(fb.fname.begin(), fb.fname.begin() + pb.nfile);
    const std::vector<file_sweep> files = sweep_files(names, plan, pb.ncomp, pb.nlen, threads);
    combine(pb, fb, plan, files, say);
}

std::vector<std::int32_t> accepted_starts(const parablock& pb) {
    std::vector<std::int32_t> starts;
    for (std::size_t w = 0; w < pb.iflag.size(); ++w)
        if (pb.iflag[w] == 1) starts.push_back(pb.istart[w]);
    return starts;
}

}  // namespace gausspick
