// runmean/output_file.h: the output file of a pass, put in place only once the pass has written
// it completely.
//
// A regular file (or a name that does not exist yet) is written as a new file beside its final
// place and renamed over it when the pass ends, so that a pass that fails or is killed half-way
// leaves the earlier content intact, and a pass may read its previous state from the very file
// it replaces. A symbolic link is followed to its target, which is replaced; the link stays a
// link. A name that is not a regular file (a device, a pipe, a descriptor such as /dev/stdout:
// anything in /dev, /dev/fd or /proc, or any FIFO or device; on Windows also a device name such
// as NUL or CON) is written in place, from its start, and never replaced.
//
// Every failure (the file cannot be opened, created, written or renamed) ends the tool through
// recordio::io_fail, after the new file beside the old one has been removed; the old content
// stays as it was.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace runmean {

class output_file {
public:
    output_file() = default;
    ~output_file();
    output_file(const output_file&) = delete;
    output_file& operator=(const output_file&) = delete;

    // Prepares the output named `name` for writing. A regular file that exists must be open for
    // writing; it is not changed until commit().
    void open(std::string_view name);

    // Writes one line and its line end.
    void write_line(std::string_view line);

    // Ends the writing: flushes and closes, then puts the new file in place of the old one.
    void commit();

    // Whether the output goes straight to its final place (not through a file beside it).
    bool in_place() const { return temp_.empty(); }

private:
    [[noreturn]] void fail(const std::string& what);
    void abandon();

    std::FILE* fp_ = nullptr;
    std::string name_;             // as the user gave it, for reports
    std::filesystem::path final_;  // the file that the new one replaces
    std::filesystem::path temp_;   // the new file beside it; empty when written in place
};

// Creates the file `name` empty when nothing exists under that name; an existing file (of any
// kind) is left alone. The previous-state file of a first pass is opened this way. A name that
// cannot be created ends the tool: "cannot open 'name': reason".
void create_if_missing(std::string_view name);

}  // namespace runmean
