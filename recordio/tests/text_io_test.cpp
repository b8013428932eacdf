// Lines held in memory: a text source reads as a file of the same bytes does, and a text sink
// holds what a file written by the same calls holds.
#include "recordio/recordio.h"

#include "recordio/tests/scratch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Every line of a source as "status|line|line number", then a free-form read of three integers
// begun at its start as "outcome stored line: error".
std::vector<std::string> lines_of(recordio::source& in) {
    std::vector<std::string> got;
    for (;;) {
        std::string_view line;
        const recordio::line_status st = in.next_line(line);
        got.push_back(std::to_string(static_cast<int>(st)) + "|" + std::string(line) + "|" +
                      std::to_string(in.line_no()));
        if (st == recordio::line_status::end) return got;
    }
}

std::string read_three(recordio::source& in) {
    std::int32_t a = 0, b = 0, c = 0;
    const recordio::read_result r = recordio::read_list(in, {a, b, c});
    return std::to_string(static_cast<int>(r.outcome)) + " " + std::to_string(r.stored) + " " +
           std::to_string(r.line) + ": " + r.error;
}

// The report of a file source with the file's quoted name put as the text source shows its own.
std::string renamed(std::string report, const std::string& from, const std::string& to) {
    for (std::size_t at = report.find(from); at != std::string::npos; at = report.find(from))
        report.replace(at, from.size(), to);
    return report;
}

TEST(TextSource, ReadsAsAFileOfTheSameBytes) {
    const std::string texts[] = {
        "",                          // nothing at all
        "1 2 3\n",                   // one record
        "1 2\n3",                    // the last line without a line feed
        "1\r\n2\r\n\r\n3",           // CR LF line ends, an empty line
        "\n\n1,2\n",                 // empty lines before the values
        "1 2\n",                     // the input ends inside the read
        "1 x 3\n",                   // an unreadable value
        std::string("1 \0 3\n", 6),  // a NUL byte inside a line
    };
    recordio_test::scratch_dir dir;
    const std::string shown = "the state after 'c1.txt'";
    int k = 0;
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        const std::string path = dir.put("f" + std::to_string(k++) + ".txt", t);
        recordio::source file, text;
        ASSERT_TRUE(file.open_old(path));
        text.open_text(t, shown);
        EXPECT_TRUE(text.is_open());
        EXPECT_EQ(text.name(), shown);
        EXPECT_EQ(lines_of(text), lines_of(file));

        ASSERT_TRUE(file.open_old(path));
        text.open_text(t, shown);
        EXPECT_EQ(read_three(text), renamed(read_three(file), file.name(), shown));
        text.close();
        EXPECT_FALSE(text.is_open());
    }
}

TEST(TextSink, HoldsWhatTheFileWouldHold) {
    recordio_test::scratch_dir dir;
    const std::string path = dir.put("out.txt", "old content\n");
    recordio::sink file, text;
    file.open_replace(path);
    text.open_text();
    EXPECT_TRUE(text.is_open());
    for (recordio::sink* s : {&file, &text}) {
        s->write_line("first");
        s->write_line("");
        s->write_lines("two\nlines\n");
        s->write_fmt("(e15.7,i5)", {1234.5, std::int32_t{7}});
    }
    file.close();
    // Literal: the lines above, each ended by a line feed (E15.7 of 1234.5 as in the writer's
    // worked example).
    const std::string want = "first\n\ntwo\nlines\n  0.1234500E+04    7\n";
    EXPECT_EQ(dir.get("out.txt"), want);
    EXPECT_EQ(text.take_text(), want);
    EXPECT_FALSE(text.is_open());

    // Opened again, it starts empty.
    text.open_text();
    text.write_line("again");
    EXPECT_EQ(text.take_text(), "again\n");
}

}  // namespace
