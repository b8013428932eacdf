// State and data records: the written layout, the column reading of a full count field, and the
// free-form reads, which must take values exactly as recordio::read_list does.
#include "runmean/records.h"

#include "recordio/tests/scratch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using runmean::outcome;
using runmean::state;

state sample(std::int32_t count) {
    state st;
    st.x = 1.5;
    st.sum = 24690.0;
    st.sum_sq = 49380.0;
    st.count = count;
    st.v_min = -2.0;
    st.v_max = 2.0;
    st.half95 = 0.0;
    st.half99 = 0.0;
    return st;
}

// The layout: 125 characters, the fields at their columns.
TEST(records, state_line_layout) {
    const std::string line = runmean::format_state(sample(12345));
    EXPECT_EQ(line + "|",
              "    0.1500000000E+01    0.2469000000E+05    0.4938000000E+0512345"
              "  -0.200000E+01   0.200000E+01   0.000000E+00   0.000000E+00|");
    EXPECT_EQ(line.size(), runmean::state_width);
}

// Every count the tool writes into its field reads back, at every width, with the fields around
// it. Counts from 100000 on do not fit (asterisks) and cannot read back.
TEST(records, written_state_reads_back) {
    struct c_case {
        std::int32_t count;
        outcome want;
        const char* from;
    };
    constexpr c_case cases[] = {
        {0, outcome::ok, "nothing accepted"},
        {1, outcome::ok, "one digit"},
        {9999, outcome::ok, "four digits: a blank before the count"},
        {10000, outcome::ok, "five digits: the count joins sum_sq"},
        {12345, outcome::ok, "five digits"},
        {99999, outcome::ok, "the largest count that fits"},
        {-1234, outcome::ok, "a negative count filling the field (from a hand-written state)"},
        {100000, outcome::bad, "asterisks: the count is lost"},
    };
    recordio_test::scratch_dir dir;
    std::string text;
    for (const c_case& c : cases) text += runmean::format_state(sample(c.count)) + "\n";
    const std::string path = dir.put("st.txt", text);
    recordio::source in;
    ASSERT_TRUE(in.open_old(path));
    for (const c_case& c : cases) {
        SCOPED_TRACE(c.from);
        state st;
        const runmean::record_read got = runmean::read_state(in, st);
        ASSERT_EQ(got.what, c.want) << got.error;
        if (c.want != outcome::ok) {
            EXPECT_EQ(got.error,
                      "unreadable real '0.4938000000E+05*****' at line 8 of '" + path + "'");
            continue;
        }
        const state want = sample(c.count);
        EXPECT_EQ(st.x, want.x);
        EXPECT_EQ(st.sum, want.sum);
        EXPECT_EQ(st.sum_sq, want.sum_sq);
        EXPECT_EQ(st.count, want.count);
        EXPECT_EQ(st.v_min, want.v_min);
        EXPECT_EQ(st.v_max, want.v_max);
    }
}

// The fault being mended: read free-form, "0.4938000000E+0512345" is sum_sq with the exponent
// 512345 (infinity), and the count then meets v_min, which is no integer.
TEST(records, full_count_free_form_would_fail) {
    std::string line = runmean::format_state(sample(12345));
    state by_columns;
    EXPECT_TRUE(runmean::read_full_count(line, by_columns));
    line.pop_back();  // one column short of the layout: read free-form
    recordio_test::scratch_dir dir;
    const std::string path = dir.put("st.txt", line + "\n");
    recordio::source in;
    ASSERT_TRUE(in.open_old(path));
    state st;
    const runmean::record_read got = runmean::read_state(in, st);
    EXPECT_EQ(got.what, outcome::bad);
    EXPECT_EQ(st.sum_sq, std::numeric_limits<double>::infinity());
    EXPECT_EQ(got.error, "unreadable integer '-0.200000E+01' at line 1 of '" + path + "'");
}

// Only a line of the written layout with a full count field is read by columns.
TEST(records, column_reading_only_for_the_written_layout) {
    const std::string full = runmean::format_state(sample(12345));
    struct l_case {
        std::string line;
        bool columns;
        const char* from;
    };
    const l_case cases[] = {
        {full, true, "written, count 12345"},
        {runmean::format_state(sample(1234)), false, "written, count 1234: free-form reads it"},
        {runmean::format_state(sample(100001)), false, "count field of asterisks"},
        {full + " ", true, "trailing blank after the layout"},
        {full + " \t \r", true, "trailing blanks, tab and carriage return"},
        {full + "0", false, "a character more than the layout"},
        {" " + full.substr(0, 124), false, "shifted one column"},
        {full.substr(0, 110) + "            abc", false, "half99 not a number"},
        {full.substr(0, 62) + " " + full.substr(63), false, "a blank inside the count field"},
        {full.substr(0, 30) + "," + full.substr(31), false, "a comma in a field"},
        {"1 2 3 4 5 6", false, "a hand-written record"},
    };
    for (const l_case& c : cases) {
        SCOPED_TRACE(c.from);
        state st = sample(7);
        EXPECT_EQ(runmean::read_full_count(c.line, st), c.columns);
        if (!c.columns) {
            EXPECT_EQ(st.count, 7);  // untouched
        }
    }
}

// A hand-written state record: any spacing, commas, tabs, over several lines; the rest of the
// last line used is skipped; half95 and half99 are not read.
TEST(records, hand_written_state) {
    recordio_test::scratch_dir dir;
    const std::string path =
        dir.put("st.txt", "  1.0, 2.0\t3.0  4 5.0 6.0 7.0 8.0\n\n9\n10 11\n 12 13 14 tail\n15");
    recordio::source in;
    ASSERT_TRUE(in.open_old(path));
    state st;
    st.half95 = -1.0;
    ASSERT_EQ(runmean::read_state(in, st).what, outcome::ok);
    EXPECT_EQ(st.x, 1.0);
    EXPECT_EQ(st.sum, 2.0);
    EXPECT_EQ(st.sum_sq, 3.0);
    EXPECT_EQ(st.count, 4);
    EXPECT_EQ(st.v_min, 5.0);
    EXPECT_EQ(st.v_max, 6.0);
    EXPECT_EQ(st.half95, -1.0);
    ASSERT_EQ(runmean::read_state(in, st).what, outcome::ok);
    EXPECT_EQ(st.x, 9.0);
    EXPECT_EQ(st.count, 12);
    EXPECT_EQ(st.v_max, 14.0);
    const runmean::record_read got = runmean::read_state(in, st);
    EXPECT_EQ(got.what, outcome::incomplete);
    EXPECT_EQ(got.error, "incomplete record: end of input after line 6 of '" + path + "'");
}

// runmean's outcome for the outcome of read_list on the same text: the end of input is `end`
// before a record and `incomplete` inside one.
bool same_outcome(recordio::read_status ga, outcome gb) {
    switch (ga) {
    case recordio::read_status::ok: return gb == outcome::ok;
    case recordio::read_status::bad: return gb == outcome::bad;
    case recordio::read_status::end: return gb == outcome::end || gb == outcome::incomplete;
    }
    return false;
}

// Free-form data records read exactly as recordio::read_list reads them: the same outcome (a
// record cut short by the end of the file being `incomplete` here, `end` there), the same
// values and the same report.
TEST(records, data_reads_as_read_list) {
    const char* texts[] = {
        "1 2\n3 4\n",
        "1,2\n3;4\n",
        " 1 , 2 , 3\n4\t5\n",
        "1\n2\n",
        "1\n\n  \n2 extra\n3 4\n",
        ",1 2\n",
        "1,,2\n",
        "1, ,2\n",
        "1 / 2\n",
        "1 2/\n3 4\n",
        "1 x\n",
        "1.0d0 2.5e-3\n1.0+3 -.5\n",
        "1 2\r\n3 4\r\n",
        "",
        "\n\n",
        "1 2\n3",
        "1 2 ,\n3 4\n",
        "1\n,2\n",
        "1,\n,2\n",
        "nan inf\n1e999 -1e-999\n",
        "3*1.0 2\n",
        "+1 -2.\n",
        "1 2345678901234567890123456789012345678901234567890x\n",
    };
    recordio_test::scratch_dir dir;
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("text: ") + text);
        const std::string path = dir.put("data.txt", text);
        recordio::source a, b;
        ASSERT_TRUE(a.open_old(path));
        ASSERT_TRUE(b.open_old(path));
        for (int rec = 0; rec < 10; ++rec) {
            double xa = -7.0, va = -7.0, xb = -7.0, vb = -7.0;
            const recordio::read_result ra = recordio::read_list(a, {xa, va});
            const recordio::read_status ga = ra.outcome;
            const runmean::record_read rb = runmean::read_data(b, xb, vb);
            const outcome gb = rb.what;
            ASSERT_TRUE(same_outcome(ga, gb));
            if (ga == recordio::read_status::end) {
                EXPECT_EQ(gb == outcome::incomplete, xa != -7.0);
            }
            EXPECT_TRUE(xa == xb || (std::isnan(xa) && std::isnan(xb)));
            EXPECT_TRUE(va == vb || (std::isnan(va) && std::isnan(vb)));
            if (gb != outcome::incomplete) {
                EXPECT_EQ(ra.error, rb.error);
            }
            EXPECT_EQ(a.line_no(), b.line_no());
            if (ga != recordio::read_status::ok) break;
        }
    }
}

// The same for the six values of hand-written state records (none of them of the column layout).
TEST(records, state_reads_as_read_list) {
    const char* texts[] = {
        "1 2 3 4 5 6\n",
        "1 2 3 4.0 5 6\n",
        "1 2 3 99999999999 5 6\n",
        "1 2 3 -4 5 6 7 8\n9,9,9,9,9,9\n",
        "1 2 3 4 5\n6\n",
        "1 2 3\n",
        "1 2 3 4 5 6 / 7\n",
        ("    0.1000000000E+01    0.2000000000E+01    0.1000000000E+01 1234"
         "   0.100000E+01   0.300000E+01   0.000000E+00   0.000000E+00\n"),
    };
    recordio_test::scratch_dir dir;
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("text: ") + text);
        const std::string path = dir.put("st.txt", text);
        recordio::source a, b;
        ASSERT_TRUE(a.open_old(path));
        ASSERT_TRUE(b.open_old(path));
        for (int rec = 0; rec < 10; ++rec) {
            state sa, sb;
            sa.count = sb.count = -7;
            const recordio::read_result ra =
                recordio::read_list(a, {sa.x, sa.sum, sa.sum_sq, sa.count, sa.v_min, sa.v_max});
            const recordio::read_status ga = ra.outcome;
            const runmean::record_read rb = runmean::read_state(b, sb);
            const outcome gb = rb.what;
            ASSERT_TRUE(same_outcome(ga, gb));
            EXPECT_EQ(sa.x, sb.x);
            EXPECT_EQ(sa.sum_sq, sb.sum_sq);
            EXPECT_EQ(sa.count, sb.count);
            EXPECT_EQ(sa.v_max, sb.v_max);
            if (gb != outcome::incomplete) {
                EXPECT_EQ(ra.error, rb.error);
            }
            if (ga != recordio::read_status::ok) break;
        }
    }
}

}  // namespace
