// Fuzz target: the free-form reader over arbitrary bytes, against a reference reader written
// separately from the free-form rules as the README states them.
//
// The input is a short program of reads and the bytes of a file. The program's steps, taken in
// turn until the file ends, are free-form reads of mixed 32-bit integers and 32- and 64-bit
// reals, reads of n reals, whole-line reads, skipped lines, lines scanned at once (scan_line,
// scan_reals), and reads of n reals assembled from scanned lines (continue_list), the way a tool
// that keeps parsed lines reads. After every step the outcome, the values and the line reached
// must be those of the reference. Every token met is also parsed on its own as an integer and as
// both kinds of real.
//
// The reference: lines split at line feeds (one carriage return before the line feed dropped);
// values separated by blanks, tabs and carriage returns, by one comma or semicolon, and by line
// ends; a comma before the first value of a read, or right after another comma, is an empty value;
// a slash ends the list; both fail the read. Numbers by regular expressions, converted by the C
// library (strtoll, strtod, strtof).
#include "fuzz/fuzz_support.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <regex>
#include <vector>

namespace {

using recordio::read_status;

// ---------------------------------------------------------------------------------------------
// The reference
// ---------------------------------------------------------------------------------------------

bool ref_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool ref_comma(char c) { return c == ',' || c == ';'; }
bool ref_ends(char c) { return ref_blank(c) || ref_comma(c) || c == '/'; }

bool ref_int(const std::string& tok, std::int32_t& v) {
    static const std::regex integer("[+-]?[0-9]+");
    if (!std::regex_match(tok, integer)) return false;
    errno = 0;
    const long long x = std::strtoll(tok.c_str(), nullptr, 10);
    if (errno == ERANGE || x < INT32_MIN || x > INT32_MAX) return false;
    v = static_cast<std::int32_t>(x);
    return true;
}

// The token in the form strtod takes, when it is a real.
bool ref_real_form(const std::string& tok, std::string& c) {
    static const std::regex word("[+-]?(inf|infinity|nan|nan\\([a-z0-9_]*\\))", std::regex::icase);
    static const std::regex number(
        "([+-]?)([0-9]+\\.?[0-9]*|\\.[0-9]+)(([eEdDqQ]([+-]?)|([+-]))([0-9]+))?");
    if (std::regex_match(tok, word)) {
        c = tok[0] == '+' ? tok.substr(1) : tok;
        return true;
    }
    std::smatch m;
    if (!std::regex_match(tok, m, number)) return false;
    c = m[1].str() + m[2].str();
    if (m[3].matched) c += "e" + m[5].str() + m[6].str() + m[7].str();
    return true;
}

template <class T>
bool ref_real(const std::string& tok, T& v) {
    std::string c;
    if (!ref_real_form(tok, c)) return false;
    if constexpr (sizeof(T) == sizeof(float)) {
        v = std::strtof(c.c_str(), nullptr);
    } else {
        v = std::strtod(c.c_str(), nullptr);
    }
    return true;
}

// One token of a line: a value (its text), a comma or a slash.
struct ref_token {
    char kind;  // 'v', ',', '/'
    std::string text;
};

std::vector<ref_token> ref_tokens(const std::string& line) {
    std::vector<ref_token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (ref_blank(c)) {
            ++i;
        } else if (ref_comma(c)) {
            out.push_back({',', {}});
            ++i;
        } else if (c == '/') {
            out.push_back({'/', {}});
            ++i;
        } else {
            std::size_t j = i;
            while (j < line.size() && !ref_ends(line[j])) ++j;
            out.push_back({'v', line.substr(i, j - i)});
            i = j;
        }
    }
    return out;
}

// A value as the reference reads it into an item of kind 'i', 'f' or 'd' (held as a double).
bool ref_value(const std::string& tok, char kind, double& v) {
    if (kind == 'i') {
        std::int32_t x = 0;
        if (!ref_int(tok, x)) return false;
        v = x;
    } else if (kind == 'f') {
        float x = 0;
        if (!ref_real(tok, x)) return false;
        v = static_cast<double>(x);
    } else {
        if (!ref_real(tok, v)) return false;
    }
    return true;
}

struct ref_reader {
    std::vector<std::string> lines;
    std::size_t next = 0;  // the next line to read (lines before it are taken)

    // A free-form read of items of the given kinds.
    read_status read(const std::string& kinds, std::vector<double>& v, int& stored) {
        stored = 0;
        if (kinds.empty()) return line() ? read_status::ok : read_status::end;
        bool open = true;
        for (;;) {
            if (next >= lines.size()) return read_status::end;
            for (const ref_token& t : ref_tokens(lines[next++])) {
                if (t.kind == '/') return read_status::bad;
                if (t.kind == ',') {
                    if (open) return read_status::bad;
                    open = true;
                    continue;
                }
                if (!ref_value(t.text, kinds[static_cast<std::size_t>(stored)],
                               v[static_cast<std::size_t>(stored)]))
                    return read_status::bad;
                open = false;
                if (++stored == static_cast<int>(kinds.size())) return read_status::ok;
            }
        }
    }

    bool line() {
        if (next >= lines.size()) return false;
        ++next;
        return true;
    }
};

// The reference scan of one line as scan_line does it: as if a value had come before the line.
recordio::line_values ref_scan(const std::string& line, int max, std::vector<double>& v) {
    recordio::line_values lv;
    const std::vector<ref_token> toks = ref_tokens(line);
    lv.blank = toks.empty();
    lv.lead_comma = !toks.empty() && toks[0].kind == ',';
    bool open = false;
    for (const ref_token& t : toks) {
        if (lv.n == max) break;
        if (t.kind == '/') {
            lv.stopped = true;
            break;
        }
        if (t.kind == ',') {
            if (open) {
                lv.stopped = true;
                break;
            }
            open = true;
            continue;
        }
        if (!ref_value(t.text, 'd', v[static_cast<std::size_t>(lv.n)])) {
            lv.stopped = true;
            break;
        }
        ++lv.n;
        open = false;
    }
    lv.comma_open = open;
    return lv;
}

// ---------------------------------------------------------------------------------------------
// The checks
// ---------------------------------------------------------------------------------------------

bool same(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

void check_token(const std::string& tok) {
    std::int32_t iv = -7, iref = 0;
    const bool iok = recordio::parse_int(tok, iv);
    FUZZ_CHECK(iok == ref_int(tok, iref) && (iok ? iv == iref : iv == -7),
               "parse_int of '" + tok + "'");
    double d = -7.0, dref = 0.0;
    const bool dok = recordio::parse_real(tok, d);
    FUZZ_CHECK(dok == ref_real(tok, dref), "parse_real(double) accepts '" + tok + "'");
    FUZZ_CHECK(dok ? same(d, dref) : d == -7.0, "parse_real(double) of '" + tok + "'");
    float f = -7.0f, fref = 0.0f;
    const bool fok = recordio::parse_real(tok, f);
    FUZZ_CHECK(fok == ref_real(tok, fref), "parse_real(float) accepts '" + tok + "'");
    FUZZ_CHECK(!fok || same(static_cast<double>(f), static_cast<double>(fref)),
               "parse_real(float) of '" + tok + "'");
}

void check_line_tokens(const std::string& line) {
    for (const ref_token& t : ref_tokens(line))
        if (t.kind == 'v') check_token(t.text);
}

const char* name(read_status g) {
    return g == read_status::ok ? "ok" : g == read_status::end ? "end" : "bad";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider fdp(data, size);
    const std::vector<std::uint8_t> program =
        fdp.ConsumeBytes<std::uint8_t>(fdp.ConsumeIntegralInRange<std::size_t>(1, 8));
    const std::string bytes = fdp.ConsumeRemainingBytesAsString();
    if (program.empty()) return 0;
    const std::string path = fuzz::put_file("input.txt", bytes);

    ref_reader ref;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t nl = std::min(bytes.find('\n', at), bytes.size());
        std::string l = bytes.substr(at, nl - at);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        ref.lines.push_back(std::move(l));
        at = nl + 1;
    }

    recordio::source in;
    if (!in.open_old(path)) fuzz::broken("cannot open the scratch file: " + in.open_error());
    std::int32_t i32[4] = {};
    float f32[4] = {};
    double f64[8] = {};
    std::vector<double> want(8), scanned(9);
    std::string field;
    std::string_view line;
    constexpr int max_steps = 4096;  // every step takes at least one line until the end
    try {
        for (int step = 0; step < max_steps; ++step) {
            const std::uint8_t op = program[static_cast<std::size_t>(step) % program.size()];
            const std::size_t first = ref.next;  // the line where the step begins
            read_status g = read_status::ok;
            switch (op % 6) {
            case 0: {  // a free-form list of up to 4 items of mixed kinds
                std::vector<recordio::item> items;
                std::string kinds;
                const int count = (op >> 3) % 5;
                for (int k = 0; k < count; ++k) {
                    switch ((op >> (k + 3)) % 3) {
                    case 0:
                        items.emplace_back(i32[k]);
                        kinds += 'i';
                        break;
                    case 1:
                        items.emplace_back(f32[k]);
                        kinds += 'f';
                        break;
                    default:
                        items.emplace_back(f64[k]);
                        kinds += 'd';
                        break;
                    }
                }
                const recordio::read_result r =
                    recordio::read_list(in, std::span<const recordio::item>(items));
                int stored = 0;
                const read_status w = ref.read(kinds, want, stored);
                g = r.outcome;
                FUZZ_CHECK(g == w, std::string("read_list gives ") + name(g) + ", the reference " +
                                       name(w));
                FUZZ_CHECK(r.stored == stored, "items stored");
                FUZZ_CHECK(g == read_status::ok || !r.error.empty(),
                           "a failed read without a report");
                for (int k = 0; k < stored; ++k) {
                    const double have = kinds[static_cast<std::size_t>(k)] == 'i' ? i32[k]
                                        : kinds[static_cast<std::size_t>(k)] == 'f'
                                            ? static_cast<double>(f32[k])
                                            : f64[k];
                    FUZZ_CHECK(same(have, want[static_cast<std::size_t>(k)]),
                               "value of item " + std::to_string(k));
                }
                break;
            }
            case 1: {  // n reals
                const int n = (op >> 3) % 8;
                const recordio::read_result r = recordio::read_reals(in, f64, n);
                int stored = 0;
                const read_status w =
                    ref.read(std::string(static_cast<std::size_t>(n), 'd'), want, stored);
                g = r.outcome;
                FUZZ_CHECK(g == w, std::string("read_reals gives ") + name(g) + ", the reference " +
                                       name(w));
                FUZZ_CHECK(r.stored == stored, "reals stored");
                for (int k = 0; k < stored; ++k)
                    FUZZ_CHECK(same(f64[k], want[static_cast<std::size_t>(k)]),
                               "real " + std::to_string(k));
                break;
            }
            case 2:
                g = recordio::read_field(in, field).outcome;
                FUZZ_CHECK((g == read_status::ok) == ref.line(), "whole-line read");
                if (g == read_status::ok) {
                    const std::string& l = ref.lines[ref.next - 1];
                    FUZZ_CHECK(
                        field == (l.substr(0, 200) +
                                  std::string(200 - std::min<std::size_t>(l.size(), 200), ' ')),
                        "whole-line field");
                }
                break;
            case 3:
                g = recordio::skip_line(in).outcome;
                FUZZ_CHECK((g == read_status::ok) == ref.line(), "skipped line");
                break;
            case 4: {  // one line scanned at once
                if (in.next_line(line) == recordio::line_status::end) {
                    FUZZ_CHECK(!ref.line(), "next_line ended early");
                    g = read_status::end;
                    break;
                }
                FUZZ_CHECK(ref.line(), "next_line beyond the end");
                const std::string& l = ref.lines[ref.next - 1];
                FUZZ_CHECK(line == l, "line content");
                check_line_tokens(l);
                const int max = 1 + (op >> 3) % 8;
                std::fill(scanned.begin(), scanned.end(), -1.0);
                const recordio::line_values lv = recordio::scan_line(line, scanned.data(), max);
                const recordio::line_values rv = ref_scan(l, max, want);
                FUZZ_CHECK(lv.n == rv.n && lv.stopped == rv.stopped && lv.blank == rv.blank &&
                               lv.lead_comma == rv.lead_comma &&
                               (lv.n == max || lv.stopped || lv.comma_open == rv.comma_open),
                           "scan_line of '" + l + "'");
                FUZZ_CHECK(scanned[static_cast<std::size_t>(max)] == -1.0,
                           "scan_line wrote beyond max");
                for (int k = 0; k < lv.n; ++k)
                    FUZZ_CHECK(same(scanned[static_cast<std::size_t>(k)],
                                    want[static_cast<std::size_t>(k)]),
                               "scan_line value " + std::to_string(k));
                bool bad = false;
                const int n = recordio::scan_reals(line, scanned.data(), max, bad);
                const bool lead = !rv.blank && rv.lead_comma;
                FUZZ_CHECK(n == (lead ? 0 : rv.n) && bad == (lead || rv.stopped),
                           "scan_reals of '" + l + "'");
                break;
            }
            default: {  // n reals assembled from lines scanned at once
                const int n = 1 + (op >> 3) % 7;
                recordio::list_state st;
                recordio::list_step s = recordio::list_step::more;
                std::vector<double> v(static_cast<std::size_t>(n) + 8);
                std::vector<double> buf(static_cast<std::size_t>(n));
                while (s == recordio::list_step::more) {
                    if (in.next_line(line) == recordio::line_status::end) break;
                    const auto have = static_cast<std::ptrdiff_t>(st.have);
                    const recordio::line_values lv = recordio::scan_line(line, buf.data(), n);
                    int take = 0;
                    s = recordio::continue_list(st, lv, n, take);
                    FUZZ_CHECK(take >= 0 && take <= lv.n, "values taken from a line");
                    std::copy_n(buf.begin(), take, v.begin() + have);
                }
                g = s == recordio::list_step::done  ? read_status::ok
                    : s == recordio::list_step::bad ? read_status::bad
                                                    : read_status::end;
                int stored = 0;
                const read_status w =
                    ref.read(std::string(static_cast<std::size_t>(n), 'd'), want, stored);
                FUZZ_CHECK(g == w, std::string("an assembled read gives ") + name(g) +
                                       ", the reference " + name(w));
                if (g == read_status::ok)
                    for (int k = 0; k < n; ++k)
                        FUZZ_CHECK(
                            same(v[static_cast<std::size_t>(k)], want[static_cast<std::size_t>(k)]),
                            "assembled value " + std::to_string(k));
                break;
            }
            }
            FUZZ_CHECK(static_cast<std::size_t>(in.line_no()) == ref.next,
                       "line reached " + std::to_string(in.line_no()) + ", the reference " +
                           std::to_string(ref.next));
            if (g == read_status::end) break;
            FUZZ_CHECK(ref.next > first, "a step took no line");
        }
    } catch (const fuzz::stopped&) {
        fuzz::broken("the reader ended the tool");
    }
    return 0;
}
