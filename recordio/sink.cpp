// Line sinks: standard output and files opened by name with no status.
#include "recordio/recordio.h"

#include <cerrno>
#include <cstring>

namespace recordio {

namespace {

std::string reason(int e) { return e != 0 ? std::strerror(e) : "write error"; }

}  // namespace

sink::~sink() {
    if (fp_ != nullptr && owns_) std::fclose(fp_);
}

sink& sink::std_out() {
    static sink s;
    if (s.fp_ == nullptr) {
        s.fp_ = stdout;
        s.owns_ = false;
        s.written_ = true;  // nothing to empty
        s.name_ = "standard output";
    }
    return s;
}

void sink::open_unknown(std::string_view name) {
    close();
    const std::string path(name);
    // A file that exists is opened without emptying it: it is emptied at the first write only,
    // so a file never written to keeps its content.
    errno = 0;
    std::FILE* fp = std::fopen(path.c_str(), "r+b");
    if (fp == nullptr) {
        errno = 0;
        fp = std::fopen(path.c_str(), "wb");
        if (fp == nullptr) io_fail("cannot open '" + path + "': " + reason(errno));
        written_ = true;  // created empty
    } else {
        written_ = false;
    }
    fp_ = fp;
    owns_ = true;
    name_ = "'" + path + "'";
    path_ = path;
}

void sink::close() {
    if (fp_ == nullptr || !owns_) return;
    errno = 0;
    const bool failed = std::fflush(fp_) != 0 || std::ferror(fp_);
    const int e = errno;
    const bool close_failed = std::fclose(fp_) != 0;
    fp_ = nullptr;
    owns_ = false;
    if (failed || close_failed) io_fail("cannot write " + name_ + ": " + reason(e != 0 ? e : errno));
}

void sink::write_line(std::string_view line) {
    if (fp_ == nullptr) io_fail("write to a closed file");
    if (!written_) {
        // First write: the file is rewritten from its first line.
        errno = 0;
        std::FILE* fp = std::freopen(path_.c_str(), "wb", fp_);
        if (fp == nullptr) {
            fp_ = nullptr;
            io_fail("cannot write " + name_ + ": " + reason(errno));
        }
        fp_ = fp;
        written_ = true;
    }
    errno = 0;
    if (std::fwrite(line.data(), 1, line.size(), fp_) != line.size() || std::fputc('\n', fp_) == EOF)
        io_fail("cannot write " + name_ + ": " + reason(errno));
}

void sink::write_fmt(std::string_view fmt, std::initializer_list<value> items) {
    write_line(format_line(fmt, items));
}

void sink::write_list(std::initializer_list<value> items) { write_line(list_line(items)); }

}  // namespace recordio
