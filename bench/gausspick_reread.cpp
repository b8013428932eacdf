// gausspick_reread: gausspick with the straightforward reading pattern (every data file reread
// from its first line for every window), for the benchmark only. Same input, same output.
#include <cstdint>

#include "gausspick/rpara.h"
#include "gausspick/screen_reread.h"
#include "recordio/recordio.h"

int main() {
    recordio::set_tool("gausspick_reread");
    gausspick::parablock pb;
    gausspick::flblock fb;
    gausspick::rpara(recordio::source::std_in(), pb, fb);
    gausspick::screen_reread(pb, fb);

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
