// One pass over the records: windows in any order, overlapping, repeated and apart, each handed
// over with its own records; lines outside every window are not examined.
#include "windowlist/window_records.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct handed {
    std::size_t w;
    std::vector<double> z, n, e;
};

TEST(WindowRecords, EachWindowGetsItsOwnRecords) {
    // 25 lines; record k holds Z = k, N = -k, E = k / 2. Lines 1 and 15 lie outside every
    // window and hold no record.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "hvratio_window_records_test.txt";
    {
        std::ofstream out(file);
        for (int k = 1; k <= 25; ++k) {
            if (k == 1 || k == 15) {
                out << "not a record\n";
            } else {
                out << (k - 1) << ' ' << k << ' ' << -k << ' ' << 0.5 * k << '\n';
            }
        }
    }
    windowlist::window_list wl;
    wl.name = "list.txt";
    wl.nlen = 4;
    wl.dt = 1.0;
    // First records: out of order, overlapping (3, 5), repeated (3), apart (22, which ends on
    // the last line). The store holds 2 * nlen = 8 records, so it is compacted on the way.
    wl.istart = {9, 3, 3, 5, 22, 2};
    wl.start.assign(wl.istart.size(), 0.0);
    std::vector<handed> got;
    windowlist::read_windows(file.string(), wl,
                             [&](std::size_t w, const double* z, const double* n, const double* e) {
                                 got.push_back({w, {z, z + 4}, {n, n + 4}, {e, e + 4}});
                             });
    std::filesystem::remove(file);

    // Handed over in the order of their first records, ties in list order (by hand).
    const std::size_t want_order[] = {5, 1, 2, 3, 0, 4};
    ASSERT_EQ(got.size(), 6u);
    for (std::size_t j = 0; j < got.size(); ++j) {
        SCOPED_TRACE("window at list position " + std::to_string(got[j].w));
        EXPECT_EQ(got[j].w, want_order[j]);
        const int first = wl.istart[got[j].w];
        for (int i = 0; i < 4; ++i) {
            const double k = first + i;
            EXPECT_EQ(got[j].z[static_cast<std::size_t>(i)], k);
            EXPECT_EQ(got[j].n[static_cast<std::size_t>(i)], -k);
            EXPECT_EQ(got[j].e[static_cast<std::size_t>(i)], 0.5 * k);
        }
    }
}

}  // namespace
