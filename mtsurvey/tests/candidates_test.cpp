// Candidate windows inside the segments of a survey's records, and the screening's verdicts
// mapped back to them by record number.
#include "mtsurvey/candidates.h"
#include "mtsurvey/survey_description.h"

#include "recordio/tests/scratch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Three segments of common data at 100 Hz: 1000 instants from the origin; 30 instants after a
// gap of 50 samples, not written (too short); 2500 instants from grid index 1200, written after
// the first in the records files (from line index 1000).
const char* const description =
    "origin 2026-03-01T00:00:00.000000Z 100 0.01\n"
    "station XX.A.00 HHZ HHN HHE\n"
    "station XX.B.00 HHZ HHN HHE\n"
    "gap XX.B.00.HHZ 2026-03-01T00:00:09.990000Z 2026-03-01T00:00:10.500000Z 50\n"
    "segment 1 0 1000 2026-03-01T00:00:00.000000Z 2026-03-01T00:00:09.990000Z 0\n"
    "segment 2 1050 30 2026-03-01T00:00:10.500000Z 2026-03-01T00:00:10.790000Z -\n"
    "segment 3 1200 2500 2026-03-01T00:00:12.000000Z 2026-03-01T00:00:36.990000Z 1000\n"
    "records XX.A.00 r/XX.A.00.txt 3500\n";

mtsurvey::survey_description read(const recordio_test::scratch_dir& d, const std::string& text) {
    return mtsurvey::read_description(d.put("survey.txt", text));
}

TEST(candidates, laid_inside_written_segments_only) {
    recordio_test::scratch_dir d;
    const mtsurvey::survey_description s = read(d, description);
    EXPECT_EQ(s.interval, "0.01");
    ASSERT_EQ(s.segments.size(), 3u);
    EXPECT_FALSE(s.segments[1].written);

    // 2.56 s = 256 samples, 50 % overlap: a step of 128. Hand-derived: segment 1 takes windows
    // from 0 while s + 256 <= 1000, so s = 0, 128, ..., 640 (6); segment 3 while s + 256 <=
    // 2500, so s = 0, ..., 2176 (18); segment 2 none (not written, and shorter than a window).
    mtsurvey::candidate_plan plan;
    ASSERT_EQ(mtsurvey::lay_candidates(s, 2.56, 50.0, plan), "");
    EXPECT_EQ(plan.nlen, 256);
    EXPECT_EQ(plan.step, 128);
    ASSERT_EQ(plan.windows.size(), 24u);
    const auto& w = plan.windows;
    EXPECT_EQ(w[0].segment, 1);
    EXPECT_EQ(w[0].record, 1);
    EXPECT_EQ(w[0].grid, 0);
    EXPECT_EQ(w[5].record, 641);  // the last window of segment 1 ends on record 896
    EXPECT_EQ(w[6].segment, 3);
    EXPECT_EQ(w[6].record, 1001);  // line index 1000 of the records files
    EXPECT_EQ(w[6].grid, 1200);
    EXPECT_EQ(w[23].record, 1001 + 2176);
    EXPECT_EQ(w[23].grid, 1200 + 2176);
}

TEST(candidates, no_window_can_be_laid) {
    recordio_test::scratch_dir d;
    const mtsurvey::survey_description s = read(d, description);
    mtsurvey::candidate_plan plan;
    EXPECT_EQ(mtsurvey::lay_candidates(s, 30.0, 0.0, plan),
              "no segment of the records is long enough for one window of 30 s (3000 samples): "
              "the longest segment holds 2500 samples");
    EXPECT_EQ(mtsurvey::lay_candidates(s, 1.005, 0.0, plan),
              "window: 1.005 s is not a whole number (2 or more) of samples of 0.01 s");
}

TEST(candidates, a_start_beyond_what_a_window_list_holds) {
    // One segment of 10 200 000 instants at 100 Hz (28.3 hours), windows of 1000 s without
    // overlap: the window from line index 10 000 000 would start at 100000 s on the records'
    // grid, past the list's F14.8 field.
    recordio_test::scratch_dir d;
    const mtsurvey::survey_description s =
        read(d,
             "origin 2026-03-01T00:00:00.000000Z 100 0.01\n"
             "station XX.A.00 HHZ HHN HHE\n"
             "segment 1 0 10200000 2026-03-01T00:00:00.000000Z 2026-03-02T04:19:59.990000Z 0\n"
             "records XX.A.00 r/XX.A.00.txt 10200000\n");
    mtsurvey::candidate_plan plan;
    EXPECT_EQ(mtsurvey::lay_candidates(s, 1000.0, 0.0, plan),
              "a window starts at line 10000001 of the records files, 27.8 hours into them: a "
              "window list holds start times below 100000 s (about 27.8 hours); make the survey "
              "shorter (start and end in survey.conf) and run its parts as a campaign");
}

TEST(candidates, verdicts_by_record_number_and_the_table) {
    recordio_test::scratch_dir d;
    const mtsurvey::survey_description s = read(d, description);
    mtsurvey::candidate_plan plan;
    ASSERT_EQ(mtsurvey::lay_candidates(s, 2.56, 50.0, plan), "");

    // The screening's list as gausspick writes it: records 129 (1.28 s on the records' grid)
    // and 1257 (12.56 s: line index 1256, the third window of segment 3).
    const std::string list =
        "             2\n    2.56000000\n    0.01000000\n    1.28000000\n"
        "   12.56000000\n";
    const windowlist::window_list acc = windowlist::read_window_list(d.put("acc.out", list));
    std::vector<bool> v;
    ASSERT_EQ(mtsurvey::verdicts(plan, acc, v), "");
    std::vector<bool> want(24, false);
    want[1] = true;
    want[8] = true;
    EXPECT_EQ(v, want);

    {
        recordio::sink out;
        out.open_replace((d.path() / "windows.txt").string());
        mtsurvey::write_window_table(out, plan, s, v);
        out.close();
    }
    const std::string table = d.get("windows.txt");
    // Starts in seconds from the origin: grid index times 0.01, written with its two decimals.
    EXPECT_TRUE(table.starts_with("1 1 0.00 0\n2 1 1.28 1\n3 1 2.56 0\n")) << table;
    EXPECT_NE(table.find("\n7 3 12.00 0\n8 3 13.28 0\n9 3 14.56 1\n"), std::string::npos) << table;
    EXPECT_TRUE(table.ends_with("\n24 3 33.76 0\n")) << table;

    // A window of the list that is no candidate (record 130), and a list of other windows.
    const windowlist::window_list off =
        windowlist::read_window_list(d.put("off.out", "1\n2.56\n0.01\n1.29\n"));
    EXPECT_NE(mtsurvey::verdicts(plan, off, v).find("window 1 of the list"), std::string::npos);
    const windowlist::window_list other =
        windowlist::read_window_list(d.put("other.out", "1\n1.28\n0.01\n0\n"));
    EXPECT_NE(mtsurvey::verdicts(plan, other, v).find("holds windows of 128 samples"),
              std::string::npos);
}

TEST(candidates, the_candidates_as_a_window_list_read_back_to_their_records) {
    recordio_test::scratch_dir d;
    const mtsurvey::survey_description s = read(d, description);
    mtsurvey::candidate_plan plan;
    ASSERT_EQ(mtsurvey::lay_candidates(s, 2.56, 50.0, plan), "");
    {
        recordio::sink out;
        out.open_replace((d.path() / "candidates.txt").string());
        mtsurvey::write_candidates(out, plan, s.dt);
        out.close();
    }
    const windowlist::window_list wl =
        windowlist::read_window_list((d.path() / "candidates.txt").string());
    ASSERT_EQ(wl.istart.size(), plan.windows.size());
    for (std::size_t i = 0; i < wl.istart.size(); ++i) {
        EXPECT_EQ(wl.istart[i], plan.windows[i].record) << i;
    }
}

TEST(candidates, seconds_from_the_origin) {
    struct row {
        const char* interval;
        std::int64_t g;
        const char* want;
        const char* from;
    };
    // Hand-derived products of the interval's digits.
    const row rows[] = {
        {"0.01", 4096, "40.96", "the example's window"},
        {"0.01", 0, "0.00", "the origin, with the interval's decimals"},
        {"0.01", 8639999, "86399.99", "the last instant of a day"},
        {"0.025", 3, "0.075", "40 Hz"},
        {"1", 5, "5", "1 Hz: no decimals"},
        {"0.1", 3, "0.3", "exact where 3 * 0.1 is not"},
        {"1e-2", 3, "0.03", "no plain decimal: the shortest real of 3 * 0.01"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.from);
        mtsurvey::survey_description s;
        s.interval = r.interval;
        ASSERT_TRUE(recordio::parse_real(r.interval, s.dt));
        EXPECT_EQ(mtsurvey::grid_seconds(r.g, s), r.want);
    }
}

TEST(candidates_death, a_description_out_of_order_or_without_origin_ends_the_run) {
    recordio_test::scratch_dir d;
    const std::string later =
        "origin 2026-03-01T00:00:00Z 100 0.01\nsegment 1 100 10 a b 0\n"
        "segment 2 105 10 a b 10\n";
    EXPECT_EXIT(read(d, later), ::testing::ExitedWithCode(2), "a segment out of order at line 3");
    EXPECT_EXIT(read(d, "segment 1 0 10 a b 0\n"), ::testing::ExitedWithCode(2), "no origin line");
    EXPECT_EXIT(read(d, "origin x 100 -0.01\n"), ::testing::ExitedWithCode(2),
                "with a positive interval at line 1");
}

}  // namespace
