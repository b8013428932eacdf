// Free-form reads of lists, whole-line reads and the parsing of single tokens.
#include "recordio/recordio.h"

#include "recordio/number.h"

#include <algorithm>
#include <string>
#include <type_traits>

namespace recordio {

namespace {

std::string where(const source& in) {
    return "line " + std::to_string(in.line_no()) + " of " + in.name();
}

std::string end_of_input(const source& in) {
    if (in.line_no() == 0) return "end of input: " + in.name() + " is empty";
    return "end of input after " + where(in);
}

std::string overlong(const source& in) {
    return where(in) + " is longer than 16 MiB and cannot be read";
}

// A token as a report quotes it: enough to recognise the value.
std::string shown(std::string_view tok) {
    constexpr std::size_t shown_len = 40;
    std::string s = "'";
    s.append(tok.substr(0, shown_len));
    if (tok.size() > shown_len) s.append("...");
    s.push_back('\'');
    return s;
}

read_result failed(const source& in, read_status outcome, int stored, std::string error) {
    read_result r;
    r.outcome = outcome;
    r.stored = stored;
    r.line = in.line_no();
    r.error = std::move(error);
    return r;
}

// A free-form read in progress over the lines of a source: the values of a list are taken one
// after the other, the read going on into the following lines as long as it needs.
class list_reader {
public:
    explicit list_reader(source& in) : in_(in), tk_(std::string_view(), true) {}

    // The read begins on the next line of the source; false (and r set) when there is none.
    bool begin(read_result& r) { return fetch(r); }
    // The read begins on a line already taken from the source.
    void begin_on(std::string_view line) { tk_ = line_tokens(line, true); }

    // Moves to the next value; false (and r set) when the list cannot go on.
    bool seek(read_result& r) {
        for (;;) {
            switch (tk_.seek()) {
            case line_tokens::kind::value: return true;
            case line_tokens::kind::end:
                if (!fetch(r)) return false;
                break;
            case line_tokens::kind::empty:
                r = failed(in_, read_status::bad, r.stored, "empty value at " + where(in_));
                return false;
            case line_tokens::kind::slash:
                r = failed(in_, read_status::bad, r.stored, "list ended by '/' at " + where(in_));
                return false;
            }
        }
    }

    line_tokens& tokens() { return tk_; }

    // The value at hand does not read as `kind`.
    void unreadable(read_result& r, const char* kind) {
        r = failed(
            in_, read_status::bad, r.stored,
            std::string("unreadable ") + kind + " " + shown(tk_.peek()) + " at " + where(in_));
    }

private:
    // The next line; a comma open at the end of one line stays open into the next.
    bool fetch(read_result& r) {
        std::string_view line;
        switch (in_.next_line(line)) {
        case line_status::ok: tk_ = line_tokens(line, tk_.comma_open()); return true;
        case line_status::end:
            r = failed(in_, read_status::end, r.stored, end_of_input(in_));
            return false;
        case line_status::overlong:
            r = failed(in_, read_status::bad, r.stored, overlong(in_));
            return false;
        }
        return false;
    }

    source& in_;
    line_tokens tk_;
};

bool take(line_tokens& tk, const item& it) {
    switch (it.t) {
    case item::type::i32: return tk.take_int(*static_cast<std::int32_t*>(it.p));
    case item::type::f32: return tk.take_real(*static_cast<float*>(it.p));
    case item::type::f64: return tk.take_real(*static_cast<double*>(it.p));
    }
    return false;
}

const char* kind_name(const item& it) { return it.t == item::type::i32 ? "integer" : "real"; }

read_result read_items(source& in, list_reader& lr, std::span<const item> items) {
    read_result r;
    for (const item& it : items) {
        if (!lr.seek(r)) return r;
        if (!take(lr.tokens(), it)) {
            lr.unreadable(r, kind_name(it));
            return r;
        }
        ++r.stored;
    }
    r.line = in.line_no();
    return r;
}

}  // namespace

read_result read_list(source& in, std::span<const item> items) {
    if (items.empty()) return skip_line(in);
    list_reader lr(in);
    read_result r;
    if (!lr.begin(r)) return r;
    return read_items(in, lr, items);
}

read_result read_list(source& in, std::initializer_list<item> items) {
    return read_list(in, std::span<const item>(items.begin(), items.size()));
}

read_result read_list_on(source& in, line_status status, std::string_view line,
                         std::span<const item> items) {
    switch (status) {
    case line_status::end: return failed(in, read_status::end, 0, end_of_input(in));
    case line_status::overlong: return failed(in, read_status::bad, 0, overlong(in));
    case line_status::ok: break;
    }
    read_result r;
    if (items.empty()) {
        r.line = in.line_no();
        return r;
    }
    list_reader lr(in);
    lr.begin_on(line);
    return read_items(in, lr, items);
}

read_result read_list_on(source& in, line_status status, std::string_view line,
                         std::initializer_list<item> items) {
    return read_list_on(in, status, line, std::span<const item>(items.begin(), items.size()));
}

read_result read_reals(source& in, double* v, int n) {
    if (n <= 0) return skip_line(in);
    list_reader lr(in);
    read_result r;
    if (!lr.begin(r)) return r;
    for (int k = 0; k < n; ++k) {
        if (!lr.seek(r)) return r;
        if (!lr.tokens().take_real(v[k])) {
            lr.unreadable(r, "real");
            return r;
        }
        ++r.stored;
    }
    r.line = in.line_no();
    return r;
}

void read_list_or_fail(source& in, std::initializer_list<item> items, const char* what) {
    const read_result r = read_list(in, items);
    if (r.outcome != read_status::ok) io_fail(std::string("expected ") + what + ": " + r.error);
}

read_result skip_line(source& in) {
    std::string_view line;
    if (in.next_line(line) == line_status::end)
        return failed(in, read_status::end, 0, end_of_input(in));
    read_result r;
    r.line = in.line_no();
    return r;
}

read_result read_field(source& in, std::string& field) {
    std::string_view line;
    switch (in.next_line(line)) {
    case line_status::end: return failed(in, read_status::end, 0, end_of_input(in));
    case line_status::overlong: return failed(in, read_status::bad, 0, overlong(in));
    case line_status::ok: break;
    }
    field.assign(line.substr(0, std::min<std::size_t>(line.size(), field_len)));
    field.resize(field_len, ' ');
    read_result r;
    r.stored = 1;
    r.line = in.line_no();
    return r;
}

void read_field_or_fail(source& in, std::string& field, const char* what) {
    const read_result r = read_field(in, field);
    if (r.outcome != read_status::ok) io_fail(std::string("expected ") + what + ": " + r.error);
}

std::string_view trim_name(std::string_view field) {
    const std::size_t last = field.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : field.substr(0, last + 1);
}

namespace {

// The token read whole as one number of type T; v untouched when it is not one.
template <class T>
bool parse_whole(std::string_view tok, T& v) {
    if (tok.empty()) return false;
    const char* const end = tok.data() + tok.size();
    T x{};
    const char* stop = nullptr;
    if constexpr (std::is_same_v<T, std::int32_t>) {
        stop = detail::scan_int(tok.data(), end, x);
    } else {
        stop = detail::scan_real(tok.data(), end, x);
    }
    if (stop != end) return false;
    v = x;
    return true;
}

}  // namespace

bool parse_int(std::string_view tok, std::int32_t& v) { return parse_whole(tok, v); }
bool parse_real(std::string_view tok, double& v) { return parse_whole(tok, v); }
bool parse_real(std::string_view tok, float& v) { return parse_whole(tok, v); }

}  // namespace recordio
