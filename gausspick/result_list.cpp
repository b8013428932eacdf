/*
 * Writes the run's result list: the count of windows flagged 1, the window length and dt, then
 * each accepted window's start time in flag order.
 */
#include "gausspick/result_list.h"

#include <cstdint>

namespace gausspick {

void write_result_list(recordio::sink& out, const parablock& pb) {
    std::int32_t nkeep = 0;
    for (const std::int32_t f : pb.iflag) nkeep += f == 1 ? 1 : 0;
    out.write_fmt("(i14)", {nkeep});
    out.write_fmt("(f14.8)", {static_cast<double>(pb.nlen) * pb.dt});
    out.write_fmt("(f14.8)", {pb.dt});
    for (std::size_t w = 0; w < pb.iflag.size(); ++w) {
        if (pb.iflag[w] == 1) {
            // Record numbers start at 1, so istart 11 at dt 0.5 gives 5.0.
            out.write_fmt("(f14.8)", {static_cast<double>(pb.istart[w] - 1) * pb.dt});
        }
    }
}

}  // namespace gausspick
