// Parsing of one free-form token as an integer or a real, in the forms the reference reader takes.
//
// Integer: an optional sign and decimal digits; out of the 32-bit range it is unreadable.
// Real: an optional sign, digits with an optional decimal point (at least one digit), then an
// optional exponent: a letter e, d or q (either case) with an optional sign and digits, or a sign
// and digits alone ("1.0+3" is 1000). Also "inf", "infinity" and "nan", "nan(...)" in any case,
// with an optional sign. A value too large for its type reads as a signed infinity, one too
// small as a signed zero; every other value is correctly rounded to its type.
#include "recordio/recordio.h"
#include "recordio/decimal.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace recordio {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Rewrites a numeric token into the form std::from_chars takes: no leading '+', the exponent
// letter 'e'. Returns false when the token is not a Fortran real constant. Special values
// (inf, nan) are passed through unchanged.
bool normalise(std::string_view tok, std::string& out) {
    out.clear();
    std::size_t i = 0;
    const std::size_t n = tok.size();
    bool neg = false;
    if (i < n && (tok[i] == '+' || tok[i] == '-')) {
        neg = tok[i] == '-';
        ++i;
    }
    if (neg) out.push_back('-');
    if (i < n && !is_digit(tok[i]) && tok[i] != '.') {
        // inf, infinity, nan, nan(...): from_chars knows these words (any case).
        const char c = tok[i];
        if (c != 'i' && c != 'I' && c != 'n' && c != 'N') return false;
        out.append(tok.substr(i));
        return true;
    }
    std::size_t digits = 0;
    while (i < n && is_digit(tok[i])) { out.push_back(tok[i++]); ++digits; }
    if (i < n && tok[i] == '.') {
        out.push_back(tok[i++]);
        while (i < n && is_digit(tok[i])) { out.push_back(tok[i++]); ++digits; }
    }
    if (digits == 0) return false;
    if (i == n) return true;
    // Exponent: a letter with an optional sign, or a sign alone; then at least one digit.
    const char c = tok[i];
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q') {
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
    while (i < n && is_digit(tok[i])) { out.push_back(tok[i++]); ++exp_digits; }
    return exp_digits > 0 && i == n;
}

}  // namespace

// Clinger's fast path for the decimals that fill data files: when the digits form an integer m
// below 2^53 and the value is m * 10^e with |e| <= 22, both m and 10^e are exact doubles and one
// IEEE multiplication or division rounds the value correctly.
const char* fast_decimal(const char* p, const char* end, double& v) {
    constexpr int max_digits = 19;  // m still fits 64 bits
    constexpr std::uint64_t exact_limit = std::uint64_t{1} << 53;
    constexpr int max_exact_pow = 22;  // 10^22 is the largest exact power of ten
    static constexpr double pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    bool neg = false;
    if (p < end && (*p == '-' || *p == '+')) neg = *p++ == '-';
    // The digits, before and after the point; m wraps harmlessly when there are too many, since
    // the count sends such a number to the general conversion.
    std::uint64_t m = 0;
    const char* const int_start = p;
    while (p < end && is_digit(*p)) m = m * 10 + static_cast<std::uint64_t>(*p++ - '0');
    int digits = static_cast<int>(p - int_start);
    int e = 0;
    if (p < end && *p == '.') {
        const char* const frac_start = ++p;
        while (p < end && is_digit(*p)) m = m * 10 + static_cast<std::uint64_t>(*p++ - '0');
        e = -static_cast<int>(p - frac_start);
        digits -= e;
    }
    if (digits > max_digits) return nullptr;
    if (digits == 0) return nullptr;
    if (p < end) {
        // The exponent: a letter with an optional sign, or a sign alone, then 1 to 3 digits.
        const char c = *p;
        const bool letter = c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q';
        if (letter || c == '+' || c == '-') {
            if (letter) ++p;
            bool eneg = false;
            if (p < end && (*p == '+' || *p == '-')) eneg = *p++ == '-';
            int x = 0;
            int xdigits = 0;
            while (p < end && is_digit(*p)) {
                if (++xdigits > 3) return nullptr;
                x = x * 10 + (*p++ - '0');
            }
            if (xdigits == 0) return nullptr;
            e += eneg ? -x : x;
        }
    }
    if (m >= exact_limit || e < -max_exact_pow || e > max_exact_pow) return nullptr;
    double r = static_cast<double>(m);
    r = e >= 0 ? r * pow10[e] : r / pow10[-e];
    v = neg ? -r : r;
    return p;
}

namespace {

template <class T>
bool parse_real_as(std::string_view tok, T& v) {
    if constexpr (sizeof(T) == sizeof(double)) {
        double x = 0.0;
        if (fast_decimal(tok.data(), tok.data() + tok.size(), x) == tok.data() + tok.size()) {
            v = x;
            return true;
        }
    }
    // Fast path: the plain forms ("-2.5", "1e3", ".5", "5.") that from_chars takes as they stand.
    {
        T x{};
        const auto res = std::from_chars(tok.data(), tok.data() + tok.size(), x,
                                         std::chars_format::general);
        if (res.ec == std::errc() && res.ptr == tok.data() + tok.size()) {
            v = x;
            return true;
        }
    }
    thread_local std::string norm;
    if (!normalise(tok, norm)) return false;
    const char* first = norm.data();
    const char* last = first + norm.size();
    T x{};
    const auto res = std::from_chars(first, last, x, std::chars_format::general);
    if (res.ptr != last) return false;
    if (res.ec == std::errc::result_out_of_range) {
        // Overflow to a signed infinity, underflow to a signed zero (or the nearest subnormal):
        // the C library's conversion gives exactly those values.
        if constexpr (sizeof(T) == sizeof(float)) {
            x = std::strtof(norm.c_str(), nullptr);
        } else {
            x = std::strtod(norm.c_str(), nullptr);
        }
    } else if (res.ec != std::errc()) {
        return false;
    }
    v = x;
    return true;
}

}  // namespace

bool parse_int(std::string_view tok, std::int32_t& v) {
    // One optional sign, then digits only ("+-1" has two signs).
    if (!tok.empty() && tok.front() == '+') {
        tok.remove_prefix(1);
        if (tok.empty() || !is_digit(tok.front())) return false;
    }
    if (tok.empty() || !(is_digit(tok.front()) || tok.front() == '-')) return false;
    std::int32_t x = 0;
    const auto res = std::from_chars(tok.data(), tok.data() + tok.size(), x);
    if (res.ec != std::errc() || res.ptr != tok.data() + tok.size()) return false;
    v = x;
    return true;
}

bool parse_real(std::string_view tok, double& v) { return parse_real_as(tok, v); }

bool parse_real(std::string_view tok, float& v) { return parse_real_as(tok, v); }

}  // namespace recordio
