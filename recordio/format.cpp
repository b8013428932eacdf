// recordio/format.cpp: the format interpreter over the edit fields, and free-form lines.
//
// A format is "(" field { "," field } ")", a field [count] E w.d, F w.d, I w or A, letters in
// either case, blanks ignored. It is parsed afresh at each call: formats are short, and the
// parse costs little next to the conversions.
#include "recordio/recordio.h"

#include <charconv>
#include <cmath>
#include <string>

namespace recordio {
namespace {

constexpr int line_reserve = 160;  // room for a usual output line before the string grows

// One edit field of a format, with its repeat count.
struct field {
    char kind = 0;  // 'E', 'F', 'I' or 'A'
    int count = 1;
    int w = 0;
    int d = 0;
};

// Reads the fields of a format one by one.
class format_parser {
public:
    explicit format_parser(std::string_view fmt) : fmt_(fmt) {
        skip_blanks();
        if (!eat('(')) bad("does not begin with '('");
        skip_blanks();
        if (eat(')')) bad("has no edit field");
    }

    // The next field, or false at the closing parenthesis.
    bool next(field& f) {
        if (done_) return false;
        f = field{};
        f.count = number_or(1);
        if (f.count < 1) bad("has a repeat count of 0");
        skip_blanks();
        if (pos_ == fmt_.size()) bad("ends inside an edit field");
        switch (fmt_[pos_++]) {
        case 'E':
        case 'e': f.kind = 'E'; break;
        case 'F':
        case 'f': f.kind = 'F'; break;
        case 'I':
        case 'i': f.kind = 'I'; break;
        case 'A':
        case 'a': f.kind = 'A'; break;
        default: bad("has an edit field other than E, F, I or A");
        }
        if (f.kind != 'A') {
            f.w = number_or(0);
            if (f.w < 1) bad("has an edit field without a width");
            if (f.kind != 'I') {
                skip_blanks();
                if (!eat('.')) bad("has an E or F edit field without '.d'");
                f.d = number_or(-1);
                if (f.d < 0) bad("has an E or F edit field without '.d'");
            }
        }
        skip_blanks();
        if (eat(')')) {
            done_ = true;
            skip_blanks();
            if (pos_ != fmt_.size()) bad("goes on after its closing ')'");
        } else if (!eat(',')) {
            bad("has no ',' between edit fields");
        }
        return true;
    }

private:
    void skip_blanks() {
        while (pos_ < fmt_.size() && fmt_[pos_] == ' ') ++pos_;
    }
    bool eat(char c) {
        if (pos_ < fmt_.size() && fmt_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    int number_or(int none) {
        skip_blanks();
        int v = 0;
        const auto r = std::from_chars(fmt_.data() + pos_, fmt_.data() + fmt_.size(), v);
        if (r.ptr == fmt_.data() + pos_) return none;
        if (r.ec != std::errc()) bad("has a number too large");
        pos_ = static_cast<std::size_t>(r.ptr - fmt_.data());
        return v;
    }
    [[noreturn]] void bad(const char* why) const {
        io_fail("format '" + std::string(fmt_) + "' " + why);
    }

    std::string_view fmt_;
    std::size_t pos_ = 0;
    bool done_ = false;
};

const char* type_name(value::type t) {
    switch (t) {
    case value::type::integer: return "an integer";
    case value::type::real: return "a real";
    case value::type::text: return "a text";
    }
    return "?";
}

[[noreturn]] void misfit(std::string_view fmt, std::size_t n, const value& v, const field& f) {
    std::string name(1, f.kind);
    if (f.kind != 'A') name += std::to_string(f.w);
    if (f.kind == 'E' || f.kind == 'F') name += "." + std::to_string(f.d);
    io_fail("format '" + std::string(fmt) + "': item " + std::to_string(n + 1) + " is " +
            type_name(v.t) + ", which edit field " + name + " cannot write");
}

}  // namespace

std::string format_line(std::string_view fmt, std::span<const value> items) {
    std::string out;
    out.reserve(line_reserve);
    format_parser p(fmt);
    std::size_t n = 0;
    field f;
    while (p.next(f)) {
        for (int k = 0; k < f.count; ++k) {
            if (n == items.size()) return out;  // the line ends at the first field without an item
            const value& v = items[n];
            switch (f.kind) {
            case 'E':
                if (v.t != value::type::real) misfit(fmt, n, v, f);
                put_e(out, v.r, f.w, f.d);
                break;
            case 'F':
                if (v.t != value::type::real) misfit(fmt, n, v, f);
                put_f(out, v.r, f.w, f.d);
                break;
            case 'I':
                if (v.t != value::type::integer) misfit(fmt, n, v, f);
                put_i(out, v.i, f.w);
                break;
            default:
                if (v.t != value::type::text) misfit(fmt, n, v, f);
                out.append(v.s);
                break;
            }
            ++n;
        }
    }
    return out;
}

std::string format_line(std::string_view fmt, std::initializer_list<value> items) {
    return format_line(fmt, std::span<const value>(items.begin(), items.size()));
}

std::string format_field(std::string_view fmt, std::initializer_list<value> items) {
    std::string s = format_line(fmt, items);
    s.resize(field_len, ' ');
    return s;
}

std::string list_line(std::initializer_list<value> items) {
    std::string out;
    out.reserve(line_reserve);
    char b[32];  // the longest shortest form of a double, "-2.2250738585072014e-308", is 24
    out += ' ';
    for (const value& v : items) {
        if (&v != items.begin()) out += ' ';
        switch (v.t) {
        case value::type::integer: {
            const auto r = std::to_chars(b, b + sizeof b, v.i);
            out.append(b, r.ptr);
            break;
        }
        case value::type::real: {
            // NaN and the infinities spelt as the edit fields and the reader spell them.
            if (std::isnan(v.r)) {
                out += "NaN";
            } else if (std::isinf(v.r)) {
                out += v.r < 0 ? "-Infinity" : "Infinity";
            } else {
                const auto r = std::to_chars(b, b + sizeof b, v.r);
                out.append(b, r.ptr);
            }
            break;
        }
        case value::type::text: out.append(v.s); break;
        }
    }
    return out;
}

std::string real_text(double x) { return list_line({x}).substr(1); }

}  // namespace recordio
