// The envelope of a records file per pixel column: each column's lowest and highest values, the
// last sample before it taken in, a break at each gap, and the largest absolute values.
#include "mtsurvey/envelope.h"

#include "recordio/tests/scratch.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

TEST(envelope, lows_and_highs_per_column_joined_to_the_sample_before_and_broken_at_a_gap) {
    recordio_test::scratch_dir d;
    // Interval 1 s, 4 columns over 8 s (2 s each). Samples at 0 to 3 s, then a gap, then 6 and
    // 7 s (the time column jumps as in a records file of two segments). Z varies, N is one
    // value, E is negative.
    const std::string records = d.put("r.txt",
                                      "0 1 5 -1\n"
                                      "1 4 5 -2\n"
                                      "2 -3 5 -3\n"
                                      "3 2 5 -9\n"
                                      "6 7 5 -4\n"
                                      "7 6 5 -5\n");
    std::string text;
    std::array<double, 3> peak{};
    ASSERT_EQ(mtsurvey::envelope_lines(records, 4, 8.0, 1.0, text, peak), "");
    // Hand-derived. Column 0 (0-2 s): samples 0 and 1 s. Column 1 (2-4 s): samples 2 and 3 s
    // and the one before them, at 1 s (Z 4, E -2). Then a break (6 - 3 > 1.5 intervals).
    // Column 3 (6-8 s): samples 6 and 7 s only: the sample at 3 s lies across the gap.
    // x is the middle of the column.
    EXPECT_EQ(text,
              " 1 1 4 5 5 -2 -1\n"
              " 3 -3 4 5 5 -9 -2\n"
              "\n"
              " 7 6 7 5 5 -5 -4\n");
    EXPECT_EQ(peak, (std::array<double, 3>{7.0, 5.0, 9.0}));
}

TEST(envelope, sparse_samples_each_joined_to_the_one_before) {
    recordio_test::scratch_dir d;
    // Fewer samples than columns: 3 samples at 0.5 s over 10 columns of 0.2 s. Each column
    // with a sample reaches back to the sample before it, so the band holds the line through
    // the samples; empty columns leave no line but break nothing (the samples are neighbours).
    const std::string records = d.put("r.txt", "0 0 0 0\n0.5 10 -10 0\n1 -10 10 0\n");
    std::string text;
    std::array<double, 3> peak{};
    ASSERT_EQ(mtsurvey::envelope_lines(records, 10, 2.0, 0.5, text, peak), "");
    EXPECT_EQ(text,
              " 0.1 0 0 0 0 0 0\n"
              " 0.5 0 10 -10 0 0 0\n"
              " 1.1 -10 10 -10 10 0 0\n");
}

TEST(envelope, a_line_that_is_no_record_is_named) {
    recordio_test::scratch_dir d;
    std::string text;
    std::array<double, 3> peak{};
    const std::string records = d.put("r.txt", "0 1 2 3\n0.01 1 2\n");
    EXPECT_EQ(mtsurvey::envelope_lines(records, 4, 1.0, 0.01, text, peak),
              "line 2 of '" + records + "' is no record: time, Z, N, E");
    const std::string bad = d.put("n.txt", "0 1 nan 3\n");
    EXPECT_NE(mtsurvey::envelope_lines(bad, 4, 1.0, 0.01, text, peak).find("line 1 of"),
              std::string::npos);
    EXPECT_NE(mtsurvey::envelope_lines((d.path() / "none.txt").string(), 4, 1.0, 0.01, text, peak),
              "");
}

}  // namespace
