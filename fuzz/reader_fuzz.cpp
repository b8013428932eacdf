// Fuzz target: the free-form reader over arbitrary bytes.
//
// The input is a short program of reads and the bytes of a file. The program's steps, taken in
// turn until the file ends, are free-form reads of mixed 32-bit integers and 32- and 64-bit reals,
// reads of n reals, whole-line reads, skipped lines, a line given back and read again, and a
// line scanned with scan_reals. Every token of a scanned line is also parsed on its own as an
// integer and as both kinds of real, and each result is compared with a reference built on the C
// library (strtol, strtod, strtof) from the grammar that parse.cpp documents.
#include "fuzz/fuzz_support.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using recordio::got;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool ends_token(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '/'; }

// The integer a token reads as: an optional sign and decimal digits within 32 bits.
bool ref_int(std::string_view tok, std::int32_t& v) {
    std::size_t i = 0;
    if (i < tok.size() && (tok[i] == '+' || tok[i] == '-')) ++i;
    if (i == tok.size()) return false;
    for (std::size_t k = i; k < tok.size(); ++k)
        if (!is_digit(tok[k])) return false;
    const std::string s(tok);
    errno = 0;
    const long long x = std::strtoll(s.c_str(), nullptr, 10);
    if (errno == ERANGE || x < INT32_MIN || x > INT32_MAX) return false;
    v = static_cast<std::int32_t>(x);
    return true;
}

// The token in the C library's form when it is a real: a sign, digits with a point, an exponent
// letter e/d/q or a sign alone, digits; or inf, infinity, nan, nan(chars) in any case.
bool ref_c_form(std::string_view tok, std::string& out) {
    out.clear();
    std::size_t i = 0;
    const std::size_t n = tok.size();
    if (i < n && (tok[i] == '+' || tok[i] == '-')) out.push_back(tok[i++]);
    std::string word;
    for (std::size_t k = i; k < n; ++k)
        word.push_back(static_cast<char>(tok[k] >= 'A' && tok[k] <= 'Z' ? tok[k] - 'A' + 'a' : tok[k]));
    if (word == "inf" || word == "infinity" || word == "nan") {
        out += word;
        return true;
    }
    if (word.starts_with("nan(") && word.ends_with(")")) {
        for (std::size_t k = 4; k + 1 < word.size(); ++k) {
            const char c = word[k];
            if (!(is_digit(c) || (c >= 'a' && c <= 'z') || c == '_')) return false;
        }
        out += word;
        return true;
    }
    std::size_t digits = 0;
    while (i < n && is_digit(tok[i])) out.push_back(tok[i++]), ++digits;
    if (i < n && tok[i] == '.') {
        out.push_back(tok[i++]);
        while (i < n && is_digit(tok[i])) out.push_back(tok[i++]), ++digits;
    }
    if (digits == 0) return false;
    if (i == n) return true;
    const char c = tok[i];
    if (std::string_view("eEdDqQ").find(c) != std::string_view::npos) {
        ++i;
        out.push_back('e');
        if (i < n && (tok[i] == '+' || tok[i] == '-')) out.push_back(tok[i++]);
    } else if (c == '+' || c == '-') {
        out.push_back('e');
        out.push_back(tok[i++]);
    } else {
        return false;
    }
    std::size_t exp_digits = 0;
    while (i < n && is_digit(tok[i])) out.push_back(tok[i++]), ++exp_digits;
    return exp_digits > 0 && i == n;
}

template <class T>
bool same(T a, T b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

void check_token(std::string_view tok) {
    std::int32_t iv = 0, iref = 0;
    const bool iok = recordio::parse_int(tok, iv);
    const bool iref_ok = ref_int(tok, iref);
    FUZZ_CHECK(iok == iref_ok && (!iok || iv == iref), "parse_int of '" + std::string(tok) + "'");

    std::string c;
    const bool real = ref_c_form(tok, c);
    double d = 0.0;
    float f = 0.0f;
    const bool dok = recordio::parse_real(tok, d);
    const bool fok = recordio::parse_real(tok, f);
    FUZZ_CHECK(dok == real, "parse_real(double) accepts '" + std::string(tok) + "'");
    FUZZ_CHECK(fok == real, "parse_real(float) accepts '" + std::string(tok) + "'");
    if (!real) return;
    FUZZ_CHECK(same(d, std::strtod(c.c_str(), nullptr)), "parse_real(double) of '" + std::string(tok) + "'");
    FUZZ_CHECK(same(f, std::strtof(c.c_str(), nullptr)), "parse_real(float) of '" + std::string(tok) + "'");
}

// Scans one line with scan_reals and checks every token of it on its own.
void scan_line(std::string_view line, int max) {
    std::vector<double> v(static_cast<std::size_t>(max) + 1, -1.0);
    bool bad = false;
    const int n = recordio::scan_reals(line, v.data(), max, bad);
    FUZZ_CHECK(n >= 0 && n <= max, "scan_reals count");
    FUZZ_CHECK(v[static_cast<std::size_t>(max)] == -1.0, "scan_reals wrote beyond max");
    std::size_t pos = 0;
    int k = 0;
    while (pos < line.size()) {
        while (pos < line.size() && ends_token(line[pos])) ++pos;
        const std::size_t start = pos;
        while (pos < line.size() && !ends_token(line[pos])) ++pos;
        if (pos == start) continue;
        const std::string_view tok = line.substr(start, pos - start);
        check_token(tok);
        // The values that scan_reals stored are those of the first tokens (when none of the
        // separators before them made the line bad, which leaves the count short).
        double ref = 0.0;
        if (k < n && recordio::parse_real(tok, ref))
            FUZZ_CHECK(same(v[static_cast<std::size_t>(k)], ref), "scan_reals value");
        ++k;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider fdp(data, size);
    const std::vector<std::uint8_t> program = fdp.ConsumeBytes<std::uint8_t>(fdp.ConsumeIntegralInRange<std::size_t>(1, 8));
    const std::string bytes = fdp.ConsumeRemainingBytesAsString();
    if (program.empty()) return 0;
    const std::string path = fuzz::put_file("input.txt", bytes);

    // The lines as the source must deliver them: split at line feeds, a carriage return before
    // the line feed dropped, a last line without a line feed kept.
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t nl = bytes.find('\n', at);
        const std::size_t end = nl == std::string::npos ? bytes.size() : nl;
        std::string l = bytes.substr(at, end - at);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(std::move(l));
        at = end + 1;
    }

    recordio::source in;
    if (!in.open_old(path)) fuzz::broken("cannot open the scratch file: " + in.open_error());
    std::int32_t i32[4] = {};
    float f32[4] = {};
    double f64[8] = {};
    std::string field;
    std::string_view line;
    constexpr int max_steps = 4096;  // every step takes at least one line until the end
    try {
        for (int step = 0; step < max_steps; ++step) {
            const std::uint8_t op = program[static_cast<std::size_t>(step) % program.size()];
            const long before = in.line_no();
            got g = got::ok;
            switch (op % 6) {
            case 0: {  // a free-form list of up to 4 items of mixed types
                std::vector<recordio::item> items;
                const int count = (op >> 3) % 5;
                for (int k = 0; k < count; ++k) {
                    switch ((op >> (k + 3)) % 3) {
                    case 0: items.emplace_back(i32[k]); break;
                    case 1: items.emplace_back(f32[k]); break;
                    default: items.emplace_back(f64[k]); break;
                    }
                }
                g = recordio::read_list(in, std::span<const recordio::item>(items));
                const int want = static_cast<int>(items.size());
                if (g == got::ok)
                    FUZZ_CHECK(in.last_count() == want, "last_count after a complete list");
                else if (want > 0)
                    FUZZ_CHECK(in.last_count() < want, "last_count after a short list");
                break;
            }
            case 1:
                g = recordio::read_reals(in, f64, (op >> 3) % 8);
                break;
            case 2:
                g = recordio::read_field(in, field);
                if (g == got::ok) FUZZ_CHECK(field.size() == recordio::field_len, "field length");
                break;
            case 3:
                g = recordio::skip_line(in);
                break;
            case 4: {  // a line given back is delivered again, the same
                if (!in.next_line(line)) {
                    g = got::end;
                    break;
                }
                const std::string first(line);
                const long no = in.line_no();
                in.unread_line();
                FUZZ_CHECK(in.line_no() == no - 1, "line number after unread_line");
                FUZZ_CHECK(in.next_line(line), "the line given back is gone");
                FUZZ_CHECK(line == first && in.line_no() == no, "the line given back differs");
                FUZZ_CHECK(static_cast<std::size_t>(no) <= lines.size() &&
                               first == lines[static_cast<std::size_t>(no - 1)],
                           "line content");
                break;
            }
            default:
                if (!in.next_line(line)) {
                    g = got::end;
                    break;
                }
                FUZZ_CHECK(in.line_no() == before + 1, "line number after next_line");
                FUZZ_CHECK(static_cast<std::size_t>(before) < lines.size() &&
                               line == lines[static_cast<std::size_t>(before)],
                           "line content");
                scan_line(line, 1 + (op >> 3) % 8);
                break;
            }
            FUZZ_CHECK(in.line_no() >= before, "line number went back");
            if (g == got::end) {
                if (op % 6 < 4) FUZZ_CHECK(!in.last_error().empty(), "end of input without a report");
                break;
            }
            FUZZ_CHECK(in.line_no() > before, "a step took no line");
        }
    } catch (const fuzz::stopped&) {
        fuzz::broken("the reader ended the tool");
    }
    return 0;
}
