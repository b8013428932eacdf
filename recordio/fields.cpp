// recordio/fields.cpp: the edit fields Ew.d, Fw.d and Iw, byte for byte as the reference runtime
// writes them with its default rounding.
//
// Digits first: std::to_chars with a precision rounds the exact binary value to nearest, ties to
// even, which is the reference runtime's default. Then measure: the length of every piece is
// known before anything is written, overflow is decided once, and a field that does not fit is
// w asterisks. Then emit, right-justified.
#include "recordio/recordio.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace recordio {
namespace {

constexpr int int_digits_max = 309;  // integer digits of the largest double, 1.8e308
constexpr int exp_len = 4;           // "E+dd" or, beyond +-99, "+ddd"
constexpr int exp_max = 999;         // three exponent digits at most

// Room for the digits of one conversion; the rare long one (hundreds of decimals) goes to the heap.
class scratch {
public:
    char* get(std::size_t n) {
        if (n <= sizeof small_) return small_;
        big_.resize(n);
        return big_.data();
    }

private:
    char small_[512];
    std::string big_;
};

void fill(std::string& out, int w, char c) { out.append(static_cast<std::size_t>(w), c); }

void put_text_right(std::string& out, std::string_view s, int w) {
    const int len = static_cast<int>(s.size());
    if (len > w) return fill(out, w, '*');
    fill(out, w - len, ' ');
    out.append(s);
}

// NaN and the infinities, for E and F alike. "Infinity" needs 8 characters and "-Infinity" 9;
// a narrower field gets "Inf" or "-Inf", a still narrower one asterisks. A NaN shows no sign.
bool put_nonfinite(std::string& out, double x, int w) {
    if (std::isfinite(x)) return false;
    std::string_view s;
    if (std::isnan(x))
        s = "NaN";
    else if (std::signbit(x))
        s = w >= 9 ? "-Infinity" : "-Inf";
    else
        s = w >= 8 ? "Infinity" : "Inf";
    put_text_right(out, s, w);
    return true;
}

std::string field_name(char kind, int w, int d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%c%d.%d", kind, w, d);
    return buf;
}

}  // namespace

// Ew.d: [-][0].dddd then "E+xx", or "+xxx" for an exponent beyond +-99. The "0" before the
// point is written only when the field has room for it.
void put_e(std::string& out, double x, int w, int d) {
    if (w <= 0) return;
    if (d < 1) io_fail("edit field " + field_name('E', w, d) + " needs at least one digit");
    if (put_nonfinite(out, x, w)) return;

    // Step 1: d significant digits, "D.DDDe+XX" (or "De+XX" when d is 1).
    const bool neg = std::signbit(x);
    const double ax = std::fabs(x);
    scratch sc;
    const std::size_t cap = static_cast<std::size_t>(d) + 16;
    char* const b = sc.get(cap);
    const auto r = std::to_chars(b, b + cap, ax, std::chars_format::scientific, d - 1);
    const char* p = r.ptr;  // back from the end over the exponent's digits to its sign
    int e10 = 0;
    for (int scale = 1; p[-1] != '+' && p[-1] != '-'; scale *= 10) e10 += (*--p - '0') * scale;
    if (p[-1] == '-') e10 = -e10;
    if (ax != 0.0) ++e10;  // D.DDD x 10^XX is 0.DDDD x 10^(XX+1); zero keeps E+00

    // Step 2: lengths, and overflow decided once.
    const int ae = std::abs(e10);
    const int len = static_cast<int>(neg) + 1 /* '.' */ + d + exp_len;
    if (len > w || ae > exp_max) return fill(out, w, '*');
    const bool lead0 = len < w;

    // Step 3: emit.
    fill(out, w - len - static_cast<int>(lead0), ' ');
    if (neg) out += '-';
    if (lead0) out += '0';
    out += '.';
    out += b[0];
    if (d > 1) out.append(b + 2, static_cast<std::size_t>(d - 1));
    const char sign = e10 < 0 ? '-' : '+';
    char ex[exp_len];
    if (ae <= 99) {
        ex[0] = 'E';
        ex[1] = sign;
        ex[2] = static_cast<char>('0' + ae / 10);
        ex[3] = static_cast<char>('0' + ae % 10);
    } else {
        ex[0] = sign;
        ex[1] = static_cast<char>('0' + ae / 100);
        ex[2] = static_cast<char>('0' + ae / 10 % 10);
        ex[3] = static_cast<char>('0' + ae % 10);
    }
    out.append(ex, exp_len);
}

// Fw.d: [-][integer digits].dddd. An integer part of 0 is written only when there is room for
// it, except with d = 0, where "0." keeps its 0.
void put_f(std::string& out, double x, int w, int d) {
    if (w <= 0) return;
    if (d < 0) io_fail("edit field " + field_name('F', w, d) + " has a negative digit count");
    if (put_nonfinite(out, x, w)) return;

    // Step 1: the digits rounded to d decimals, "III.FFF" (or "III" when d is 0).
    const bool neg = std::signbit(x);
    const double ax = std::fabs(x);
    scratch sc;
    const std::size_t cap = static_cast<std::size_t>(int_digits_max + d) + 8;
    char* const b = sc.get(cap);
    const auto r = std::to_chars(b, b + cap, ax, std::chars_format::fixed, d);
    const int all = static_cast<int>(r.ptr - b);
    const int int_len = d > 0 ? all - d - 1 : all;

    // Step 2: lengths, and overflow decided once.
    const bool int_zero = int_len == 1 && b[0] == '0';
    const int int_digits = int_zero && d > 0 ? 0 : int_len;  // digits that must be written
    const int len = static_cast<int>(neg) + int_digits + 1 /* '.' */ + d;
    if (len > w) return fill(out, w, '*');
    const bool lead0 = int_zero && d > 0 && len < w;

    // Step 3: emit.
    fill(out, w - len - static_cast<int>(lead0), ' ');
    if (neg) out += '-';
    if (lead0) out += '0';
    out.append(b, static_cast<std::size_t>(int_digits));
    out += '.';
    if (d > 0) out.append(b + int_len + 1, static_cast<std::size_t>(d));
}

// Iw: [-]digits.
void put_i(std::string& out, std::int64_t v, int w) {
    if (w <= 0) return;
    const bool neg = v < 0;
    // The magnitude in unsigned arithmetic, so the most negative value has one too.
    const std::uint64_t mag =
        neg ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    char b[20];
    const auto r = std::to_chars(b, b + sizeof b, mag);
    const int n = static_cast<int>(r.ptr - b);
    const int len = static_cast<int>(neg) + n;
    if (len > w) return fill(out, w, '*');
    fill(out, w - len, ' ');
    if (neg) out += '-';
    out.append(b, static_cast<std::size_t>(n));
}

}  // namespace recordio
