// The chain of passes over many curves in one process.
#include "runmean/curve_chain.h"

#include <string>
#include <utility>

namespace runmean {

long average_curves(const chain_settings& s, curve_list& curves, std::string_view output,
                    warn_fn say) {
    std::string curve, next_curve;
    if (!curves.next(curve)) return 0;
    recordio::source prev, data;  // the state before this pass; the curve it adds
    recordio::sink state;         // the state after it, on every pass but the last
    recordio::sink out;           // the output, written by the last pass
    long k = 0;
    for (bool more = true; more; curve.swap(next_curve)) {
        ++k;
        // The pass is the last when no name follows its own.
        more = curves.next(next_curve);
        pass_settings p;
        p.log_flag = s.log_flag;
        p.first = k == 1;
        p.last = !more;
        p.x_limit = s.x_limit;

        // The curve is opened before the output, so that a missing one leaves the output as it
        // was (also where a file that is open cannot be removed).
        recordio::open_old_or_fail(data, curve);
        if (more) {
            state.open_text();
        } else {
            out.open_replace(output);
        }
        run_pass(p, prev, data, more ? state : out, say);
        data.close();
        if (more)
            prev.open_text(state.take_text(), "the state after " + recordio::quoted_name(curve));
    }
    out.close();
    return k;
}

}  // namespace runmean
