// Tests of the window screening: the streamed reading (each file read once) against the
// reference that rereads every file for every window, on randomised small files that hold every
// kind of line a free-form read meets; and the test of one component.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "gausspick/judge.h"
#include "gausspick/screen.h"
#include "gausspick/screen_reread.h"

namespace gausspick {
namespace {

std::vector<std::string> said;
void record_warning(const std::string& w) { said.push_back(w); }

// A fresh directory for data files, removed again however the test ends.
struct scratch_dir {
    std::filesystem::path path;
    explicit scratch_dir(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~scratch_dir() { std::filesystem::remove_all(path); }
};

TEST(JudgeComponent, AcceptsNormalRejectsSpikeAndDegenerate) {
    std::mt19937 gen(7);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::vector<double> d(512);
    for (auto& v : d) v = normal(gen) + 0.01 * static_cast<double>(&v - d.data());
    std::vector<double> spike = d;
    spike[100] = 60.0;
    EXPECT_EQ(judge_component(d.data(), 512), 1);
    EXPECT_EQ(judge_component(spike.data(), 512), 0);
    std::vector<double> constant(64, 3.0);
    EXPECT_EQ(judge_component(constant.data(), 64), 0);  // zero variance: jb is not a number
    std::vector<double> line(64);
    for (std::size_t k = 0; k < line.size(); ++k) line[k] = 5.0 + 2.0 * static_cast<double>(k);
    EXPECT_EQ(judge_component(line.data(), 64), 0);  // detrends to exact zeros
}

// One random data file: records whole or spread over lines, with blank lines, tabs, commas and
// semicolons, extra values, leading and trailing commas, unreadable values and constant stretches.
std::string random_file(std::mt19937& gen, int nc, int records) {
    std::uniform_int_distribution<int> pick(0, 99);
    std::normal_distribution<double> normal(0.0, 1.0);
    const char* seps[] = {" ", "  ", "\t", ",", " , ", ";", ", "};
    auto sep = [&] { return std::string(seps[pick(gen) % 7]); };
    std::string out;
    bool constant = false;
    for (int k = 0; k < records; ++k) {
        if (pick(gen) < 5) constant = !constant;
        std::vector<std::string> vals;
        vals.push_back(std::to_string(k));
        for (int m = 0; m < nc; ++m) {
            char b[32];
            std::snprintf(b, sizeof b, "%.4f", constant ? 1.0 : normal(gen));
            vals.push_back(b);
        }
        const int kind = pick(gen);
        if (kind < 3)
            out += "\n";  // a blank line
        else if (kind < 5)
            out += " \t \n";  // blanks only
        else if (kind < 7)
            out += "1.0 x 2.0\n";  // unreadable in the second value
        else if (kind < 8)
            out += "3.0 / 4\n";  // a slash
        else if (kind < 9)
            out += "1.0,,2.0 3 4 5\n";  // an empty value
        else if (kind < 11)
            out += ", 7 8 9 10\n";  // a leading comma
        if (kind >= 11 && kind < 30 && vals.size() > 1) {
            // One record over two or three lines.
            const std::size_t cut = 1 + static_cast<std::size_t>(pick(gen)) % (vals.size() - 1);
            std::string a, b;
            for (std::size_t j = 0; j < cut; ++j) a += (j ? sep() : "") + vals[j];
            for (std::size_t j = cut; j < vals.size(); ++j) b += (j > cut ? sep() : "") + vals[j];
            const int how = pick(gen);
            if (how < 20) a += ",";                   // trailing comma
            if (how >= 20 && how < 40) b = ", " + b;  // leading comma on the continuation
            if (how >= 40 && how < 50) a += "\n";     // a blank line between
            if (how >= 50 && how < 60) {
                a += ",";  // a comma at both ends: an empty value between the lines
                b = (how < 55 ? "\n, " : ", ") + b;
            }
            out += a + "\n" + b + "\n";
        } else {
            std::string line;
            for (std::size_t j = 0; j < vals.size(); ++j) line += (j ? sep() : "") + vals[j];
            if (kind >= 30 && kind < 40) line += sep() + "99 extra x";
            if (kind >= 40 && kind < 45) line += "\r";
            out += line + "\n";
        }
    }
    if (pick(gen) < 30 && !out.empty()) out.pop_back();  // no line feed after the last line
    return out;
}

TEST(Screen, SweepsAgreeWithRereadingEveryFileOnAnyNumberOfThreads) {
    const scratch_dir scratch("gausspick_screen");
    const std::filesystem::path& dir = scratch.path;
    std::mt19937 gen(20240613);
    std::uniform_int_distribution<int> pick(0, 999);
    int accepted = 0, rejected_by_test = 0, warned = 0;
    for (int trial = 0; trial < 600; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        parablock pb;
        flblock fb;
        pb.nfile = 1 + pick(gen) % 3;
        pb.ncomp = pick(gen) % 4;
        pb.nlen = 2 + pick(gen) % 10;
        pb.dt = 0.25;
        const int records = pick(gen) % 40;
        for (int i = 0; i < pb.nfile; ++i) {
            const auto path = dir / ("st" + std::to_string(i) + ".txt");
            std::ofstream(path, std::ios::binary) << random_file(gen, pb.ncomp, records);
            fb.fname.push_back(path.string());
        }
        pb.nwin = pick(gen) % 8;
        for (int w = 0; w < pb.nwin; ++w) pb.istart.push_back(pick(gen) % (records + 6) - 2);

        parablock ref = pb;
        said.clear();
        screen_reread(ref, fb, record_warning);
        const std::vector<std::string> ref_said = said;
        // One thread, then one per file and more: the same verdicts and warnings.
        for (const unsigned threads : {1u, 3u}) {
            said.clear();
            screen(pb, fb, record_warning, threads);
            ASSERT_EQ(pb.iflag, ref.iflag);
            ASSERT_EQ(said, ref_said);
        }
        warned += static_cast<int>(said.size());
        for (std::size_t w = 0; w < pb.iflag.size(); ++w) {
            const std::string head = "window " + std::to_string(w + 1) + " (";
            const bool warned_of = std::any_of(said.begin(), said.end(), [&](const std::string& x) {
                return x.rfind(head, 0) == 0;
            });
            accepted += pb.iflag[w];
            rejected_by_test += pb.iflag[w] == 0 && !warned_of ? 1 : 0;
        }
    }
    // The trials reach every verdict.
    EXPECT_GT(accepted, 50);
    EXPECT_GT(warned, 50);
    EXPECT_GT(rejected_by_test, 50);
}

using ScreenDeathTest = testing::Test;

// A missing file ends the run where the window-by-window reading meets it: after the warnings
// of the windows before, and of the files before it in that window, and of nothing else.
TEST_F(ScreenDeathTest, MissingFileEndsTheRunAfterTheWarningsMetBeforeIt) {
    const scratch_dir scratch("gausspick_missing");
    const std::filesystem::path& dir = scratch.path;
    std::ofstream(dir / "st0.txt") << "1 0.5\n2 0.25\n3 -1\n";
    parablock pb;
    flblock fb;
    pb.nfile = 2;
    pb.ncomp = 1;
    pb.nlen = 4;
    pb.dt = 0.25;
    pb.nwin = 3;
    // Window 1 starts before the first sample and is rejected, but opens the files all the
    // same, so the run ends there; windows 2 and 3 are never reached.
    pb.istart = {0, 2, 1};
    fb.fname = {(dir / "st0.txt").string(), (dir / "st1.txt").string()};
    std::string want =
        "^[^\n]*window 1 \\(records 0 to 3\\) rejected: it starts before the first sample\n"
        "[^\n]*cannot open '[^\n]*st1.txt'[^\n]*\n$";
    EXPECT_EXIT(screen(pb, fb), testing::ExitedWithCode(2), want);
    EXPECT_EXIT(screen_reread(pb, fb), testing::ExitedWithCode(2), want);
    // Window 1 in the files: it meets the end of st0.txt, then the missing st1.txt ends the run
    // before windows 2 and 3 are reached.
    pb.istart = {2, 0, 1};
    want =
        "^[^\n]*window 1 \\(records 2 to 5\\) rejected: '[^\n]*st0.txt' ends after line 3\n"
        "[^\n]*cannot open '[^\n]*st1.txt'[^\n]*\n$";
    EXPECT_EXIT(screen(pb, fb), testing::ExitedWithCode(2), want);
    EXPECT_EXIT(screen_reread(pb, fb), testing::ExitedWithCode(2), want);
}

}  // namespace
}  // namespace gausspick
