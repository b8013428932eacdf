// Line sinks: standard output, files opened by name with no status, and files replaced only when
// complete.
#include "recordio/recordio.h"

#include "recordio/replace.h"

#include <cerrno>
#include <utility>

namespace recordio {

namespace {
constexpr std::size_t file_buffer = std::size_t{1} << 16;  // bytes buffered per file
}  // namespace

sink::sink() = default;

sink::~sink() {
    if (fp_ == nullptr || !owns_) return;
    if (replace_ != nullptr) {
        // Never closed: the old file stays as it was.
        detail::abandon_placement(*replace_);
        fp_ = nullptr;
        return;
    }
    std::fclose(fp_);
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
        if (fp == nullptr) io_fail(file_failure("open", path, errno));
        written_ = true;  // created empty
    } else {
        written_ = false;
    }
    fp_ = fp;
    owns_ = true;
    name_ = quoted_name(path);
    path_ = path;
}

void sink::open_replace(std::string_view name) {
    close();
    path_ = std::string(name);
    name_ = quoted_name(path_);
    replace_ = std::make_unique<detail::placement>(detail::open_placement(path_));
    fp_ = replace_->fp;
    owns_ = true;
    written_ = true;  // a new file, or a device written from its start
    std::setvbuf(fp_, nullptr, _IOFBF, file_buffer);
}

void sink::open_text() {
    close();
    text_ = true;
    mem_.clear();
    name_ = "the text in memory";
    path_.clear();
}

std::string sink::take_text() {
    text_ = false;
    return std::move(mem_);
}

bool sink::in_place() const { return replace_ == nullptr || replace_->temp.empty(); }

[[noreturn]] void sink::fail_write(int err) {
    // io_fail removes the new file of a sink that replaces its target.
    io_fail(failure_text("write", name_, err));
}

void sink::close() {
    finish();
    commit();
}

void sink::close_together(std::span<sink* const> sinks) {
    for (sink* s : sinks) s->finish();
    for (sink* s : sinks) s->commit();
}

void sink::finish() {
    text_ = false;
    if (fp_ == nullptr || !owns_) return;
    errno = 0;
    const bool failed = std::fflush(fp_) != 0 || std::ferror(fp_);
    const int e = errno;
    const bool close_failed = std::fclose(fp_) != 0;
    const int close_e = errno;
    fp_ = nullptr;
    owns_ = false;
    if (replace_ != nullptr) replace_->fp = nullptr;
    if (failed || close_failed) fail_write(e != 0 ? e : close_e);
}

void sink::commit() {
    if (fp_ != nullptr || replace_ == nullptr) return;
    detail::commit_placement(*replace_, path_);
    replace_.reset();
}

void sink::write_line(std::string_view line) {
    if (text_) {
        mem_.append(line);
        mem_ += '\n';
        return;
    }
    if (fp_ == nullptr) io_fail("write to a closed file");
    if (!written_) {
        // First write: the file is rewritten from its first line.
        errno = 0;
        std::FILE* fp = std::freopen(path_.c_str(), "wb", fp_);
        if (fp == nullptr) {
            fp_ = nullptr;
            fail_write(errno);
        }
        fp_ = fp;
        written_ = true;
    }
    errno = 0;
    if (std::fwrite(line.data(), 1, line.size(), fp_) != line.size() ||
        std::fputc('\n', fp_) == EOF)
        fail_write(errno);
}

void sink::write_lines(std::string_view text) {
    if (text.empty()) return;
    if (text_) {
        mem_.append(text);
        return;
    }
    if (fp_ == nullptr) io_fail("write to a closed file");
    if (!written_) {
        write_line(text.substr(0, text.size() - 1));
        return;
    }
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), fp_) != text.size()) fail_write(errno);
}

void sink::write_fmt(std::string_view fmt, std::initializer_list<value> items) {
    write_line(format_line(fmt, items));
}

void sink::write_list(std::initializer_list<value> items) { write_line(list_line(items)); }

void create_if_missing(std::string_view name) {
    const std::string path(name);
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::status(path, ec))) return;
    errno = 0;
    std::FILE* fp = std::fopen(path.c_str(), "ab");
    if (fp == nullptr) io_fail(file_failure("open", path, errno));
    std::fclose(fp);
}

}  // namespace recordio
