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

namespace {

using windowlist::read_step;

std::filesystem::path write_file(const std::string& name, const std::string& text) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / name;
    std::ofstream(file) << text;
    return file;
}

TEST(WindowReader, VerticalAloneInLockStepOverTwoFiles) {
    // Two stations over one list. Station a: "t Z N E" with Z = 10 k, 12 lines; station b: "t Z"
    // alone with Z = -k, its times not numbers at all (passed over unexamined), a comma after the
    // time, 14 lines. Both readers, asked in turn, hand over the same window with each file's own
    // Z, then count their lines to the end.
    std::string a, b;
    for (int k = 1; k <= 14; ++k) {
        if (k <= 12) a += std::to_string(k - 1) + ' ' + std::to_string(10 * k) + " 0 0\n";
        b += "t" + std::to_string(k) + ", " + std::to_string(-k) + "\n";
    }
    const auto fa = write_file("windowlist_reader_a.txt", a);
    const auto fb = write_file("windowlist_reader_b.txt", b);
    windowlist::window_list wl;
    wl.name = "list.txt";
    wl.nlen = 3;
    wl.dt = 1.0;
    wl.istart = {7, 2, 10, 2};
    wl.start.assign(wl.istart.size(), 0.0);
    windowlist::window_reader ra(fa.string(), wl, windowlist::record_columns::z);
    windowlist::window_reader rb(fb.string(), wl, windowlist::record_columns::z);
    const std::size_t want_order[] = {1, 3, 0, 2};  // by first record, ties in list order
    for (const std::size_t want : want_order) {
        std::size_t wa = 99, wb = 99;
        const double *za = nullptr, *zb = nullptr, *n = nullptr, *e = nullptr;
        ASSERT_EQ(ra.next(wa, za, n, e), read_step::window);
        EXPECT_EQ(n, nullptr);
        EXPECT_EQ(e, nullptr);
        ASSERT_EQ(rb.next(wb, zb, n, e), read_step::window);
        EXPECT_EQ(wa, want);
        EXPECT_EQ(wb, want);
        for (int i = 0; i < 3; ++i) {
            const int k = wl.istart[want] + i;
            EXPECT_EQ(za[i], 10.0 * k);
            EXPECT_EQ(zb[i], -static_cast<double>(k));
        }
    }
    std::size_t w = 0;
    const double *z = nullptr, *n = nullptr, *e = nullptr;
    EXPECT_EQ(ra.next(w, z, n, e), read_step::end);
    EXPECT_EQ(rb.next(w, z, n, e), read_step::end);
    EXPECT_EQ(ra.lines_to_end(), 12);
    EXPECT_EQ(rb.lines_to_end(), 14);
    std::filesystem::remove(fa);
    std::filesystem::remove(fb);
}

struct bad_line {
    const char* line;  // the third line of the file
    const char* want;  // the message
};

TEST(WindowReader, AVerticalRecordNeedsATimeAndAFiniteZ) {
    const bad_line cases[] = {
        {"5", "line 3 of 'F' holds 1 value: a record is a time and then the vertical component Z"},
        {"", "line 3 of 'F' holds 0 values: a record is a time and then the vertical component Z"},
        {"5 x", "unreadable value in line 3 of 'F'"},
        {"5 ,, 1", "unreadable value in line 3 of 'F'"},
        {"5 nan 1", "line 3 of 'F' holds a Z that is not a finite number"},
        {"#",
         "window 1 of 'list.txt' (records 2 to 4) reaches past the end of 'F', which ends "
         "after line 3"},
    };
    const auto file = write_file("windowlist_reader_bad.txt", "");
    for (const bad_line& c : cases) {
        SCOPED_TRACE(c.line);
        // "#" stands for a file that ends after line 3, which is good.
        const bool short_file = std::string(c.line) == "#";
        write_file("windowlist_reader_bad.txt", std::string("0 1\n1 2\n") +
                                                    (short_file ? "2 3" : c.line) +
                                                    (short_file ? "\n" : "\n3 4\n"));
        windowlist::window_list wl;
        wl.name = "list.txt";
        wl.nlen = 3;
        wl.dt = 1.0;
        wl.istart = {2};
        wl.start = {1.0};
        windowlist::window_reader r(file.string(), wl, windowlist::record_columns::z);
        std::size_t w = 0;
        const double *z = nullptr, *n = nullptr, *e = nullptr;
        EXPECT_EQ(r.next(w, z, n, e), read_step::failed);
        std::string want = c.want;
        want.replace(want.find("'F'"), 3, "'" + file.string() + "'");
        EXPECT_EQ(r.failure(), want);
        EXPECT_EQ(r.next(w, z, n, e), read_step::failed);  // and reads no more
        EXPECT_EQ(r.lines_to_end(), -1);
    }
    std::filesystem::remove(file);
}

}  // namespace
