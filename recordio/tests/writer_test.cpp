// Edit fields, the format interpreter and free-form lines. Expected strings come from the
// reference runtime (gfortran 12 writing the same value with the same edit descriptor, default
// rounding) unless a row says otherwise. Each comparison appends "|" so blanks show.
#include "recordio/recordio.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using recordio::value;

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan_pos = std::numeric_limits<double>::quiet_NaN();
// Negating a quiet NaN sets its sign bit; the cases expect no sign written for it.
const double nan_neg = -std::numeric_limits<double>::quiet_NaN();
constexpr double dbl_max = std::numeric_limits<double>::max();
constexpr double dbl_true_min = std::numeric_limits<double>::denorm_min();

// The next double above or below x, used to step just across a rounding tie: up(2.5) is 2.5 +
// 2^-51, so F4.0 writes 3. and not 2.
double up(double x) { return std::nextafter(x, inf); }
double down(double x) { return std::nextafter(x, -inf); }

// w is the field width, d the digits after the point, want the exact expected field, and from is
// shown in the failure trace.
struct real_case {
    double x;
    int w, d;
    const char* want;
    const char* from;
};

// Each helper starts from an empty string, so the result is the field alone.
std::string e_str(double x, int w, int d) {
    std::string s;
    recordio::put_e(s, x, w, d);
    return s;
}
std::string f_str(double x, int w, int d) {
    std::string s;
    recordio::put_f(s, x, w, d);
    return s;
}
std::string i_str(std::int64_t v, int w) {
    std::string s;
    recordio::put_i(s, v, w);
    return s;
}

TEST(put_e, writes_as_reference_runtime) {
    // E15.7 of 1234.5 gives the mantissa 0.1234500 and the exponent +04: 13 characters,
    // right-justified with two blanks. With width 12 the leading 0 is dropped, and with 11 the
    // field is all asterisks. An exponent of 100 or more, as for 1e99 (0.1E+100), takes the E's
    // place, giving "+100".
    const real_case cases[] = {
        {1234.5, 15, 7, "  0.1234500E+04", "gfortran 12; the worked example"},
        {-1234.5, 15, 7, " -0.1234500E+04", "gfortran 12"},
        {0.0, 15, 7, "  0.0000000E+00", "gfortran 12: zero has exponent +00"},
        {-0.0, 15, 7, " -0.0000000E+00", "gfortran 12: -0.0 keeps its sign"},
        {3.141592653589793, 20, 10, "    0.3141592654E+01", "gfortran 12"},
        {-2.5e-5, 15, 6, "  -0.250000E-04", "gfortran 12"},
        // Exponents: two digits with "E" up to 99, then three digits and no "E".
        {1e98, 15, 7, "  0.1000000E+99", "gfortran 12"},
        {1e99, 15, 7, "  0.1000000+100", "gfortran 12"},
        {1e-100, 15, 7, "  0.1000000E-99", "gfortran 12"},
        {1e100, 15, 7, "  0.1000000+101", "gfortran 12"},
        {-1e100, 15, 7, " -0.1000000+101", "gfortran 12"},
        {1e-300, 15, 6, "   0.100000-299", "gfortran 12"},
        {dbl_max, 15, 7, "  0.1797693+309", "gfortran 12"},
        {1e-310, 15, 7, "  0.1000000-309", "gfortran 12: a subnormal"},
        {-1e-310, 15, 7, " -0.1000000-309", "gfortran 12: a subnormal"},
        {dbl_true_min, 15, 7, "  0.4940656-323", "gfortran 12: the smallest subnormal"},
        // Rounding on the exact binary value, ties to even.
        {0.125, 10, 2, "  0.12E+00", "gfortran 12: exact tie, to even"},
        {up(0.125), 10, 2, "  0.13E+00", "gfortran 12: just above the tie"},
        {0.375, 10, 2, "  0.38E+00", "gfortran 12: exact tie, to even"},
        {0.95, 8, 1, " 0.9E+00", "gfortran 12: 0.95 is 0.94999... in binary"},
        {123456.5, 15, 6, "   0.123456E+06", "gfortran 12: exact tie, to even"},
        {9.99999995, 15, 7, "  0.1000000E+02", "gfortran 12: rounds up into a new exponent"},
        {9.99999995, 15, 8, " 0.99999999E+01", "gfortran 12: 9.99999994999... in binary"},
        {up(9.99999995), 15, 8, " 0.10000000E+02", "gfortran 12: next double rounds up"},
        // Tight fields: the 0 goes first, then the field fills with asterisks.
        {1234.5, 13, 7, "0.1234500E+04", "gfortran 12: exactly fits"},
        {1234.5, 12, 7, ".1234500E+04", "gfortran 12: 0 dropped"},
        {1234.5, 11, 7, "***********", "gfortran 12"},
        {-1234.5, 13, 7, "-.1234500E+04", "gfortran 12: 0 dropped"},
        {-1234.5, 12, 7, "************", "gfortran 12"},
        {1e100, 12, 7, ".1000000+101", "gfortran 12"},
        {-1.0, 7, 1, "-.1E+01", "gfortran 12"},
        {-1.0, 6, 1, "******", "gfortran 12"},
        // NaN and the infinities, right-justified; shorter forms in narrow fields.
        {nan_pos, 15, 7, "            NaN", "gfortran 12"},
        {nan_neg, 15, 7, "            NaN", "gfortran 12: no sign on NaN"},
        {nan_pos, 3, 1, "NaN", "gfortran 12"},
        {nan_pos, 2, 1, "**", "gfortran 12"},
        {inf, 15, 7, "       Infinity", "gfortran 12"},
        {-inf, 15, 7, "      -Infinity", "gfortran 12"},
        {inf, 8, 1, "Infinity", "gfortran 12"},
        {inf, 7, 1, "    Inf", "gfortran 12"},
        {inf, 3, 1, "Inf", "gfortran 12"},
        {inf, 2, 1, "**", "gfortran 12"},
        {-inf, 9, 1, "-Infinity", "gfortran 12"},
        {-inf, 8, 1, "    -Inf", "gfortran 12"},
        {-inf, 4, 1, "-Inf", "gfortran 12"},
        {-inf, 3, 1, "***", "gfortran 12"},
        // Long fields: every digit exact.
        {0.1, 32, 25, " 0.1000000000000000055511151E+00", "gfortran 12"},
    };
    for (const auto& c : cases) {
        // The trace names the descriptor as written in a format, e.g. "E15.7".
        SCOPED_TRACE(std::string(c.from) + ", E" + std::to_string(c.w) + "." + std::to_string(c.d));
        EXPECT_EQ(e_str(c.x, c.w, c.d) + "|", std::string(c.want) + "|");
    }
}

TEST(put_f, writes_as_reference_runtime) {
    // F4.0 of 30.0 gives "30." in three characters and one blank. 999.5 ties to even and rounds up
    // to 1000., which needs five characters, so the field is asterisks.
    const real_case cases[] = {
        // F4.0: the integer and a point; ties to even; the sign on every negative value.
        {30.0, 4, 0, " 30.", "gfortran 12; the worked example"},
        {-30.0, 4, 0, "-30.", "gfortran 12"},
        {0.0, 4, 0, "  0.", "gfortran 12"},
        {-0.0, 4, 0, " -0.", "gfortran 12: -0.0 keeps its sign"},
        {0.5, 4, 0, "  0.", "gfortran 12: tie, to even"},
        {-0.4, 4, 0, " -0.", "gfortran 12: rounds to zero, keeps its sign"},
        {1.5, 4, 0, "  2.", "gfortran 12: tie, to even"},
        {2.5, 4, 0, "  2.", "gfortran 12: tie, to even"},
        {up(2.5), 4, 0, "  3.", "gfortran 12: just above the tie"},
        {3.5, 4, 0, "  4.", "gfortran 12: tie, to even"},
        {down(999.5), 4, 0, "999.", "gfortran 12: largest value that fits"},
        {999.5, 4, 0, "****", "gfortran 12: rounds to 1000."},
        {up(-99.5), 4, 0, "-99.", "gfortran 12: largest negative that fits"},
        {-99.5, 4, 0, "****", "gfortran 12: rounds to -100."},
        // F14.8 and F8.2.
        {3.14159265358979, 14, 8, "    3.14159265", "gfortran 12"},
        {99999.999999995, 14, 8, "99999.99999999", "gfortran 12: 99999.99999999499... in binary"},
        {up(99999.999999995), 14, 8, "**************",
         "gfortran 12: first double that does not fit"},
        {100000.0, 14, 8, "**************", "gfortran 12"},
        {-9999.99999999, 14, 8, "-9999.99999999", "gfortran 12"},
        {5e-9, 14, 8, "    0.00000001", "gfortran 12: 5.0000000000000001e-9 in binary"},
        {1e-9, 14, 8, "    0.00000000", "gfortran 12"},
        {-1e-9, 14, 8, "   -0.00000000", "gfortran 12: rounds to zero, keeps its sign"},
        {1e300, 14, 8, "**************", "gfortran 12"},
        {12.345, 8, 2, "   12.35", "gfortran 12: 12.3450000000000006... in binary"},
        {-1.005, 8, 2, "   -1.00", "gfortran 12: -1.00499999... in binary"},
        {-0.004, 8, 2, "   -0.00", "gfortran 12"},
        {0.25, 5, 1, "  0.2", "gfortran 12: tie, to even"},
        {0.35, 5, 1, "  0.3", "gfortran 12: 0.34999... in binary"},
        // Tight fields: with decimals the 0 before the point goes first; with none it stays.
        {0.5, 3, 1, "0.5", "gfortran 12"},
        {0.5, 2, 1, ".5", "gfortran 12: 0 dropped"},
        {-0.5, 3, 1, "-.5", "gfortran 12: 0 dropped"},
        {-0.5, 2, 1, "**", "gfortran 12"},
        {0.5, 1, 1, "*", "gfortran 12"},
        {0.4, 2, 0, "0.", "gfortran 12"},
        {0.4, 1, 0, "*", "gfortran 12: no '.' alone"},
        {-0.4, 2, 0, "**", "gfortran 12: no '-.'"},
        // Huge values: the exact binary value in full.
        {1e23, 30, 1, "     99999999999999991611392.0", "gfortran 12"},
        // NaN and the infinities as in E.
        {nan_pos, 8, 2, "     NaN", "gfortran 12"},
        {inf, 8, 2, "Infinity", "gfortran 12"},
        {-inf, 8, 2, "    -Inf", "gfortran 12"},
        {-inf, 9, 2, "-Infinity", "gfortran 12"},
        {-inf, 3, 2, "***", "gfortran 12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ", F" + std::to_string(c.w) + "." + std::to_string(c.d));
        EXPECT_EQ(f_str(c.x, c.w, c.d) + "|", std::string(c.want) + "|");
    }
}

TEST(put_f, huge_value_in_a_wide_field_has_every_digit) {
    // 1e300 is 1000000000000000052504760255204420248704468581108159154915854115511802457988908...
    // in binary (301 digits); gfortran 12 writes them all.
    const std::string s = f_str(1e300, 400, 2);
    ASSERT_EQ(s.size(), 400u);
    EXPECT_EQ(s.find_first_not_of(' '), 400u - 304u);
    // The first 40 digits of the exact binary value, starting right after the blanks.
    EXPECT_EQ(s.substr(96, 40), "1000000000000000052504760255204420248704");
    // The last four characters are the final integer digit, the point and the two decimals.
    EXPECT_EQ(s.substr(396), "0.00");
}

TEST(put_i, writes_as_reference_runtime) {
    struct i_case {
        std::int64_t v;
        int w;
        const char* want;
        const char* from;
    };
    constexpr std::int64_t i32_min = std::numeric_limits<std::int32_t>::min();
    // The smallest int64 has no positive counterpart; I20 fits its 20 characters exactly and I14
    // does not.
    constexpr std::int64_t i64_min = std::numeric_limits<std::int64_t>::min();
    const i_case cases[] = {
        {0, 1, "0", "gfortran 12"},
        {9, 1, "9", "gfortran 12"},
        {10, 1, "*", "gfortran 12; the worked example"},
        {-1, 1, "*", "gfortran 12"},
        {-1, 2, "-1", "gfortran 12"},
        {12345, 5, "12345", "gfortran 12"},
        {100000, 5, "*****", "gfortran 12"},
        {-1234, 5, "-1234", "gfortran 12"},
        {-12345, 5, "*****", "gfortran 12"},
        {i32_min, 14, "   -2147483648", "gfortran 12"},
        {i32_min, 11, "-2147483648", "gfortran 12"},
        {i32_min, 10, "**********", "gfortran 12"},
        {i64_min, 20, "-9223372036854775808", "gfortran 12"},
        {i64_min, 14, "**************", "gfortran 12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ", I" + std::to_string(c.w));
        EXPECT_EQ(i_str(c.v, c.w) + "|", std::string(c.want) + "|");
    }
}

TEST(edit_fields, append_to_what_is_there) {
    std::string s = "ab";
    // Each call appends to s: "  7", then "  1.0", then " 0.100E+01", all after "ab".
    recordio::put_i(s, 7, 3);
    recordio::put_f(s, 1.0, 5, 1);
    recordio::put_e(s, 1.0, 10, 3);
    EXPECT_EQ(s + "|", "ab  7  1.0 0.100E+01|");
}

TEST(format_line, writes_as_reference_runtime) {
    struct fmt_case {
        const char* fmt;
        // Items take the value type, so one list can mix reals, integers and texts.
        std::vector<value> items;
        const char* want;
        const char* from;
    };
    // 250 characters is longer than the 200 that format_field keeps, so these cases show that A in
    // format_line does not cut.
    const std::string long_text(250, 'x');
    // The first case has eight items for 3 + 1 + 4 fields; 1e100 in E20.10 is "0.1000000000+101"
    // after four blanks, and I5 follows with no separator. When the items run out, the line ends
    // at the first field without an item.
    const std::vector<fmt_case> cases = {
        {"(3e20.10,i5,4e15.6)",
         {1.5, -2.25e-3, 1e100, 12345, 0.0, -1.0, 7.5e-7, 123456.5},
         "    0.1500000000E+01   -0.2250000000E-02    0.1000000000+10112345   0.000000E+00"
         "  -0.100000E+01   0.750000E-06   0.123456E+06",
         "gfortran 12: the state record"},
        {"(3e20.10,i5,4e15.6)",
         {1.5, -2.25e-3, 1e100, 100000, 0.0, -1.0, 7.5e-7, 123456.5},
         "    0.1500000000E+01   -0.2250000000E-02    0.1000000000+101*****   0.000000E+00"
         "  -0.100000E+01   0.750000E-06   0.123456E+06",
         "gfortran 12: a count too long for I5"},
        {"(3e20.10,i5,4e15.6)",
         {1.0, 2.0},
         "    0.1000000000E+01    0.2000000000E+01",
         "gfortran 12: items run out inside a repeat"},
        {"(4e15.7)",
         {1234.5, -0.5},
         "  0.1234500E+04 -0.5000000E+00",
         "gfortran 12: two items, two fields"},
        {"(a,i1,a)", {"st", 3, ".txt"}, "st3.txt", "gfortran 12"},
        {"(a,f4.0,a,a)", {"radius ", 30.0, " [m]", " "}, "radius  30. [m] ", "gfortran 12"},
        {"( 2E10.3 , I3 )",
         {-0.0, 5e-324, -7},
         "-0.000E+00 0.494-323 -7",
         "gfortran 12: upper case, blanks"},
        {"(f8.2,f14.8,i14)",
         {-1.005, 3.14159265358979, std::numeric_limits<std::int32_t>::min()},
         "   -1.00    3.14159265   -2147483648",
         "gfortran 12"},
        {"(e15.7)", {2.0f}, "  0.2000000E+01", "a 32-bit real item"},
        {"(i3)", {1, 2}, "  1", "items beyond the format are not written"},
        {"(i3)", {}, "", "no items: an empty line"},
        {"(a)", {long_text}, long_text.c_str(), "A writes the whole text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ", " + c.fmt);
        EXPECT_EQ(recordio::format_line(c.fmt, c.items) + "|", std::string(c.want) + "|");
    }
}

TEST(format_field, blank_fills_and_cuts_to_200) {
    // The 7 characters "st3.txt" are followed by 193 blanks, making 200.
    const std::string s = recordio::format_field("(a,i1,a)", {"st", 3, ".txt"});
    EXPECT_EQ(s, "st3.txt" + std::string(193, ' '));
    const std::string long_text(250, 'x');
    // Text longer than 200 keeps only its first 200 characters.
    EXPECT_EQ(recordio::format_field("(a)", {long_text}), std::string(200, 'x'));
}

TEST(list_line, blank_then_items_separated_by_blanks) {
    // Even with no items the line is one blank.
    EXPECT_EQ(recordio::list_line({}) + "|", " |");
    // Reals take their shortest form, such as 1e+100 and 1 for 1.0, and each item is preceded by
    // one blank.
    EXPECT_EQ(recordio::list_line({"n =", 12, 0.1, -2.5, 1e100, 1.0}) + "|",
              " n = 12 0.1 -2.5 1e+100 1|");
    EXPECT_EQ(recordio::list_line({std::numeric_limits<std::int32_t>::min(), nan_pos, -inf}) + "|",
              " -2147483648 NaN -Infinity|");
}

// A format that does not parse, or an item that its field cannot write, is a fault of the caller:
// the tool ends with a report, as the reference runtime ends with a run-time error.
TEST(format_line_death, caller_faults_end_the_tool) {
    // The threadsafe style runs the test again from its start in each child, so set_tool also runs
    // there before the statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    recordio::set_tool("writer_test");
    // Any nonzero exit code counts, not only a particular one.
    const auto failed = [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; };
    // Items are counted from 1, and the report names both the item's kind and the descriptor it
    // met.
    EXPECT_EXIT(recordio::format_line("(i5)", {1.5}), failed,
                "writer_test: .*item 1 is a real.*I5");
    EXPECT_EXIT(recordio::format_line("(e15.7,e15.7)", {1.0, 3}), failed,
                "item 2 is an integer.*E15.7");
    EXPECT_EXIT(recordio::format_line("(a)", {2.0}), failed, "item 1 is a real.*A");
    EXPECT_EXIT(recordio::format_line("(f4.0)", {"x"}), failed, "item 1 is a text.*F4.0");
    // Without the outer parentheses the format does not parse; the report quotes it, and the regex
    // escapes its parentheses.
    EXPECT_EXIT(recordio::format_line("e15.7", {1.0}), failed, "format 'e15.7'");
    EXPECT_EXIT(recordio::format_line("(e15)", {1.0}), failed, "format '\\(e15\\)'");
    EXPECT_EXIT(recordio::format_line("(x5)", {1.0}), failed, "format '\\(x5\\)'");
    // Two descriptors separated only by a blank do not parse.
    EXPECT_EXIT(recordio::format_line("(i5 i5)", {1, 2}), failed, "format '\\(i5 i5\\)'");
    EXPECT_EXIT(recordio::format_line("(i5", {1}), failed, "format '\\(i5'");
    // gfortran 12 stops E10.0 with a run-time error as well.
    EXPECT_EXIT(recordio::format_line("(e10.0)", {1.0}), failed, "E10.0");
}

}  // namespace
