// Unit tests of the parameter stream: rounding of the window length and the start records,
// name cutting, first-value-of-the-line reads, and the input rejected before any file is read.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "gausspick/rpara.h"

namespace gausspick {
namespace {

// Reads a parameter stream given as text.
struct stream_file {
    std::filesystem::path path;
    // Writes the text byte for byte (binary mode, so no line-end translation) to a temporary file
    // named by the process id, and removes it when the object goes.
    explicit stream_file(const std::string& text) {
        path = std::filesystem::temp_directory_path() /
               ("gausspick_rpara_" + std::to_string(::getpid()) + ".txt");
        std::ofstream(path, std::ios::binary) << text;
    }
    ~stream_file() { std::filesystem::remove(path); }
    void read(parablock& pb, flblock& fb) const {
        recordio::source in;
        // ASSERT_TRUE returns from read on failure, so rpara is never handed an unopened source.
        ASSERT_TRUE(in.open_old(path.string()));
        rpara(in, pb, fb);
    }
};

TEST(Rpara, ExampleStream) {
    // 40.96 / 0.01 gives 4096 samples per window. Start times 0, 40.96 and 81.92 give records 1,
    // 4097 and 8193, one past the number of whole intervals before them.
    const stream_file s("2\n3\nst01.txt\nst02.txt\n3\n40.96\n0.01\n0.0\n40.96\n81.92\n");
    parablock pb;
    flblock fb;
    s.read(pb, fb);
    EXPECT_EQ(pb.nfile, 2);
    EXPECT_EQ(pb.ncomp, 3);
    ASSERT_EQ(fb.fname.size(), 2u);
    EXPECT_EQ(fb.fname[0], "st01.txt");
    EXPECT_EQ(fb.fname[1], "st02.txt");
    EXPECT_EQ(pb.nwin, 3);
    EXPECT_EQ(pb.nlen, 4096);
    EXPECT_EQ(pb.dt, 0.01);
    EXPECT_EQ(pb.istart, (std::vector<std::int32_t>{1, 4097, 8193}));
    EXPECT_TRUE(pb.iflag.empty());
}

TEST(Rpara, NamesCutAtTheirFirstBlankAndCountsTakeTheFirstValue) {
    // 250 characters, more than the 200 that a name keeps.
    const std::string long_name(250, 'n');
    const stream_file s(
        "5 files follow\n"
        "3 components, words never examined\n"
        "st01.txt  and further words\n"
        " st02.txt\n"
        "\n" +
        long_name +
        "\n"
        "dir/st05.txt\t tab then blank\n"
        "0 windows\n"
        "2.0 window length\n"
        "0.25 dt\n");
    parablock pb;
    flblock fb;
    s.read(pb, fb);
    EXPECT_EQ(pb.nfile, 5);
    EXPECT_EQ(pb.ncomp, 3);
    ASSERT_EQ(fb.fname.size(), 5u);
    EXPECT_EQ(fb.fname[0], "st01.txt");
    EXPECT_EQ(fb.fname[1], "");                        // a leading blank: the field is not shifted
    EXPECT_EQ(fb.fname[2], "");                        // an empty line
    EXPECT_EQ(fb.fname[3], long_name.substr(0, 200));  // no blank in the field: all of it kept
    EXPECT_EQ(fb.fname[4], "dir/st05.txt\t");          // only a blank ends a name
    EXPECT_EQ(pb.nwin, 0);
    // A window length of 2.0 over dt 0.25 gives 8 records.
    EXPECT_EQ(pb.nlen, 8);
    EXPECT_TRUE(pb.istart.empty());  // nwin = 0: the stream may end after dt
}

TEST(Rpara, StartTimesThroughTheStream) {
    // Six windows; the sixth start is the first value of a line with more on it. 1.9 / 0.25 = 7.6
    // gives 8 records. Starts 1.1 and 1.15 (4.4 and 4.6 intervals) give records 5 and 6. Of the
    // negative times, -0.3 still gives record 1, while -0.4 gives 0, the only start before the
    // first sample.
    const stream_file s("1\n1\nx\n6\n1.9\n0.25\n1.1\n1.15\n0\n-0.3\n-0.4\n1.1 1.15 ignored\n");
    parablock pb;
    flblock fb;
    s.read(pb, fb);
    EXPECT_EQ(pb.nlen, 8);
    EXPECT_EQ(pb.istart, (std::vector<std::int32_t>{5, 6, 1, 1, 0, 5}));
}

// Any nonzero exit code counts, not one particular code; a death by signal does not.
bool failed_exit(int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; }

using RparaDeathTest = testing::Test;

TEST_F(RparaDeathTest, RejectedInputEndsTheToolBeforeAnyFile) {
    struct row {
        const char* stream;
        const char* message;  // a regular expression for standard error
    };
    // Each row is a stream that rpara must refuse with a message on standard error. They cover a
    // sampling interval that is not positive and finite, a window under 2 samples or beyond a
    // 32-bit count, a start time with no record, too few start times or names, an unreadable
    // count, and an empty stream.
    const row rows[] = {
        {"1\n3\nst01.txt\n1\n8\n0\n0\n", "sampling interval 0 is not a positive finite number"},
        {"1\n3\nst01.txt\n1\n8\n-0.25\n0\n", "sampling interval -0.25 is not a positive finite"},
        {"1\n3\nst01.txt\n1\n8\nnan\n0\n", "sampling interval NaN is not a positive finite"},
        {"1\n3\nst01.txt\n1\n8\ninf\n0\n", "sampling interval Infinity is not a positive"},
        {"1\n3\nst01.txt\n0\n0.3\n0.25\n", "gives 1 samples, fewer than 2"},
        {"1\n3\nst01.txt\n0\n-2\n0.25\n", "gives -7 samples, fewer than 2"},
        {"1\n3\nst01.txt\n0\nnan\n0.25\n", "gives no 32-bit count of samples"},
        {"1\n3\nst01.txt\n0\n1e300\n0.25\n", "gives no 32-bit count of samples"},
        {"1\n3\nst01.txt\n2\n2\n0.25\n0\n1e300\n",
         "start time 1e\\+300 of window 2 gives no record"},
        {"1\n3\nst01.txt\n2\n2\n0.25\n0\n", "end of input"},
        {"1\n3\nst01.txt\nthree\n2\n0.25\n", "unreadable integer"},
        {"2\n3\nst01.txt\n", "end of input"},
        {"", "end of input"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.stream);
        const stream_file s(r.stream);
        // In the child, _Exit(0) ends with status 0, which failed_exit rejects, so a row that
        // rpara accepts fails. The pattern wants a prefix ending in a colon and a blank, on the
        // same line, before the message.
        EXPECT_EXIT(
            {
                parablock pb;
                flblock fb;
                s.read(pb, fb);
                std::_Exit(0);
            },
            failed_exit, std::string("^[^\n]*: [^\n]*") + r.message);
    }
}

}  // namespace
}  // namespace gausspick
