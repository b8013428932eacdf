// Line sources and the free-form reads built on them.
#include "recordio/recordio.h"
#include "recordio/decimal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace recordio {

namespace {

constexpr std::size_t initial_buffer = std::size_t{1} << 16;  // grows for longer lines
// The longest line kept whole. A longer line is not a record of any of the tools' files: it is
// skipped up to its line feed without being held in memory and delivered as one NUL character,
// which reads as an unreadable value (and as a name that cannot be opened).
constexpr std::size_t max_line = std::size_t{1} << 24;

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_comma(char c) { return c == ',' || c == ';'; }  // the reference reader takes both
bool ends_token(char c) { return is_blank(c) || is_comma(c) || c == '/'; }

std::string where(const source& in) {
    return "line " + std::to_string(in.line_no()) + " of " + in.name();
}

std::string end_of_input(const source& in) {
    if (in.line_no() == 0) return "end of input: " + in.name() + " is empty";
    return "end of input after " + where(in);
}

std::string quoted(std::string_view tok) {
    constexpr std::size_t shown = 40;  // enough to recognise the value
    std::string s = "'";
    s.append(tok.substr(0, shown));
    if (tok.size() > shown) s.append("...");
    s.push_back('\'');
    return s;
}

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

// Walks the values of a free-form list over as many lines as it needs.
class scanner {
public:
    explicit scanner(source& in) : in_(in) {}

    enum class step { value, end, bad };

    // The next value of the list. On `bad` (an empty value or a slash) the source's error is set.
    step next(std::string_view& tok) {
        for (;;) {
            if (!have_line_) {
                if (!in_.next_line(line_)) {
                    in_.set_error(end_of_input(in_));
                    return step::end;
                }
                have_line_ = true;
                pos_ = 0;
            }
            while (pos_ < line_.size() && is_blank(line_[pos_])) ++pos_;
            if (pos_ == line_.size()) {
                have_line_ = false;  // a list goes on into the next line
                continue;
            }
            const char c = line_[pos_];
            if (is_comma(c)) {
                if (comma_open_) {
                    in_.set_error("empty value at " + where(in_));
                    return step::bad;
                }
                comma_open_ = true;
                ++pos_;
                continue;
            }
            if (c == '/') {
                in_.set_error("list ended by '/' at " + where(in_));
                return step::bad;
            }
            const std::size_t start = pos_;
            while (pos_ < line_.size() && !ends_token(line_[pos_])) ++pos_;
            tok = line_.substr(start, pos_ - start);
            comma_open_ = false;
            return step::value;
        }
    }

    // Starts the list on the next unread line.
    bool begin() {
        if (!in_.next_line(line_)) {
            in_.set_error(end_of_input(in_));
            return false;
        }
        have_line_ = true;
        pos_ = 0;
        return true;
    }

    void unreadable(const char* kind, std::string_view tok) {
        if (in_.line_overlong()) {
            in_.set_error(where(in_) + " is longer than 16 MiB and cannot be read");
            return;
        }
        in_.set_error(std::string("unreadable ") + kind + " " + quoted(tok) + " at " + where(in_));
    }

private:
    source& in_;
    std::string_view line_;
    std::size_t pos_ = 0;
    bool have_line_ = false;
    bool comma_open_ = true;  // a comma before the first value is an empty value
};

}  // namespace

// ---------------------------------------------------------------------------------------------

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
        error_ = "cannot open " + quoted_name(path) + ": it is a directory";
        return false;
    }
    errno = 0;
    std::FILE* fp = std::fopen(path.c_str(), "rb");
    if (fp == nullptr) {
        error_ = file_failure("open", path, errno != 0 ? errno : ENOENT);
        return false;
    }
    fp_ = fp;
    owns_ = true;
    eof_ = false;
    name_ = quoted_name(path);
    line_no_ = 0;
    pos_ = end_ = 0;
    error_.clear();
    return true;
}

void source::close() {
    if (fp_ != nullptr && owns_) std::fclose(fp_);
    if (owns_) fp_ = nullptr;
    owns_ = false;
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

void source::unread_line() {
    if (line_no_ == 0) return;
    --line_no_;
    if (line_overlong_)
        replay_overlong_ = true;
    else
        pos_ = line_start_;
}

bool source::next_line(std::string_view& line) {
    if (fp_ == nullptr) return false;
    line_overlong_ = false;
    if (replay_overlong_) {
        replay_overlong_ = false;
        line_overlong_ = true;
        line = std::string_view("\0", 1);
        ++line_no_;
        return true;
    }
    line_start_ = pos_;
    std::size_t scanned = pos_;
    for (;;) {
        const char* base = buf_.data();
        const void* nl = scanned < end_ ? std::memchr(base + scanned, '\n', end_ - scanned) : nullptr;
        if (nl != nullptr) {
            const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(nl) - base);
            std::size_t len = at - pos_;
            if (len > 0 && base[pos_ + len - 1] == '\r') --len;
            line = std::string_view(base + pos_, len);
            line_start_ = pos_;
            pos_ = at + 1;
            ++line_no_;
            return true;
        }
        if (end_ - pos_ >= max_line) {
            skip_overlong();
            line_overlong_ = true;
            line = std::string_view("\0", 1);
            ++line_no_;
            return true;
        }
        const std::size_t seen = end_ - pos_;
        if (!fill()) {
            if (pos_ < end_) {  // a last line without a line feed
                std::size_t len = end_ - pos_;
                if (buf_[pos_ + len - 1] == '\r') --len;
                line = std::string_view(buf_.data() + pos_, len);
                line_start_ = pos_;
                pos_ = end_;
                ++line_no_;
                return true;
            }
            return false;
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

// ---------------------------------------------------------------------------------------------

got read_list(source& in, std::span<const item> items) {
    in.set_last_count(0);
    if (items.empty()) return skip_line(in);
    scanner sc(in);
    if (!sc.begin()) return got::end;
    int stored = 0;
    for (const item& it : items) {
        in.set_last_count(stored++);
        std::string_view tok;
        const auto st = sc.next(tok);
        if (st == scanner::step::end) return got::end;
        if (st == scanner::step::bad) return got::bad;
        switch (it.t) {
        case item::type::i32:
            if (!parse_int(tok, *static_cast<std::int32_t*>(it.p))) {
                sc.unreadable("integer", tok);
                return got::bad;
            }
            break;
        case item::type::f32:
            if (!parse_real(tok, *static_cast<float*>(it.p))) {
                sc.unreadable("real", tok);
                return got::bad;
            }
            break;
        case item::type::f64:
            if (!parse_real(tok, *static_cast<double*>(it.p))) {
                sc.unreadable("real", tok);
                return got::bad;
            }
            break;
        }
    }
    in.set_last_count(stored);
    return got::ok;
}

got read_list(source& in, std::initializer_list<item> items) {
    return read_list(in, std::span<const item>(items.begin(), items.size()));
}

got read_reals(source& in, double* v, int n) {
    in.set_last_count(0);
    if (n <= 0) return skip_line(in);
    scanner sc(in);
    if (!sc.begin()) return got::end;
    for (int k = 0; k < n; ++k) {
        in.set_last_count(k);
        std::string_view tok;
        const auto st = sc.next(tok);
        if (st == scanner::step::end) return got::end;
        if (st == scanner::step::bad) return got::bad;
        if (!parse_real(tok, v[k])) {
            sc.unreadable("real", tok);
            return got::bad;
        }
    }
    in.set_last_count(n);
    return got::ok;
}

int scan_reals(std::string_view line, double* v, int max, bool& bad) {
    bad = false;
    int n = 0;
    std::size_t pos = 0;
    bool comma_open = true;
    while (n < max) {
        while (pos < line.size() && is_blank(line[pos])) ++pos;
        if (pos == line.size()) break;
        const char c = line[pos];
        if (is_comma(c)) {
            if (comma_open) {
                bad = true;
                break;
            }
            comma_open = true;
            ++pos;
            continue;
        }
        if (c == '/') {
            bad = true;
            break;
        }
        // The common plain decimal is converted as it is scanned; anything else is cut out as a
        // token and parsed in full.
        const char* const first = line.data() + pos;
        const char* const last = line.data() + line.size();
        double x = 0.0;
        const char* stop = fast_decimal(first, last, x);
        if (stop != nullptr && (stop == last || ends_token(*stop))) {
            v[n] = x;
            pos = static_cast<std::size_t>(stop - line.data());
        } else {
            const std::size_t start = pos;
            while (pos < line.size() && !ends_token(line[pos])) ++pos;
            if (!parse_real(line.substr(start, pos - start), v[n])) {
                bad = true;
                break;
            }
        }
        comma_open = false;
        ++n;
    }
    return n;
}

void read_list_or_fail(source& in, std::initializer_list<item> items, const char* what) {
    if (read_list(in, items) != got::ok) io_fail(std::string("expected ") + what + ": " + in.last_error());
}

got skip_line(source& in) {
    std::string_view line;
    if (!in.next_line(line)) {
        in.set_error(end_of_input(in));
        return got::end;
    }
    return got::ok;
}

got read_field(source& in, std::string& field) {
    std::string_view line;
    if (!in.next_line(line)) {
        in.set_error(end_of_input(in));
        return got::end;
    }
    field.assign(line.substr(0, std::min<std::size_t>(line.size(), field_len)));
    field.resize(field_len, ' ');
    return got::ok;
}

void read_field_or_fail(source& in, std::string& field, const char* what) {
    if (read_field(in, field) != got::ok) io_fail(std::string("expected ") + what + ": " + in.last_error());
}

std::string_view trim_name(std::string_view field) {
    const std::size_t last = field.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : field.substr(0, last + 1);
}

}  // namespace recordio
