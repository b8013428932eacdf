// Files replaced only when complete: links followed, descriptors written in place, nothing half
// written left behind.
#include "recordio/recordio.h"

#include "recordio/tests/scratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#endif

namespace {

namespace fs = std::filesystem;

// Counts the entries directly inside dir, without descending into subdirectories, so the tests can
// see whether a second file stands beside the output while a sink is open, or is left behind after
// close or exit.
int entries(const fs::path& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

TEST(ReplacingSink, old_content_stays_until_close) {
    recordio_test::scratch_dir dir;
    const std::string path = dir.put("out.txt", "old\n");
    recordio::sink out;
    out.open_replace(path);
    EXPECT_FALSE(out.in_place());
    out.write_line("new 1");
    out.write_line("new 2");
    // After two writes the target still reads as the old content, so the written lines must be
    // going to a separate file and not into out.txt.
    EXPECT_EQ(dir.get("out.txt"), "old\n");
    EXPECT_EQ(entries(dir.path()), 2);  // the new file beside the old one
    // close is the step that puts the new content in place: afterwards the directory has one entry
    // again, so the new file took the old one's name instead of staying beside it.
    out.close();
    EXPECT_EQ(dir.get("out.txt"), "new 1\nnew 2\n");
    EXPECT_EQ(entries(dir.path()), 1);
}

TEST(ReplacingSink, no_line_written_leaves_an_empty_file) {
    recordio_test::scratch_dir dir;
    const std::string path = dir.put("out.txt", "old\n");
    recordio::sink out;
    out.open_replace(path);
    // With no write_line at all, close still replaces the target, so an empty run truncates the
    // file to nothing instead of keeping the old lines.
    out.close();
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(dir.get("out.txt"), "");
}

TEST(ReplacingSink, sink_never_closed_leaves_the_old_file) {
    recordio_test::scratch_dir dir;
    const std::string path = dir.put("out.txt", "old\n");
    {
        // The sink is destroyed without close: the test expects the old content to stay and the
        // new file to be gone, leaving one entry.
        recordio::sink out;
        out.open_replace(path);
        out.write_line("new");
    }
    EXPECT_EQ(dir.get("out.txt"), "old\n");
    EXPECT_EQ(entries(dir.path()), 1);
}

// A run that cannot put its file in place ends the tool and leaves no new file behind.
TEST(ReplacingSink, failed_rename_removes_the_new_file) {
    recordio_test::scratch_dir dir;
    const std::string path = dir.put("out.txt", "old\n");
    // EXPECT_EXIT runs the block in a child process on the same directory; putting a directory
    // where out.txt was makes the final replacement impossible, and the tool must end with code 2.
    EXPECT_EXIT(
        {
            recordio::sink out;
            out.open_replace(path);
            out.write_line("new");
            fs::remove(path);
            fs::create_directories(fs::path(path) / "sub");  // a directory stands there now
            out.close();
        },
        ::testing::ExitedWithCode(2), "cannot replace '.*out.txt'");
    // The single entry left is the directory now named out.txt, so the sink's new file was removed
    // before the child exited.
    EXPECT_EQ(entries(dir.path()), 1);
}

// A run that fails on something else half-way (here a read) leaves no new file beside the old.
TEST(ReplacingSink, failure_elsewhere_removes_the_new_file) {
    recordio_test::scratch_dir dir;
    const std::string path = dir.put("out.txt", "old\n");
    // io_fail is not a sink call, yet the open sink's new file must not survive the exit it
    // causes.
    EXPECT_EXIT(
        {
            recordio::sink out;
            out.open_replace(path);
            out.write_line("new");
            recordio::io_fail("unreadable real 'x' at line 3 of 'data.txt'");
        },
        ::testing::ExitedWithCode(2), "unreadable real");
    EXPECT_EQ(dir.get("out.txt"), "old\n");
    EXPECT_EQ(entries(dir.path()), 1);
}

TEST(ReplacingSink, write_error_names_the_file_and_the_reason) {
#ifndef _WIN32
    // /dev/full opens but fails every write with "No space left on device"; the regex is anchored
    // at both ends, so the report must be exactly the "tool" prefix, the quoted name and that
    // reason, then one line feed.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    EXPECT_EXIT(
        {
            recordio::sink out;
            out.open_replace("/dev/full");
            out.write_line("new");
            out.close();
        },
        ::testing::ExitedWithCode(2),
        "^tool: cannot write '/dev/full': No space left on device\n$");
#endif
}

TEST(ReplacingSink, new_file_when_none_exists) {
    recordio_test::scratch_dir dir;
    recordio::sink out;
    // The target does not exist yet; open_replace must accept that, and close creates it.
    out.open_replace((dir.path() / "out.txt").string());
    out.write_line("new");
    out.close();
    EXPECT_EQ(dir.get("out.txt"), "new\n");
}

TEST(ReplacingSink, directory_cannot_be_the_output) {
    recordio_test::scratch_dir dir;
    const std::string path = (dir.path() / "sub").string();
    fs::create_directory(path);
    recordio::sink out;
    // Both a directory and an empty name end the tool inside open_replace, before any write; each
    // EXPECT_EXIT runs in its own child, so the same sink can be used for the second check.
    EXPECT_EXIT(out.open_replace(path), ::testing::ExitedWithCode(2), "cannot open '.*sub'");
    EXPECT_EXIT(out.open_replace(""), ::testing::ExitedWithCode(2), "cannot open ''");
}

TEST(ReplacingSink, create_if_missing) {
    recordio_test::scratch_dir dir;
    const std::string there = dir.put("st.txt", "state\n");
    // An existing file keeps its content untouched.
    recordio::create_if_missing(there);
    EXPECT_EQ(dir.get("st.txt"), "state\n");
    // A missing file is created, as a regular file and empty.
    recordio::create_if_missing((dir.path() / "new.txt").string());
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "new.txt"));
    EXPECT_EQ(dir.get("new.txt"), "");
    // A missing parent folder ends the tool; the message has ": " after the quoted name, where the
    // reason follows.
    EXPECT_EXIT(recordio::create_if_missing((dir.path() / "no" / "st.txt").string()),
                ::testing::ExitedWithCode(2), "cannot open '.*st.txt': ");
}

#ifndef _WIN32

TEST(ReplacingSink, killed_run_leaves_the_old_file) {
    recordio_test::scratch_dir dir;
    const std::string path = dir.put("out.txt", "old\n");
    // fork is used because the child must die by a signal mid-run: SIGKILL runs no destructors or
    // exit handlers, so only how the sink lays out its files can keep the old content.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        recordio::sink out;
        out.open_replace(path);
        // 100000 lines make sure a good amount of data has left the process before the kill.
        for (int k = 0; k < 100000; ++k) out.write_line("a line of the new output");
        std::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WIFSIGNALED confirms that the child died by the signal and did not exit normally.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(dir.get("out.txt"), "old\n");
}

TEST(ReplacingSink, permissions_of_the_old_file_stay) {
    recordio_test::scratch_dir dir;
    const std::string path = dir.put("out.txt", "old\n");
    // Mode 0640 is not the default for a new file, so the check fails unless the replacement takes
    // the old file's permissions.
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(path, mode);
    recordio::sink out;
    out.open_replace(path);
    out.close();
    EXPECT_EQ(fs::status(path).permissions(), mode);
}

TEST(ReplacingSink, read_only_file_is_not_replaced) {
    // The superuser passes permission checks, so the open would succeed and the test would prove
    // nothing.
    if (geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
    recordio_test::scratch_dir dir;
    const std::string path = dir.put("out.txt", "old\n");
    // The folder stays writable, so a new file could be made beside this one; the test still
    // expects open_replace to refuse a target its owner cannot write.
    fs::permissions(path, fs::perms::owner_read);
    recordio::sink out;
    EXPECT_EXIT(out.open_replace(path), ::testing::ExitedWithCode(2), "cannot open '.*out.txt'");
    EXPECT_EQ(dir.get("out.txt"), "old\n");
}

TEST(ReplacingSink, dangling_link_gets_its_target) {
    recordio_test::scratch_dir dir;
    fs::create_directory(dir.path() / "results");
    // The link is relative and dangling: results/new.txt is resolved against the link's folder and
    // does not exist yet.
    fs::create_symlink("results/new.txt", dir.path() / "out.txt");
    recordio::sink out;
    out.open_replace((dir.path() / "out.txt").string());
    out.write_line("new");
    out.close();
    // The link itself survives as a link with the same target text, and the written line lands in
    // the target file.
    EXPECT_TRUE(fs::is_symlink(dir.path() / "out.txt"));
    EXPECT_EQ(fs::read_symlink(dir.path() / "out.txt"), "results/new.txt");
    EXPECT_EQ(dir.get("results/new.txt"), "new\n");
}

// /dev/stdout, /dev/fd/N and /proc/self/fd/N name what a descriptor holds, even a regular file:
// that file is written in place, from its start, and stays the same file.
TEST(ReplacingSink, descriptor_names_are_written_in_place) {
    recordio_test::scratch_dir dir;
    const std::string path = dir.put("held.txt", "old old old\n");
    // The descriptor stays open in the test process, so /dev/fd/N and /proc/self/fd/N name this
    // regular file.
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const std::string names[] = {"/dev/fd/" + std::to_string(fd),
                                 "/proc/self/fd/" + std::to_string(fd)};
    for (const std::string& name : names) {
        // Names the platform does not provide are skipped.
        if (!fs::exists(name)) continue;
        SCOPED_TRACE(name);
        recordio::sink out;
        out.open_replace(name);
        EXPECT_TRUE(out.in_place());
        out.write_line("new");
        out.close();
        // The old text was longer than "new\n", so nothing of it may remain after the new line.
        EXPECT_EQ(dir.get("held.txt"), "new\n");
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        // The same inode means the file was written in place, not replaced by a new one.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(entries(dir.path()), 1);
    }
    ::close(fd);
}

// The answer about a folder is kept for the next file in the same folder only: files in a plain
// folder and descriptor names, in turn, each get their own treatment.
TEST(ReplacingSink, plain_folder_and_descriptor_names_in_turn) {
    recordio_test::scratch_dir dir;
    const std::string held = dir.put("held.txt", "old\n");
    const std::string plain = (dir.path() / "plain.txt").string();
    const int fd = ::open(held.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const std::string descriptor = "/dev/fd/" + std::to_string(fd);
    // GTEST_SKIP returns from the test, so the descriptor is closed first.
    if (!fs::exists(descriptor)) {
        ::close(fd);
        GTEST_SKIP() << "no /dev/fd";
    }
    // turn holds a reference; plain and descriptor outlive the array and the loop.
    struct turn {
        const std::string& name;
        bool in_place;
    };
    // Each name follows the other, which lives in a different folder, so an answer kept from the
    // previous open would give the wrong in_place.
    const turn turns[] = {{plain, false}, {descriptor, true}, {plain, false}, {descriptor, true}};
    for (const turn& t : turns) {
        SCOPED_TRACE(t.name);
        recordio::sink out;
        out.open_replace(t.name);
        EXPECT_EQ(out.in_place(), t.in_place);
        out.write_line("new");
        out.close();
    }
    ::close(fd);
    EXPECT_EQ(dir.get("held.txt"), "new\n");
    EXPECT_EQ(dir.get("plain.txt"), "new\n");
    // Only held.txt and plain.txt remain: none of the four runs left a file behind.
    EXPECT_EQ(entries(dir.path()), 2);
}

TEST(ReplacingSink, fifo_is_written_in_place) {
    recordio_test::scratch_dir dir;
    const std::string path = (dir.path() / "out.fifo").string();
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // An O_NONBLOCK read open returns at once, and with a reader present the sink's write open of
    // the FIFO does not block.
    const int rd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);  // a reader, so opening goes on
    ASSERT_GE(rd, 0);
    recordio::sink out;
    out.open_replace(path);
    EXPECT_TRUE(out.in_place());
    out.write_line("new");
    out.close();
    char buf[16] = {};
    // The zeroed buffer ends the string after the 4 bytes read.
    EXPECT_EQ(::read(rd, buf, sizeof buf), 4);
    EXPECT_EQ(std::string(buf), "new\n");
    ::close(rd);
    // The path is still a FIFO, not replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(path));
}

#endif

}  // namespace
