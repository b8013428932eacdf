// The output file: replaced only when complete, links followed, descriptors written in place.
#include "runmean/output_file.h"

#include "runmean/tests/scratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// Counts the entries of a directory; a pass that writes through a new file shows two entries in
// the scratch directory until commit() renames it over the old one or abandon() removes it, and
// one afterwards.
int entries(const fs::path& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

TEST(output_file, old_content_stays_until_commit) {
    runmean_test::scratch_dir dir;
    const std::string path = dir.put("out.txt", "old\n");
    runmean::output_file out;
    out.open(path);
    EXPECT_FALSE(out.in_place());
    out.write_line("new 1");
    out.write_line("new 2");
    // The lines go to the new file beside the old one, named from out.txt, the process id, a try
    // number and ".tmp", so out.txt itself still holds the old content.
    EXPECT_EQ(dir.get("out.txt"), "old\n");
    EXPECT_EQ(entries(dir.path()), 2);  // the new file beside the old one
    out.commit();
    EXPECT_EQ(dir.get("out.txt"), "new 1\nnew 2\n");
    EXPECT_EQ(entries(dir.path()), 1);
}

// commit() renames the empty new file over the old one, so an output with no lines replaces the
// old content with nothing rather than keeping it.
TEST(output_file, no_line_written_leaves_an_empty_file) {
    runmean_test::scratch_dir dir;
    const std::string path = dir.put("out.txt", "old\n");
    runmean::output_file out;
    out.open(path);
    out.commit();
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(dir.get("out.txt"), "");
}

TEST(output_file, abandoned_pass_leaves_the_old_file) {
    runmean_test::scratch_dir dir;
    const std::string path = dir.put("out.txt", "old\n");
    {
        // Leaving the scope runs the destructor, which calls abandon(): the new file is closed and
        // removed without any rename.
        runmean::output_file out;
        out.open(path);
        out.write_line("new");
    }
    EXPECT_EQ(dir.get("out.txt"), "old\n");
    EXPECT_EQ(entries(dir.path()), 1);
}

// A pass that cannot put its file in place ends the tool and leaves no new file behind.
TEST(output_file, failed_rename_removes_the_new_file) {
    runmean_test::scratch_dir dir;
    const std::string path = dir.put("out.txt", "old\n");
    // The block runs in a child process, but its changes to the file system remain. fail() removes
    // the new file before io_fail ends the child with status 2, because the rename cannot put a
    // file where the directory out.txt now stands.
    EXPECT_EXIT(
        {
            runmean::output_file out;
            out.open(path);
            out.write_line("new");
            fs::remove(path);
            fs::create_directories(fs::path(path) / "sub");  // a directory stands there now
            out.commit();
        },
        ::testing::ExitedWithCode(2), "cannot replace '.*out.txt'");
    // The one entry left is the directory out.txt made by the child; the new file is gone.
    EXPECT_EQ(entries(dir.path()), 1);
}

TEST(output_file, new_file_when_none_exists) {
    runmean_test::scratch_dir dir;
    runmean::output_file out;
    out.open((dir.path() / "out.txt").string());
    out.write_line("new");
    out.commit();
    EXPECT_EQ(dir.get("out.txt"), "new\n");
}

// A directory exists but is not a regular file, so open() writes it in place, and fopen with "wb"
// fails.
TEST(output_file, directory_cannot_be_the_output) {
    runmean_test::scratch_dir dir;
    const std::string path = (dir.path() / "sub").string();
    fs::create_directory(path);
    runmean::output_file out;
    EXPECT_EXIT(out.open(path), ::testing::ExitedWithCode(2), "cannot open '.*sub'");
    // An empty name fails at once, with the reason of ENOENT.
    EXPECT_EXIT(out.open(""), ::testing::ExitedWithCode(2), "cannot open ''");
}

TEST(output_file, create_if_missing) {
    runmean_test::scratch_dir dir;
    const std::string there = dir.put("st.txt", "state\n");
    runmean::create_if_missing(there);
    EXPECT_EQ(dir.get("st.txt"), "state\n");
    runmean::create_if_missing((dir.path() / "new.txt").string());
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "new.txt"));
    EXPECT_EQ(dir.get("new.txt"), "");
    // The missing directory "no" makes fopen with "ab" fail, and create_if_missing ends the tool.
    EXPECT_EXIT(runmean::create_if_missing((dir.path() / "no" / "st.txt").string()),
                ::testing::ExitedWithCode(2), "cannot open '.*st.txt': ");
}

#ifndef _WIN32

// SIGKILL skips every destructor, so the new file may stay behind; only the old content is
// checked.
TEST(output_file, killed_pass_leaves_the_old_file) {
    runmean_test::scratch_dir dir;
    const std::string path = dir.put("out.txt", "old\n");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        runmean::output_file out;
        out.open(path);
        // About 2.5 MB of lines, so that much of the output has reached the new file before the
        // kill.
        for (int k = 0; k < 100000; ++k) out.write_line("a line of the new output");
        std::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(dir.get("out.txt"), "old\n");
}

TEST(output_file, permissions_of_the_old_file_stay) {
    runmean_test::scratch_dir dir;
    const std::string path = dir.put("out.txt", "old\n");
    // The mode 0640 must come back on the replaced file; open() copies the old file's permissions
    // to the new one, which is otherwise created with 0666 less the umask.
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(path, mode);
    runmean::output_file out;
    out.open(path);
    out.commit();
    EXPECT_EQ(fs::status(path).permissions(), mode);
}

// open() first opens the old file with "ab"; with owner_read alone that fails, before any new file
// is made.
TEST(output_file, read_only_file_is_not_replaced) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
    runmean_test::scratch_dir dir;
    const std::string path = dir.put("out.txt", "old\n");
    fs::permissions(path, fs::perms::owner_read);
    runmean::output_file out;
    EXPECT_EXIT(out.open(path), ::testing::ExitedWithCode(2), "cannot open '.*out.txt'");
    EXPECT_EQ(dir.get("out.txt"), "old\n");
}

// The relative link "results/new.txt" is resolved against the link's directory; its target does
// not exist, so the new file is created in results and renamed to new.txt there, and the link
// stays a link.
TEST(output_file, dangling_link_gets_its_target) {
    runmean_test::scratch_dir dir;
    fs::create_directory(dir.path() / "results");
    fs::create_symlink("results/new.txt", dir.path() / "out.txt");
    runmean::output_file out;
    out.open((dir.path() / "out.txt").string());
    out.write_line("new");
    out.commit();
    EXPECT_TRUE(fs::is_symlink(dir.path() / "out.txt"));
    EXPECT_EQ(fs::read_symlink(dir.path() / "out.txt"), "results/new.txt");
    EXPECT_EQ(dir.get("results/new.txt"), "new\n");
}

// /dev/stdout, /dev/fd/N and /proc/self/fd/N name what a descriptor holds, even a regular file:
// that file is written in place, from its start, and stays the same file.
TEST(output_file, descriptor_names_are_written_in_place) {
    runmean_test::scratch_dir dir;
    const std::string path = dir.put("held.txt", "old old old\n");
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const std::string names[] = {"/dev/fd/" + std::to_string(fd),
                                 "/proc/self/fd/" + std::to_string(fd)};
    for (const std::string& name : names) {
        // A system without one of these names skips it. The parent directory canonicalises to
        // /dev/fd or to a path under /proc, so open() writes in place and truncates the held file,
        // whose inode stays the same.
        if (!fs::exists(name)) continue;
        SCOPED_TRACE(name);
        runmean::output_file out;
        out.open(name);
        EXPECT_TRUE(out.in_place());
        out.write_line("new");
        out.commit();
        EXPECT_EQ(dir.get("held.txt"), "new\n");
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(entries(dir.path()), 1);
    }
    ::close(fd);
}

// A FIFO exists and is not a regular file, so it is written in place and remains a FIFO.
TEST(output_file, fifo_is_written_in_place) {
    runmean_test::scratch_dir dir;
    const std::string path = (dir.path() / "out.fifo").string();
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const int rd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);  // a reader, so opening goes on
    ASSERT_GE(rd, 0);
    runmean::output_file out;
    out.open(path);
    EXPECT_TRUE(out.in_place());
    out.write_line("new");
    out.commit();
    char buf[16] = {};
    // "new" and its line end: 4 bytes.
    EXPECT_EQ(::read(rd, buf, sizeof buf), 4);
    EXPECT_EQ(std::string(buf), "new\n");
    ::close(rd);
    EXPECT_TRUE(fs::is_fifo(path));
}

#endif

}  // namespace
