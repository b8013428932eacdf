// gausspick: judges candidate windows of the records of several stations for normality and
// writes the list of accepted windows.
//
// Standard input: the parameter stream (rpara.h). Data files: one record per line (screen.h).
// Standard output, one value per line: the number of accepted windows (I14), the window length
// nlen * dt (F14.8), dt (F14.8), and for each accepted window in stream order its start time
// (istart - 1) * dt (F14.8).
#include <cstdint>

#include "gausspick/rpara.h"
#include "gausspick/screen.h"
#include "recordio/recordio.h"

int main() {
    recordio::set_tool("gausspick");
    gausspick::parablock pb;
    gausspick::flblock fb;
    gausspick::rpara(recordio::source::std_in(), pb, fb);
    gausspick::screen(pb, fb);

    std::int32_t nkeep = 0;
    for (const std::int32_t f : pb.iflag) nkeep += f == 1 ? 1 : 0;
    recordio::sink& out = recordio::sink::std_out();
    out.write_fmt("(i14)", {nkeep});
    out.write_fmt("(f14.8)", {static_cast<double>(pb.nlen) * pb.dt});
    out.write_fmt("(f14.8)", {pb.dt});
    for (std::size_t w = 0; w < pb.iflag.size(); ++w) {
        if (pb.iflag[w] == 1) {
            out.write_fmt("(f14.8)", {static_cast<double>(pb.istart[w] - 1) * pb.dt});
        }
    }
    recordio::stop_normal();
}
