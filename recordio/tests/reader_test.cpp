// Free-form reads, whole-line reads and token parsing, against what the reference runtime
// (gfortran 12) reads from the same text.
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "recordio/recordio.h"

namespace {

using recordio::read_status;

// A source over the given text, through a temporary file.
struct text_source {
    // Writes the text to a file and opens it with open_old, so the reads go through the same
    // buffered file path as a tool's input; EXPECT_TRUE records a failed open without stopping the
    // test.
    explicit text_source(const std::string& text) {
        // Named for the test: CTest runs each test in a process of its own, side by side.
        const char* test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The static counter tells apart several sources made within one test, such as one per row
        // of a table.
        path =
            ::testing::TempDir() + "reader_test_" + test + "_" + std::to_string(counter++) + ".txt";
        // Binary mode writes every byte as given, so carriage returns and NUL bytes in the text
        // reach the reader unchanged.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        EXPECT_TRUE(in.open_old(path));
    }
    // The source is closed before the file is removed, so the file is no longer held open at that
    // point.
    ~text_source() {
        in.close();
        std::remove(path.c_str());
    }
    static inline int counter = 0;
    std::string path;
    recordio::source in;
};

// One row of the real-number table: the token, whether it must parse, the value expected and a
// description for the trace.
struct real_case {
    const char* tok;
    bool ok;
    double want;  // compared bit for bit (NaN by kind)
    const char* from;
};

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

TEST(ParseReal, FormsTheReferenceReaderTakes) {
    const real_case cases[] = {
        {"1", true, 1.0, "integer form"},
        {"-2.5", true, -2.5, "plain"},
        {".5", true, 0.5, "no integer digits"},
        {"5.", true, 5.0, "no decimals"},
        {"1e3", true, 1000.0, "e exponent"},
        {"1.5E-03", true, 1.5e-3, "E exponent with sign"},
        {"2.0d0", true, 2.0, "d exponent"},
        {"1.0D+2", true, 100.0, "D exponent"},
        {"1.5q2", true, 150.0, "q exponent"},
        {"1.0+3", true, 1000.0, "sign alone starts the exponent"},
        {"1.0d-3", true, 1.0e-3, "d exponent, negative"},
        {"+4", true, 4.0, "leading plus"},
        {"-0", true, -0.0, "negative zero keeps its sign"},
        {"00012", true, 12.0, "leading zeros"},
        {"1e0003", true, 1000.0, "long exponent"},
        {"NaN", true, nan, "nan"},
        {"nan(0x1)", true, nan, "nan with payload text"},
        {"Infinity", true, inf, "infinity"},
        {"inf", true, inf, "inf"},
        {"-inf", true, -inf, "negative inf"},
        {"+Inf", true, inf, "plus inf"},
        {"1e309", true, inf, "overflow reads as infinity"},
        {"-1e400", true, -inf, "negative overflow"},
        {"1e-400", true, 0.0, "underflow reads as zero"},
        {"-1e-400", true, -0.0, "negative underflow"},
        {"4.9e-324", true, 4.9406564584124654e-324, "smallest subnormal"},
        {"infinit", false, 0, "cut word"},
        {"infinityx", false, 0, "word with tail"},
        {"NaNq", false, 0, "nan with tail"},
        {"1e", false, 0, "exponent letter without digits"},
        {"1e+", false, 0, "exponent sign without digits"},
        {"e5", false, 0, "no mantissa"},
        {".e5", false, 0, "point alone"},
        {".", false, 0, "point"},
        {"-", false, 0, "sign"},
        {"1d", false, 0, "d without digits"},
        {"1.0-", false, 0, "sign exponent without digits"},
        {"1.5abc", false, 0, "trailing letters"},
        {"1.2.3", false, 0, "two points"},
        {"++1", false, 0, "two signs"},
        {"+-1", false, 0, "two signs"},
        {"0x10", false, 0, "hexadecimal"},
        {"1_8", false, 0, "kind suffix"},
        {"3*2", false, 0, "repeat count"},
        {"T", false, 0, "word"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tok) + ": " + c.from);
        // v starts at -7, a value no row expects, so a failed parse that stored anything would
        // show.
        double v = -7.0;
        ASSERT_EQ(recordio::parse_real(c.tok, v), c.ok);
        if (!c.ok) {
            EXPECT_EQ(v, -7.0);  // a failed parse leaves the item unchanged
        } else if (std::isnan(c.want)) {
            EXPECT_TRUE(std::isnan(v));
        } else {
            EXPECT_EQ(v, c.want);
            EXPECT_EQ(std::signbit(v), std::signbit(c.want));
        }
    }
}

// Parsing to float must round the decimal once, straight to float; going through double first
// could land on a different float for some decimals.
TEST(ParseReal, SinglePrecisionRoundsOnceToItsType) {
    struct f_case {
        const char* tok;
        float want;
        const char* from;
    };
    const f_case cases[] = {
        {"1e39", std::numeric_limits<float>::infinity(), "overflow of the 32-bit type"},
        {"3.4028235e38", 3.40282347e38f, "largest float"},
        {"3.4028236e38", std::numeric_limits<float>::infinity(), "just past the largest"},
        {"1e-50", 0.0f, "underflow"},
        {"1e-45", 1.40129846e-45f, "rounds to the smallest subnormal"},
        {"7.0e-46", 0.0f, "below half the smallest subnormal"},
        {"1.5E-03", 1.5e-3f, "nearest float, not the double rounded again"},
        {"0.01", 0.01f, "the radius threshold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tok) + ": " + c.from);
        float v = -7.0f;
        ASSERT_TRUE(recordio::parse_real(c.tok, v));
        EXPECT_EQ(v, c.want);
    }
}

// The table expects an optional sign and decimal digits only, within the 32-bit range; points,
// exponents, repeat counts, doubled signs and the empty token all fail.
TEST(ParseInt, DigitsOnlyWithinRange) {
    struct i_case {
        const char* tok;
        bool ok;
        std::int32_t want;
    };
    // The lowest value is written as -2147483647 - 1 because 2147483648 does not fit in a 32-bit
    // int, so the literal -2147483648 would negate a wider type.
    const i_case cases[] = {
        {"1", true, 1},
        {"+7", true, 7},
        {"-0", true, 0},
        {"00012", true, 12},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"3.", false, 0},
        {"1e3", false, 0},
        {"-2.5", false, 0},
        {"abc", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"++1", false, 0},
        {"3*2", false, 0},
        {"", false, 0},
        {"+-1", false, 0},
        {"-+1", false, 0},
        {"--1", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tok);
        std::int32_t v = -7;
        ASSERT_EQ(recordio::parse_int(c.tok, v), c.ok);
        // A failed parse must leave v at -7, and a good one must store exactly the expected value.
        EXPECT_EQ(v, c.ok ? c.want : -7);
    }
}

// An empty token is no number, also when it points nowhere (a default string_view).
TEST(ParseReal, EmptyTokenIsNoNumber) {
    double d = -7.0;
    float f = -7.0f;
    std::int32_t i = -7;
    // A default string_view has a null data pointer and size 0; each parser must refuse it and
    // leave its target as it was.
    EXPECT_FALSE(recordio::parse_real(std::string_view(), d));
    EXPECT_FALSE(recordio::parse_real(std::string_view(), f));
    EXPECT_FALSE(recordio::parse_int(std::string_view(), i));
    EXPECT_EQ(d, -7.0);
    EXPECT_EQ(f, -7.0f);
    EXPECT_EQ(i, -7);
}

TEST(ReadList, SeparatorsAndContinuation) {
    text_source t("1,2 3\n\n4\t5;6 7 8\n9 10\n");
    std::int32_t a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    // "1,2 3" then a blank line, then "4": a list goes on over line ends and blank lines.
    ASSERT_EQ(recordio::read_list(t.in, {a, b, c, d}), read_status::ok);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(d, 4);
    EXPECT_EQ(t.in.line_no(), 3);
    // The rest of line 3 ("5;6 7 8") is skipped: the next read begins on line 4.
    ASSERT_EQ(recordio::read_list(t.in, {e, f}), read_status::ok);
    EXPECT_EQ(e, 9);
    EXPECT_EQ(f, 10);
    ASSERT_EQ(recordio::read_list(t.in, {a}), read_status::end);
}

TEST(ReadList, TabsSemicolonsAndCarriageReturns) {
    // These are Windows line ends: the \r before each line feed is dropped along with it, so '3'
    // and '4.5' read cleanly.
    text_source t("1\t2;3\r\n4.5\r\n");
    std::int32_t a = 0, b = 0, c = 0;
    double x = 0;
    ASSERT_EQ(recordio::read_list(t.in, {a, b, c}), read_status::ok);
    EXPECT_EQ(c, 3);
    ASSERT_EQ(recordio::read_list(t.in, {x}),
              read_status::ok);  // the carriage return is no part of it
    EXPECT_EQ(x, 4.5);
}

// A carriage return anywhere in a line separates values as a blank does; gfortran 12 reads
// "1\r2" as 1 and 2, "4,\r5" as 4 and 5, and a line "1 \r" followed by "\r" then " 2" as 1 and 2.
TEST(ReadList, CarriageReturnInsideALineSeparatesValues) {
    struct cr_case {
        const char* text;
        double a, b;
    };
    // Each row holds two reals spread over carriage returns, commas and blank lines; both must
    // still read as a and b.
    const cr_case cases[] = {
        {"1\r2\n", 1, 2},  {"3.5\r\r-2\n", 3.5, -2},   {"4,\r5\n", 4, 5},
        {"6\r,7\n", 6, 7}, {"1 \r\r\n\r\n 2\n", 1, 2}, {"\r8\r 9\r\r\n", 8, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text_source t(c.text);
        double a = 0, b = 0;
        ASSERT_EQ(recordio::read_list(t.in, {a, b}), read_status::ok);
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
    }
}

TEST(ReadList, EmptyReadSkipsOneLine) {
    text_source t("skip me\n5\n");
    // An empty list still consumes one whole line, here 'skip me'.
    ASSERT_EQ(recordio::read_list(t.in, {}), read_status::ok);
    std::int32_t a = 0;
    ASSERT_EQ(recordio::read_list(t.in, {a}), read_status::ok);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(recordio::skip_line(t.in), read_status::end);
}

TEST(ReadList, LastLineWithoutLineFeed) {
    text_source t("1 2\n3");
    std::int32_t a = 0, b = 0;
    ASSERT_EQ(recordio::read_list(t.in, {a}), read_status::ok);
    ASSERT_EQ(recordio::read_list(t.in, {b}), read_status::ok);
    EXPECT_EQ(b, 3);
}

TEST(ReadList, FailuresSayWhatAndWhere) {
    struct f_case {
        const char* text;
        read_status want;
        const char* error;
    };
    // Each row asks for three integers. The error is matched as a substring because it goes on
    // with the file's name. '1 2' runs out after two values, so its outcome is end, not bad.
    const f_case cases[] = {
        {"", read_status::end, "is empty"},
        {"1 2\n", read_status::end, "end of input after line 1 of"},
        {"1 3.\n", read_status::bad, "unreadable integer '3.' at line 1 of"},
        {"1\n\n1e3\n", read_status::bad, "unreadable integer '1e3' at line 3 of"},
        {"1 x 3\n", read_status::bad, "unreadable integer 'x' at line 1 of"},
        {"1,,3\n", read_status::bad, "empty value at line 1 of"},
        {",1 2 3\n", read_status::bad, "empty value at line 1 of"},
        {"1 / 3\n", read_status::bad, "list ended by '/' at line 1 of"},
        {"1 3*2 3\n", read_status::bad, "unreadable integer '3*2' at line 1 of"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text_source t(c.text);
        std::int32_t a = 0, b = 0, d = 0;
        const recordio::read_result r = recordio::read_list(t.in, {a, b, d});
        EXPECT_EQ(r.outcome, c.want);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

TEST(ReadList, ValuesBeyondTheListAreNeverExamined) {
    text_source t("1 2 junk / ,,\n");
    std::int32_t a = 0, b = 0;
    EXPECT_EQ(recordio::read_list(t.in, {a, b}), read_status::ok);
}

TEST(ReadList, MixedTypes) {
    text_source t("0 1 6 3 0.03 0\n");
    std::int32_t i1 = 0, i2 = 0, i3 = 0, i4 = 0, i6 = 0;
    float r = 0;
    ASSERT_EQ(recordio::read_list(t.in, {i1, i2, i3, i4, r, i6}), read_status::ok);
    // r is a float, so the token 0.03 is compared with the float literal 0.03f rather than with a
    // double.
    EXPECT_EQ(r, 0.03f);
    EXPECT_EQ(i4, 3);
}

TEST(ScanReals, StopsAtMaxOrAtABadValue) {
    double v[4] = {};
    bool bad = false;
    // At most 4 values are stored; the fifth token 'junk' is never looked at, so bad stays false.
    EXPECT_EQ(recordio::scan_reals("0.0 1 2 3 junk", v, 4, bad), 4);
    EXPECT_FALSE(bad);
    EXPECT_EQ(v[3], 3.0);
    // Two values come before the line ends; a count below the maximum is not a failure.
    EXPECT_EQ(recordio::scan_reals("0.0, 1", v, 4, bad), 2);
    EXPECT_FALSE(bad);
    // 'x' stops the scan with bad set, and the one value before it is still counted.
    EXPECT_EQ(recordio::scan_reals("0.0 x 2", v, 4, bad), 1);
    EXPECT_TRUE(bad);
}

TEST(ScanColumn, ReadsOneColumnAsTheTokensWouldAndPassesOverTheOthers) {
    struct row {
        const char* line;
        int col;
        int want_n;
        bool want_bad;
        double want_v;  // when read
    };
    // col counts from 0. In '1 2 3 4', column 3 is the fourth value, 4, and want_n is 4, the
    // number of values taken up to and including it. Columns before it are passed over unparsed,
    // so 'x1' does not set bad. An empty value, a leading comma or a slash before the column does
    // set bad.
    const row rows[] = {
        {"12.5 -7 3", 1, 2, false, -7.0},    // the time passed over
        {"x1, -7e1;5", 1, 2, false, -70.0},  // a word that is no number, a comma, a semicolon
        {"  0.5\t2.0d0", 1, 2, false, 2.0},
        {"1 2 3 4", 3, 4, false, 4.0},
        {"1", 1, 1, false, 0.0},  // the line ends first
        {"", 1, 0, false, 0.0},
        {"1 x", 1, 1, true, 0.0},  // the column does not read
        {"1 2x 3", 1, 1, true, 0.0},
        {"1,,2", 1, 1, true, 0.0},   // an empty value
        {",1 2", 1, 0, true, 0.0},   // a comma before the first value
        {"1 / 2", 1, 1, true, 0.0},  // a slash
        {"1 2/", 1, 2, false, 2.0},  // a slash after the column: read before it
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.line);
        double v = 0.0;
        bool bad = false;
        EXPECT_EQ(recordio::scan_column(r.line, r.col, v, bad), r.want_n);
        EXPECT_EQ(bad, r.want_bad);
        EXPECT_EQ(v, r.want_v);
    }
}

TEST(ReadField, CutOrPaddedTo200) {
    const std::string long_line(250, 'x');
    text_source t("st01.txt  more words\n" + long_line + "\n\n");
    std::string field;
    ASSERT_EQ(recordio::read_field(t.in, field), read_status::ok);
    EXPECT_EQ(field.size(), 200u);
    EXPECT_EQ(recordio::trim_name(field), "st01.txt  more words");
    ASSERT_EQ(recordio::read_field(t.in, field), read_status::ok);
    EXPECT_EQ(field, std::string(200, 'x'));
    ASSERT_EQ(recordio::read_field(t.in, field), read_status::ok);
    EXPECT_EQ(recordio::trim_name(field), "");
    EXPECT_EQ(recordio::read_field(t.in, field), read_status::end);
}

TEST(Source, LongLinesAndManyLines) {
    std::string text;
    for (int i = 0; i < 50000; ++i) text += std::to_string(i) + " 1.5 2.5 3.5\n";
    text += std::string(300000, '7') + "\n";  // one line longer than the read buffer
    text_source t(text);
    double v[4];
    for (int i = 0; i < 50000; ++i) {
        // The first value of line i is i, so a lost or repeated line shows at once.
        ASSERT_EQ(recordio::read_reals(t.in, v, 4), read_status::ok);
        ASSERT_EQ(v[0], i);
    }
    std::string_view line;
    // The 300 000-byte line is held whole because the buffer doubles each time it is full, past
    // its initial 64 KiB, and the line stays below the 16 MiB limit.
    ASSERT_EQ(t.in.next_line(line), recordio::line_status::ok);
    EXPECT_EQ(line.size(), 300000u);
    EXPECT_EQ(t.in.next_line(line), recordio::line_status::end);
}

TEST(Source, OverlongLineIsAFailureOfItsOwnWithoutBeingHeld) {
    // 17 MiB of digits on one line, then a good line: the long one fails the read that meets
    // it, with its own reason, and the reader goes on with the next line.
    const std::string digits(std::size_t{17} << 20, '7');
    text_source t(digits + "\n42\n" + digits + "\n" + digits + "\n43\n");
    double x = 0;
    const recordio::read_result r = recordio::read_list(t.in, {x});
    EXPECT_EQ(r.outcome, read_status::bad);
    EXPECT_EQ(r.error, "line 1 of '" + t.path + "' is longer than 16 MiB and cannot be read");
    EXPECT_EQ(recordio::read_list(t.in, {x}), read_status::ok);
    EXPECT_EQ(x, 42.0);
    EXPECT_EQ(t.in.line_no(), 2);
    std::string_view line = "untouched";
    EXPECT_EQ(t.in.next_line(line), recordio::line_status::overlong);
    EXPECT_EQ(line, "");                                    // no stand-in text
    EXPECT_EQ(recordio::skip_line(t.in), read_status::ok);  // a skipped line may be overlong
    EXPECT_EQ(recordio::read_list(t.in, {x}), read_status::ok);
    EXPECT_EQ(x, 43.0);
    EXPECT_EQ(t.in.line_no(), 5);
}

TEST(Source, NulBytesAndInvalidUtf8AreUnreadableValues) {
    text_source t(std::string("1\0 2\n\xff\xfe 3\n", 10));
    double x = 0, y = 0;
    EXPECT_EQ(recordio::read_list(t.in, {x, y}), read_status::bad);
    EXPECT_EQ(recordio::read_list(t.in, {x}), read_status::bad);
}

TEST(Source, OpenOldReportsMissingFile) {
    recordio::source in;
    // open_old reports a missing file through its return value and open_error and does not end the
    // process; open_old_or_fail is what turns this into io_fail.
    EXPECT_FALSE(in.open_old("no/such/file.txt"));
    EXPECT_NE(in.open_error().find("cannot open 'no/such/file.txt'"), std::string::npos);
}

}  // namespace

namespace {

// A read may begin on a line that the caller has taken already (to look at it first).
TEST(ReadList, ReadBeginsOnALineTheCallerHolds) {
    // Three lines: a word before a number, two reals split by a comma and a blank, and a line that
    // begins with a comma.
    text_source t("first 1\n2, 3\n,4\n");
    std::string_view line;
    recordio::line_status st = t.in.next_line(line);
    double x = 0, y = 0;
    recordio::read_result r = recordio::read_list_on(t.in, st, line, {x});
    EXPECT_EQ(r.outcome, read_status::bad);
    EXPECT_EQ(r.error, "unreadable real 'first' at line 1 of '" + t.path + "'");
    st = t.in.next_line(line);
    const recordio::item xy[] = {x, y};
    r = recordio::read_list_on(t.in, st, line, xy);
    ASSERT_EQ(r.outcome, read_status::ok);
    EXPECT_EQ(y, 3.0);
    st = t.in.next_line(line);
    EXPECT_EQ(recordio::read_list_on(t.in, st, line, xy),
              read_status::bad);  // a read begins afresh: ",4"
    st = t.in.next_line(line);
    r = recordio::read_list_on(t.in, st, line, xy);
    EXPECT_EQ(r.outcome, read_status::end);
    EXPECT_EQ(r.error, "end of input after line 3 of '" + t.path + "'");
}

TEST(ReadList, StoredCountTellsAListCutShortFromAnEmptyEnd) {
    text_source t("1 2\n3\n");
    double x = 0, y = 0;
    recordio::read_result r = recordio::read_list(t.in, {x, y});
    ASSERT_EQ(r.outcome, read_status::ok);
    EXPECT_EQ(r.stored, 2);
    EXPECT_EQ(r.line, 1);
    // stored tells a list cut short (1 of 2 values) from a read with nothing left (0), although
    // both report end.
    r = recordio::read_list(t.in, {x, y});
    EXPECT_EQ(r.outcome, read_status::end);
    EXPECT_EQ(r.stored, 1);  // the file ends inside the list
    EXPECT_EQ(r.line, 2);
    r = recordio::read_list(t.in, {x, y});
    EXPECT_EQ(r.outcome, read_status::end);
    EXPECT_EQ(r.stored, 0);
}

}  // namespace

namespace {

// scan_reals converts plain decimals as it scans them; every other form must still go through
// the full parser, and a number glued to text must not be taken.
TEST(ScanReals, ScannedDecimalsReadAsTheirTokens) {
    struct s_case {
        const char* line;
        int want_n;
        bool bad;
        double last;
    };
    // scan_reals converts plain decimals itself. '1.0+3', the d exponent, 20 digits and the
    // overflowing 1e400 must still give the full parser's value. '1.5x' and '1.5e', glued to text,
    // must yield no value with bad set.
    const s_case cases[] = {
        {"0.01 -464.89263 1.0+3", 3, false, 1000.0},
        {"1.5d2,2.5", 2, false, 2.5},
        {"1.5;2", 2, false, 2.0},
        {"1.5/", 1, true, 1.5},
        {"12345678901234567890 1", 2, false, 1.0},  // 20 digits: the full parser
        {"1e400 2", 2, false, 2.0},                 // overflow: the full parser
        {"1.5x 2", 0, true, 0.0},                   // glued text: unreadable
        {"1.5e 2", 0, true, 0.0},
        {"inf -nan", 2, false, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        double v[4] = {-7, -7, -7, -7};
        bool bad = false;
        const int n = recordio::scan_reals(c.line, v, 4, bad);
        EXPECT_EQ(n, c.want_n);
        EXPECT_EQ(bad, c.bad);
        // A last of 0.0 marks rows whose final value is not compared: those with no value, and
        // 'inf -nan', whose NaN equals nothing.
        if (n > 0 && c.last != 0.0) {
            EXPECT_EQ(v[n - 1], c.last);
        }
        // n is at most 3 in every row, so v[n] lies inside the array and must still hold -7.
        EXPECT_EQ(v[n], -7.0);  // nothing written beyond the values read
    }
}

}  // namespace
