// The record loop of a pass: where it stops, what it writes, and what it says when a file ends
// on a line that cannot be read. Expected records are derived by hand from the edit fields
// (3e20.10,i5,4e15.6) and the accumulation rules.
#include "runmean/pass.h"

#include "recordio/tests/scratch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> warnings;
void keep_warning(const std::string& w) { warnings.push_back(w); }

// Runs one pass over the given texts and returns what it wrote.
std::string pass(const runmean::pass_settings& p, const std::string& prev_text,
                 const std::string& data_text, long& written) {
    recordio_test::scratch_dir dir;
    recordio::source prev, data;
    EXPECT_TRUE(prev.open_old(dir.put("prev.txt", prev_text)));
    EXPECT_TRUE(data.open_old(dir.put("data.txt", data_text)));
    recordio::sink out;
    out.open_replace((dir.path() / "out.txt").string());
    warnings.clear();
    written = runmean::run_pass(p, prev, data, out, keep_warning);
    out.close();
    return dir.get("out.txt");
}

constexpr const char* rec_1_2 =  // x 1, the one value 2
    "    0.1000000000E+01    0.2000000000E+01    0.4000000000E+01    1"
    "   0.200000E+01   0.200000E+01   0.000000E+00   0.000000E+00\n";
constexpr const char* rec_2_missing =  // x 2, the value 999 missing
    "    0.2000000000E+01    0.0000000000E+00    0.0000000000E+00    0"
    "   0.100000E+11  -0.100000E+11   0.000000E+00   0.000000E+00\n";

TEST(pass, first_pass_writes_one_record_per_data_record) {
    runmean::pass_settings p;
    p.first = true;
    long n = 0;
    EXPECT_EQ(pass(p, "", "1 2\n2 999\n", n), std::string(rec_1_2) + rec_2_missing);
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(warnings.empty());
}

// A later pass ends at the first state record beyond x_limit, even if later ones lie below it,
// and at the end of the shorter file.
TEST(pass, later_pass_ends_at_x_limit_or_the_shorter_file) {
    runmean::pass_settings p;
    p.x_limit = 1.5;
    const std::string state = std::string(rec_1_2) + rec_2_missing + rec_1_2;
    long n = 0;
    const std::string one =  // x 1: 2 and 3 accepted
        "    0.1000000000E+01    0.5000000000E+01    0.1300000000E+02    2"
        "   0.200000E+01   0.300000E+01   0.000000E+00   0.000000E+00\n";
    EXPECT_EQ(pass(p, state, "1 3\n2 3\n3 3\n", n), one);
    EXPECT_EQ(n, 1);
    p.x_limit = 10;
    pass(p, state, "1 3\n", n);
    EXPECT_EQ(n, 1);
}

// A state record written by the tool with a count that fills its field is read by its columns,
// with blanks after it or without.
TEST(pass, full_count_state_with_trailing_blanks_reads_by_columns) {
    const std::string state =
        "    0.1500000000E+01    0.2469000000E+05    0.4938000000E+0512345"
        "  -0.200000E+01   0.200000E+01   0.000000E+00   0.000000E+00";
    const std::string want =  // 1 more accepted; x from the data record
        "    0.5000000000E+01    0.2469100000E+05    0.4938100000E+0512346"
        "  -0.200000E+01   0.200000E+01   0.000000E+00   0.000000E+00\n";
    for (const char* tail : {"", " ", "   \t ", "\r", " \r\r"}) {
        SCOPED_TRACE(std::string("tail of ") + std::to_string(std::string(tail).size()));
        runmean::pass_settings p;
        p.x_limit = 1e30;
        long n = 0;
        EXPECT_EQ(pass(p, state + tail + "\n", "5 1\n", n), want);
        EXPECT_TRUE(warnings.empty());
    }
}

TEST(pass, unreadable_line_ends_the_pass_with_a_warning) {
    runmean::pass_settings p;
    p.first = true;
    long n = 0;
    EXPECT_EQ(pass(p, "", "1 2\n2 x\n3 4\n", n), rec_1_2);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("unreadable real 'x' at line 2 of "), std::string::npos);
    EXPECT_NE(warnings[0].find("; the pass ends there"), std::string::npos);
    pass(p, "", "1 2\n2", n);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("incomplete record: end of input after line 2 of "),
              std::string::npos);
}

}  // namespace
