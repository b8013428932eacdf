// recordio/number.h: the grammar of a number in free-form input, and its conversion. Internal to
// the record layer: the tools use parse_real, parse_int and the line scanner of recordio.h. The
// functions are inline so that the line scanner runs them without a call per value.
//
// A real constant, as the reference reader takes it:
//   real     = [sign] ( mantissa [exponent] | inf | infinity | nan [ "(" name-chars ")" ] )
//   mantissa = digits [ "." [digits] ] | "." digits
//   exponent = letter [sign] digits | sign digits        letter: e E d D q Q
// The words in any case; name-chars are letters, digits and "_". An integer constant is
// [sign] digits. Nothing else (no blanks, no kind suffix, no hexadecimal, no repeat count).
//
// Conversion: correctly rounded to the type (round to nearest, ties to even, a 32-bit real
// rounded once from the decimal); a value too large for its type gives a signed infinity, one too
// small a signed zero. One pass over the text follows the grammar and gathers the digits of the
// mantissa as an integer. A decimal whose digits form an integer below 2^53 and whose power of
// ten lies within 10^±22 is converted at once (Clinger's fast path: both factors are exact
// doubles, and one IEEE operation rounds correctly); every other constant goes to fast_float in
// the form it reads.
#pragma once

#include <fast_float/fast_float.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace recordio::detail {

inline bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

inline bool is_exponent_letter(char c) {
    return c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q';
}

// The digits from s on, gathered into m (which wraps beyond 19 digits: the count of digits then
// sends the number to the general conversion). Returns the end of the digits. Where eight
// characters remain, they are looked at together: the digits among the first of them found and
// combined at once (bytes in memory order, the first in the lowest byte).
inline const char* scan_digits(const char* s, const char* end, std::uint64_t& m) {
    std::uint64_t x = m;
    if constexpr (std::endian::native == std::endian::little) {
        static constexpr std::uint64_t pow10_int[] = {1,      10,      100,      1000,     10000,
                                                      100000, 1000000, 10000000, 100000000};
        while (end - s >= 8) {
            std::uint64_t chunk = 0;
            std::memcpy(&chunk, s, 8);
            // A byte is a digit when its value less '0' neither borrows nor sets the high bit
            // and its value plus 0x46 stays below 0x80; the first byte that is not a digit is
            // found exactly (borrows and carries only move towards later bytes).
            const std::uint64_t d = chunk - 0x3030303030303030;
            const std::uint64_t not_digit = (d | (chunk + 0x4646464646464646)) & 0x8080808080808080;
            const int n = not_digit == 0 ? 8 : std::countr_zero(not_digit) >> 3;
            if (n == 0) break;
            // The n digits moved to the top bytes (zeros before them), then combined in pairs,
            // fours and eights.
            std::uint64_t v = d << (8 * (8 - n));
            v = (v * 10) + (v >> 8);
            v = (((v & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
                 (((v >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
                32;
            x = x * pow10_int[n] + v;
            s += n;
            if (n < 8) {
                m = x;
                return s;
            }
        }
    }
    while (s < end && is_digit(*s)) x = x * 10 + static_cast<std::uint64_t>(*s++ - '0');
    m = x;
    return s;
}

// The conversion by fast_float of [first, last), which must be read whole.
template <class T>
inline bool convert_whole(const char* first, const char* last, T& v) {
    T x{};
    const auto r = fast_float::from_chars(first, last, x);
    if (r.ec != std::errc() || r.ptr != last) return false;
    v = x;
    return true;
}

// Scans the longest real constant that begins at p (and ends at `end` at the latest) and
// converts it. Returns the end of the constant, or nullptr (v untouched) when none begins at p.
// The caller checks that a separator or the end of the text follows.
template <class T>
inline const char* scan_real(const char* p, const char* end, T& v) {
    constexpr std::int64_t exp_saturation = 1'000'000'000;  // far beyond 10^±400 and any token
    const char* s = p;
    bool neg = false;
    bool plain = true;  // the text reads for fast_float as it stands: no '+', exponent letter e
    if (s < end && (*s == '+' || *s == '-')) {
        neg = *s == '-';
        plain = neg;
        ++s;
    }
    const char* const number = neg ? p : s;  // the constant without a leading '+'
    if (s < end && (*s == 'i' || *s == 'I' || *s == 'n' || *s == 'N')) {
        // inf, infinity, nan, nan(letters, digits, _): fast_float reads the longest of them.
        T x{};
        const auto r = fast_float::from_chars(number, end, x);
        if (r.ec != std::errc()) return nullptr;
        v = x;
        return r.ptr;
    }

    // The mantissa.
    std::uint64_t m = 0;
    const char* const int_start = s;
    s = scan_digits(s, end, m);
    int digits = static_cast<int>(s - int_start);
    int frac_digits = 0;
    if (s < end && *s == '.') {
        const char* const frac_start = ++s;
        s = scan_digits(s, end, m);
        frac_digits = static_cast<int>(s - frac_start);
        digits += frac_digits;
    }
    if (digits == 0) return nullptr;
    const char* const mant_end = s;

    // The exponent: a letter with an optional sign, or a sign alone; then at least one digit.
    // Without its digits it is no part of the constant.
    std::int64_t exp = 0;
    const char* exp_digits = nullptr;
    bool exp_neg = false;
    if (s < end && (is_exponent_letter(*s) || *s == '+' || *s == '-')) {
        const bool letter = is_exponent_letter(*s);
        const char* x = s + 1;
        exp_neg = !letter && *s == '-';
        if (letter && x < end && (*x == '+' || *x == '-')) exp_neg = *x++ == '-';
        if (x < end && is_digit(*x)) {
            if (*s != 'e' && *s != 'E') plain = false;
            exp_digits = x;
            while (x < end && is_digit(*x)) {
                if (exp < exp_saturation) exp = exp * 10 + (*x - '0');
                ++x;
            }
            if (exp_neg) exp = -exp;
            s = x;
        }
    }

    if constexpr (sizeof(T) == sizeof(double)) {
        constexpr int max_digits = 19;  // m has not wrapped
        constexpr std::uint64_t exact_limit = std::uint64_t{1} << 53;
        constexpr int max_exact_pow = 22;  // 10^22 is the largest exact power of ten
        static constexpr double pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const std::int64_t e = exp - frac_digits;
        if (digits <= max_digits && m < exact_limit && e >= -max_exact_pow && e <= max_exact_pow) {
            double r = static_cast<double>(m);
            r = e >= 0 ? r * pow10[e] : r / pow10[-e];
            v = neg ? -r : r;
            return s;
        }
    }
    if (plain) return convert_whole(number, s, v) ? s : nullptr;
    // The form fast_float reads: the sign, the mantissa, "e", the exponent's sign and digits.
    thread_local std::string norm;
    norm.assign(number, mant_end);
    if (exp_digits != nullptr) {
        norm += exp_neg ? "e-" : "e";
        norm.append(exp_digits, s);
    }
    return convert_whole(norm.data(), norm.data() + norm.size(), v) ? s : nullptr;
}

// The same for a 32-bit integer constant; nullptr also when the value is out of range.
inline const char* scan_int(const char* p, const char* end, std::int32_t& v) {
    constexpr std::int64_t limit = std::int64_t{1} << 31;  // |value| of the 32-bit range's ends
    const char* s = p;
    bool neg = false;
    if (s < end && (*s == '+' || *s == '-')) neg = *s++ == '-';
    if (s == end || !is_digit(*s)) return nullptr;
    std::int64_t x = 0;
    while (s < end && is_digit(*s)) {
        x = x * 10 + (*s++ - '0');
        if (x > limit) return nullptr;
    }
    if (!neg && x == limit) return nullptr;
    v = static_cast<std::int32_t>(neg ? -x : x);
    return s;
}

}  // namespace recordio::detail
