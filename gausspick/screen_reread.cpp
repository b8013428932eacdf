// gausspick/screen_reread.cpp: the window screening, every file reread for every window.
#include "gausspick/screen_reread.h"

#include <algorithm>
#include <vector>

#include "gausspick/judge.h"
#include "gausspick/warnings.h"

namespace gausspick {

void screen_reread(parablock& pb, const flblock& fb, warn_fn say) {
    // Negative counts are taken as zero, so the loops below simply do nothing.
    const std::size_t nwin = static_cast<std::size_t>(std::max(pb.nwin, 0));
    const std::size_t nfile = static_cast<std::size_t>(std::max(pb.nfile, 0));
    const int nc = std::max(pb.ncomp, 0);
    const std::size_t nlen = static_cast<std::size_t>(pb.nlen);
    pb.iflag.assign(nwin, 1);
    std::vector<double> record(static_cast<std::size_t>(1 + nc));
    std::vector<double> dat;  // the window's records, nc values each
    std::vector<double> d;    // one component of a window, sized when a window is complete
    for (std::size_t w = 0; w < nwin; ++w) {
        const auto iw = static_cast<std::int32_t>(w + 1);
        const std::int32_t istart = pb.istart[w];
        if (istart < 1) {
            pb.iflag[w] = 0;
            say(early_window_text(iw, pb));
            // The window opens every file all the same: a missing one ends the run here too.
            for (std::size_t i = 0; i < nfile; ++i) {
                recordio::source in;
                recordio::open_old_or_fail(in, fb.fname[i]);
            }
            continue;
        }
        for (std::size_t i = 0; i < nfile; ++i) {
            recordio::source in;
            recordio::open_old_or_fail(in, fb.fname[i]);
            recordio::read_result g;
            for (std::int32_t s = 1; s < istart && g.outcome == recordio::read_status::ok; ++s) {
                g = recordio::skip_line(in);
            }
            dat.clear();
            for (std::size_t k = 0; k < nlen && g.outcome == recordio::read_status::ok; ++k) {
                g = recordio::read_reals(in, record.data(), 1 + nc);
                dat.insert(dat.end(), record.begin() + 1, record.end());
            }
            // Taken before close: the warning names this line, and outcome end tells a short file
            // from an unreadable value.
            const std::int64_t line = in.line_no();
            in.close();
            if (g.outcome != recordio::read_status::ok) {
                pb.iflag[w] = 0;
                say(uncovered_text(iw, pb, fb.fname[i], g.outcome == recordio::read_status::end,
                                   line));
                // Only this file is passed over: the later files are still opened, so their
                // warnings follow in file order.
                continue;
            }
            d.resize(nlen);
            for (int m = 0; m < nc; ++m) {
                for (std::size_t k = 0; k < nlen; ++k) {
                    // Component m of record k sits at k * nc + m: with nc 3 and m 1, that is
                    // indices 1, 4 and 7.
                    d[k] = dat[k * static_cast<std::size_t>(nc) + static_cast<std::size_t>(m)];
                }
                if (judge_component(d.data(), pb.nlen) == 0) pb.iflag[w] = 0;
            }
        }
    }
}

}  // namespace gausspick
