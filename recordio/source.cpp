// Line sources: standard input and existing files, read a buffer at a time.
#include "recordio/recordio.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace recordio {

namespace {

constexpr std::size_t initial_buffer = std::size_t{1} << 16;  // grows for longer lines
// The longest line kept whole. A longer line is not a record of any of the tools' files: it is
// passed over up to its line feed without being held in memory.
constexpr std::size_t max_line = std::size_t{1} << 24;

// Reads what the file has ready, up to n bytes, and returns how many (0 at its end or on an
// error). On a pipe or a terminal this returns as soon as a line has arrived, so that a tool
// answers each line of an interactive caller before the next is sent.
std::size_t read_some(std::FILE* fp, char* p, std::size_t n) {
#ifdef _WIN32
    return std::fread(p, 1, n, fp);
#else
    for (;;) {
        const ssize_t r = ::read(::fileno(fp), p, n);
        if (r >= 0) return static_cast<std::size_t>(r);
        if (errno != EINTR) return 0;
    }
#endif
}

}  // namespace

source::~source() { close(); }

source& source::std_in() {
    static source s;
    if (s.fp_ == nullptr && s.name_.empty()) {
        s.fp_ = stdin;
        s.owns_ = false;
        s.name_ = "standard input";
    }
    return s;
}

bool source::open_old(std::string_view name) {
    close();
    const std::string path(name);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        open_error_ = "cannot open " + quoted_name(path) + ": it is a directory";
        return false;
    }
    errno = 0;
    std::FILE* fp = std::fopen(path.c_str(), "rb");
    if (fp == nullptr) {
        open_error_ = file_failure("open", path, errno != 0 ? errno : ENOENT);
        return false;
    }
    fp_ = fp;
    owns_ = true;
    eof_ = false;
    name_ = quoted_name(path);
    line_no_ = 0;
    pos_ = end_ = 0;
    open_error_.clear();
    return true;
}

void source::open_text(std::string text, std::string shown) {
    close();
    // The whole text stands in the buffer as if read from a file whose end has been reached.
    buf_ = std::move(text);
    text_ = true;
    eof_ = true;
    name_ = std::move(shown);
    line_no_ = 0;
    pos_ = 0;
    end_ = buf_.size();
    open_error_.clear();
}

void source::close() {
    if (fp_ != nullptr && owns_) std::fclose(fp_);
    if (owns_) fp_ = nullptr;
    owns_ = false;
    text_ = false;
    eof_ = false;
    pos_ = end_ = 0;
}

bool source::fill() {
    if (eof_ || fp_ == nullptr) return false;
    if (pos_ > 0) {
        std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
    }
    if (buf_.size() < initial_buffer) buf_.resize(initial_buffer);
    if (end_ == buf_.size()) buf_.resize(buf_.size() * 2);  // a line longer than the buffer
    const std::size_t got_n = read_some(fp_, buf_.data() + end_, buf_.size() - end_);
    end_ += got_n;
    if (got_n == 0) {
        eof_ = true;
        return false;
    }
    return true;
}

line_status source::next_line(std::string_view& line) {
    if (fp_ == nullptr && !text_) return line_status::end;
    std::size_t scanned = pos_;
    for (;;) {
        const char* base = buf_.data();
        const void* nl =
            scanned < end_ ? std::memchr(base + scanned, '\n', end_ - scanned) : nullptr;
        if (nl != nullptr) {
            const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(nl) - base);
            std::size_t len = at - pos_;
            if (len > 0 && base[pos_ + len - 1] == '\r') --len;
            line = std::string_view(base + pos_, len);
            pos_ = at + 1;
            ++line_no_;
            return line_status::ok;
        }
        if (end_ - pos_ >= max_line) {
            skip_overlong();
            line = std::string_view();
            ++line_no_;
            return line_status::overlong;
        }
        const std::size_t seen = end_ - pos_;
        if (!fill()) {
            if (pos_ < end_) {  // a last line without a line feed
                std::size_t len = end_ - pos_;
                if (buf_[pos_ + len - 1] == '\r') --len;
                line = std::string_view(buf_.data() + pos_, len);
                pos_ = end_;
                ++line_no_;
                return line_status::ok;
            }
            return line_status::end;
        }
        scanned = pos_ + seen;
    }
}

void source::skip_overlong() {
    // Drops the held part of the line and reads on to its line feed, a buffer at a time.
    pos_ = end_ = 0;
    for (;;) {
        if (!fill()) return;
        const void* nl = std::memchr(buf_.data(), '\n', end_);
        if (nl != nullptr) {
            pos_ = static_cast<std::size_t>(static_cast<const char*>(nl) - buf_.data()) + 1;
            return;
        }
        pos_ = end_ = 0;
    }
}

void open_old_or_fail(source& in, std::string_view name) {
    if (!in.open_old(name)) io_fail(in.open_error());
}

}  // namespace recordio
