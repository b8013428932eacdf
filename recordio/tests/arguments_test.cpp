// Unit tests of the command-line reader of the tools that take options: which items are options,
// operands and values, and how each mistake is worded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recordio/recordio.h"

namespace recordio {
namespace {

// What the reader makes of a command line: "opt NAME=VALUE" for an option whose value is taken,
// "flag NAME" for one without, "arg TEXT" for an operand. Options named in `valued` take a value.
std::string read_all(std::vector<std::string> items, const std::vector<std::string>& valued) {
    // The reader gets a C-style argv whose entries point into `items`, which is taken by value so
    // those pointers stay valid for the whole read; the tool name comes first, as argv[0] would.
    std::vector<char*> argv;
    // Static so its buffer outlives every call; a non-const std::string is needed because data()
    // must give a char* here.
    static std::string tool = "tool";
    argv.push_back(tool.data());
    for (std::string& s : items) argv.push_back(s.data());
    arguments args(static_cast<int>(argv.size()), argv.data(), "Usage: tool\n");
    std::string out;
    // The caller decides whether an option takes a value. Calling value() consumes the text after
    // '=' or the next item, and calling flag() consumes none, as the row '-w --check --check'
    // shows.
    while (args.next()) {
        if (!args.is_option()) {
            out += "arg " + std::string(args.text()) + "|";
            continue;
        }
        const std::string name(args.name());
        bool takes = false;
        for (const std::string& v : valued) takes = takes || v == name;
        if (takes) {
            out += "opt " + name + "=" + std::string(args.value()) + "|";
        } else {
            // flag() is called even for options without a value, so a flag written with '=value'
            // is refused, as MistakesAreUsageFailures expects for '--check=yes'.
            args.flag();
            out += "flag " + name + "|";
        }
    }
    return out;
}

TEST(Arguments, OptionsOperandsAndValues) {
    struct row {
        std::vector<std::string> items;
        const char* want;
        const char* from;
    };
    // Only these two names take a value; read_all treats any other option name as a flag.
    const std::vector<std::string> valued = {"-w", "--fmin"};
    const row rows[] = {
        {{"-w", "list.txt", "rec.txt"}, "opt -w=list.txt|arg rec.txt|", "short option, operand"},
        {{"--fmin=0.5", "--fmin", "0.7"}, "opt --fmin=0.5|opt --fmin=0.7|", "after '=' or next"},
        {{"--fmin=", "x"}, "opt --fmin=|arg x|", "an empty value after '='"},
        {{"-", ""}, "arg -|arg |", "'-' and an empty item are operands"},
        {{"--", "-w", "--check"}, "arg -w|arg --check|", "everything after -- is an operand"},
        {{"-w", "--check", "--check"}, "opt -w=--check|flag --check|", "a value may begin with -"},
        {{"-w=x"}, "flag -w=x|", "'=' splits long options only"},
    };
    // SCOPED_TRACE adds the row's description to any failure message, so a failing row is named.
    for (const row& r : rows) {
        SCOPED_TRACE(r.from);
        EXPECT_EQ(read_all(r.items, valued), r.want);
    }
}

TEST(Arguments, MistakesAreUsageFailures) {
    // set_tool fixes the 'tool:' prefix that the expected messages begin with. Each mistake must
    // end the process with status 2 and print exactly that one line, hence the anchored pattern.
    set_tool("tool");
    const std::vector<std::string> valued = {"--fmin"};
    // '--fmin' is the last item, so there is no next item to take as its value.
    EXPECT_EXIT(read_all({"--fmin"}, valued), ::testing::ExitedWithCode(2),
                "^tool: --fmin wants a value \\(tool --help shows the usage\\)\n$");
    EXPECT_EXIT(read_all({"--check=yes"}, valued), ::testing::ExitedWithCode(2),
                "^tool: --check takes no value \\(tool --help shows the usage\\)\n$");
}

TEST(Arguments, NumbersAndUnknownOptions) {
    set_tool("tool");
    // With no '=', the value of --fmin is the following item, '1d-1': a d exponent, so 1 × 10^-1.
    std::string a0 = "tool", a1 = "--nfreq=12", a2 = "--fmin", a3 = "1d-1";
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data()};
    arguments args(4, argv, "Usage: tool\n");
    ASSERT_TRUE(args.next());
    EXPECT_EQ(args.whole(), 12);
    ASSERT_TRUE(args.next());
    EXPECT_EQ(args.real(), 0.1);  // a Fortran form, as the record layer reads it
    // '1d-1' was consumed as the value of --fmin, so no item is left.
    EXPECT_FALSE(args.next());

    std::string b1 = "--nfreq=1.5", b2 = "--fmin=x", b3 = "--smooth";
    char* bad_whole[] = {a0.data(), b1.data()};
    char* bad_real[] = {a0.data(), b2.data()};
    char* unknown[] = {a0.data(), b3.data()};
    // Each mistake runs in a child process through EXPECT_EXIT, on an argv of its own, so one
    // failure cannot hide the next.
    EXPECT_EXIT(
        {
            arguments b(2, bad_whole, "");
            b.next();
            b.whole();
        },
        ::testing::ExitedWithCode(2), "--nfreq wants a whole number, not '1.5'");
    EXPECT_EXIT(
        {
            arguments b(2, bad_real, "");
            b.next();
            b.real();
        },
        ::testing::ExitedWithCode(2), "--fmin wants a number, not 'x'");
    EXPECT_EXIT(
        {
            arguments b(2, unknown, "");
            b.next();
            b.unknown();
        },
        ::testing::ExitedWithCode(2), "unknown option '--smooth'");
}

TEST(Arguments, HelpIsAnsweredWhereverItStandsBeforeTheOperandsMark) {
    set_tool("tool");
    std::string a0 = "tool", a1 = "-w", a2 = "x", a3 = "--help";
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data()};
    // --help ends the process with status 0 even though it stands after an option whose value was
    // taken; the empty pattern puts no demand on what is printed.
    EXPECT_EXIT(
        {
            arguments args(4, argv, "Usage: tool -w X\n");
            while (args.next())
                if (args.is_option()) args.value();
        },
        ::testing::ExitedWithCode(0), "");
    // After '--' the same text is an operand, and the process goes on.
    std::string b1 = "--", b2 = "--help";
    char* after[] = {a0.data(), b1.data(), b2.data()};
    arguments args(3, after, "Usage: tool\n");
    ASSERT_TRUE(args.next());
    EXPECT_FALSE(args.is_option());
    EXPECT_EQ(args.text(), "--help");
}

}  // namespace
}  // namespace recordio
