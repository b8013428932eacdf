// The three steps of the screening on their own: the plan of the windows, the sweep of one file
// and the combination of the per-file results. Expected values are worked out by hand from the
// free-form reading rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gausspick/screen.h"
#include "gausspick/sweep.h"
#include "gausspick/window_plan.h"
#include "recordio/tests/scratch.h"

namespace gausspick {
namespace {

parablock params(std::vector<std::int32_t> istart, std::int32_t nlen, std::int32_t ncomp) {
    parablock pb;
    pb.nwin = static_cast<std::int32_t>(istart.size());
    pb.istart = std::move(istart);
    pb.nlen = nlen;
    pb.ncomp = ncomp;
    pb.dt = 0.25;
    return pb;
}

TEST(WindowPlan, EarlyWindowsApartTheOthersInOrderOfTheirFirstRecord) {
    const window_plan plan = plan_windows(params({5, 0, 3, 5, -1, 1}, 4, 3));
    ASSERT_EQ(plan.to_read.size(), 4u);
    const std::int32_t want_iw[] = {6, 3, 1, 4};  // equal first records keep the stream's order
    const std::int64_t want_first[] = {1, 3, 5, 5};
    for (std::size_t s = 0; s < 4; ++s) {
        EXPECT_EQ(plan.to_read[s].iw, want_iw[s]);
        EXPECT_EQ(plan.to_read[s].first, want_first[s]);
        EXPECT_EQ(plan.to_read[s].last, want_first[s] + 3);
    }
    EXPECT_EQ(plan.early, (std::vector<std::int32_t>{2, 5}));
}

// Records of a leading value and one component, two records per window. A window whose records
// are complete is tested, and two samples always detrend to zeros: `rejected` says that the
// window was read to its end and tested.
TEST(SweepFile, EachWindowReadsAsAFreeFormReadFromItsFirstLine) {
    recordio_test::scratch_dir dir;
    const std::string text =
        "1 5\n"       // 1
        "2\n"         // 2  a record going on into line 3
        "6\n"         // 3
        "\n"          // 4  blank: adds nothing
        "4 7 more\n"  // 5  the rest of the line is skipped
        "5 x\n"       // 6  an unreadable value
        "6 8\n";      // 7
    recordio::source in;
    ASSERT_TRUE(in.open_old(dir.put("st.txt", text)));
    const window_plan plan = plan_windows(params({1, 3, 2, 7, 9, 6}, 2, 1));
    const std::vector<window_result> got = sweep_file(in, plan, 1, 2);
    // Slots in the order of the first record (first line in brackets):
    // windows 1 (1), 3 (2), 2 (3), 6 (6), 4 (7), 5 (9).
    struct want_case {
        verdict v;
        std::int64_t line;
        const char* from;
    };
    const want_case want[] = {
        {verdict::rejected, 0, "window 1: records (1 5) and (2 6) over lines 2 and 3"},
        {verdict::rejected, 0, "window 3: records (2 6) and, past the blank line, (4 7)"},
        {verdict::unreadable, 6, "window 2: record (6 4) over lines 3 to 5, then 'x' in line 6"},
        {verdict::unreadable, 6, "window 6: 'x' in its first line"},
        {verdict::ends, 7, "window 4: the file ends after its first record"},
        {verdict::ends, 7, "window 5: begins after the end of the file"},
    };
    ASSERT_EQ(got.size(), 6u);
    for (std::size_t s = 0; s < 6; ++s) {
        SCOPED_TRACE(want[s].from);
        EXPECT_EQ(got[s].v, want[s].v);
        EXPECT_EQ(got[s].line, want[s].line);
    }
}

TEST(SweepFile, EmptyFileEndsEveryWindowAtLineZero) {
    recordio_test::scratch_dir dir;
    recordio::source in;
    ASSERT_TRUE(in.open_old(dir.put("st.txt", "")));
    const window_plan plan = plan_windows(params({1, 4}, 3, 2));
    const std::vector<window_result> got = sweep_file(in, plan, 2, 3);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].v, verdict::ends);
    EXPECT_EQ(got[0].line, 0);
    EXPECT_EQ(got[1].line, 0);
}

std::vector<std::string> said;
void keep(const std::string& w) { said.push_back(w); }

// A window is accepted when every file accepted it; warnings come window by window, file by
// file, whatever order the plan read the windows in.
TEST(Combine, VerdictsAndWarningsInStreamOrder) {
    parablock pb = params({9, 0, 1}, 4, 1);
    flblock fb;
    fb.fname = {"a.txt", "b.txt"};
    const window_plan plan = plan_windows(pb);  // slots: window 3 (line 1), window 1 (line 9)
    std::vector<file_sweep> files(2);
    files[0].opened = files[1].opened = true;
    files[0].results = {{verdict::accepted, 0}, {verdict::ends, 11}};
    files[1].results = {{verdict::rejected, 0}, {verdict::unreadable, 10}};
    said.clear();
    combine(pb, fb, plan, files, keep);
    EXPECT_EQ(pb.iflag, (std::vector<std::int32_t>{0, 0, 0}));
    const std::vector<std::string> want = {
        "window 1 (records 9 to 12) rejected: 'a.txt' ends after line 11",
        "window 1 (records 9 to 12) rejected: unreadable value in line 10 of 'b.txt'",
        "window 2 (records 0 to 3) rejected: it starts before the first sample",
    };
    EXPECT_EQ(said, want);
    files[1].results = {{verdict::accepted, 0}, {verdict::accepted, 0}};
    files[0].results[1] = {verdict::accepted, 0};
    said.clear();
    combine(pb, fb, plan, files, keep);
    EXPECT_EQ(pb.iflag, (std::vector<std::int32_t>{1, 0, 1}));
}

}  // namespace
}  // namespace gausspick
