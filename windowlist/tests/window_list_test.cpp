// The latest start time that a window list holds.
#include <gtest/gtest.h>

#include <cstdint>

#include "windowlist/window_list.h"

namespace windowlist {
namespace {

TEST(WindowList, StartTimesFitTheFieldBelowOneHundredThousandSeconds) {
    struct row {
        std::int32_t istart;
        double dt;
        bool fits;
    };
    // gfortran, (f14.8): 99999.99d0 -> "99999.99000000"; 100000.0d0 -> 14 asterisks.
    const row rows[] = {
        {1, 0.01, true},         {10000000, 0.01, true},  // 99999.99 s
        {10000001, 0.01, false},                          // 100000 s
        {100000, 1.0, true},                              // 99999 s at 1 Hz
        {100001, 1.0, false},
    };
    for (const row& r : rows) {
        EXPECT_EQ(start_fits(r.istart, r.dt), r.fits) << r.istart << " at " << r.dt;
    }
}

}  // namespace
}  // namespace windowlist
