// recordio/replace.h: where a file that is replaced only when complete is written. Internal to
// the record layer; the tools use sink::open_replace.
//
// A regular file (or a name under which nothing exists yet) is written as a new file beside its
// final place and renamed over it at the end, so that a run that fails or is killed half-way
// leaves the earlier content intact, and a tool may read from the very file it replaces. A
// symbolic link is followed to its target, which is replaced; the link stays a link. A name that
// is not a regular file (a device, a FIFO, a descriptor such as /dev/stdout: anything in /dev,
// /dev/fd or /proc; on Windows also a device name such as NUL or CON) is written in place.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace recordio::detail {

struct placement {
    std::FILE* fp = nullptr;
    std::filesystem::path final_path;  // the file that the new one replaces
    std::filesystem::path temp;        // the new file beside it; empty when written in place
};

// Opens the output named `name` as described above. A regular file that exists must be one the
// caller may write; it is not changed until commit_placement. Any failure ends the tool through
// io_fail ("cannot open 'name': reason"). The new file is removed again by io_fail and by the
// normal stop unless it was committed or abandoned first.
placement open_placement(const std::string& name);

// Puts a closed new file in place of the old one; io_fail on failure (the new file removed).
void commit_placement(placement& p, const std::string& name);

// Removes the new file of a placement that is not to be committed.
void abandon_placement(placement& p);

// Removes every new file not yet committed or abandoned: the last act of io_fail and of the
// normal stop, so that no half-written file is left beside its target.
void remove_unfinished_files();

}  // namespace recordio::detail
