// The plan of the window screening.
#include "gausspick/window_plan.h"

#include <algorithm>

namespace gausspick {

window_plan plan_windows(const parablock& pb) {
    window_plan plan;
    // A negative nwin counts as zero windows, so no window is planned.
    const std::int32_t nwin = std::max(pb.nwin, 0);
    for (std::int32_t iw = 1; iw <= nwin; ++iw) {
        const std::int64_t first = pb.istart[static_cast<std::size_t>(iw - 1)];
        // A window that starts before record 1 goes to `early` and is never read.
        if (first < 1) {
            plan.early.push_back(iw);
        } else {
            plan.to_read.push_back({iw, first, first + pb.nlen - 1});
        }
    }
    // The sort is stable, so windows with the same first record keep their stream order; for
    // example, istart {5, 0, 3, 5, -1, 1} reads windows 6, 3, 1, 4, and windows 2 and 5 are early.
    std::stable_sort(
        plan.to_read.begin(), plan.to_read.end(),
        [](const planned_window& a, const planned_window& b) { return a.first < b.first; });
    return plan;
}

}  // namespace gausspick
