// The grammar of a number in free-form input (recordio/number.h), and its conversion.
#include "recordio/number.h"

#include <fast_float/fast_float.h>

#include <string>

namespace recordio::detail {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_exponent_letter(char c) {
    return c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q';
}

// What the grammar found in a real constant.
struct real_text {
    bool neg = false;
    const char* number = nullptr;  // the constant without a leading '+'
    const char* mant_end = nullptr;  // end of the mantissa (digits and point)
    const char* exp_digits = nullptr;  // first digit of the exponent; nullptr when none
    bool exp_neg = false;
    bool plain = true;  // number..end already reads as it stands: no exponent, or one after e/E
    std::uint64_t m = 0;  // the mantissa's digits as an integer (wraps beyond 19 digits)
    int digits = 0;       // digits of the mantissa, leading zeros included
    int frac_digits = 0;  // of them after the point
    std::int64_t exp = 0;  // the exponent, saturated far beyond any double's range
    const char* end = nullptr;  // end of the constant
    bool word = false;  // inf, infinity or nan: the word is read by the conversion itself
};

constexpr std::int64_t exp_saturation = 1'000'000'000;  // far beyond 10^±400 and any token

// The grammar. Returns false when no real constant begins at p.
bool scan_real_text(const char* p, const char* end, real_text& t) {
    const char* s = p;
    if (s < end && (*s == '+' || *s == '-')) {
        t.neg = *s == '-';
        if (*s == '+') t.plain = false;
        ++s;
    }
    t.number = t.neg ? p : s;
    if (s < end && (*s == 'i' || *s == 'I' || *s == 'n' || *s == 'N')) {
        t.word = true;
        return true;
    }
    while (s < end && is_digit(*s)) {
        t.m = t.m * 10 + static_cast<std::uint64_t>(*s++ - '0');
        ++t.digits;
    }
    if (s < end && *s == '.') {
        ++s;
        while (s < end && is_digit(*s)) {
            t.m = t.m * 10 + static_cast<std::uint64_t>(*s++ - '0');
            ++t.digits;
            ++t.frac_digits;
        }
    }
    if (t.digits == 0) return false;
    t.mant_end = s;
    t.end = s;
    // The exponent: a letter with an optional sign, or a sign alone; then at least one digit.
    // Without its digits it is no part of the constant.
    if (s < end && (is_exponent_letter(*s) || *s == '+' || *s == '-')) {
        const bool letter = is_exponent_letter(*s);
        const bool letter_e = *s == 'e' || *s == 'E';
        const char* x = s + 1;
        bool neg = !letter && *s == '-';
        if (letter && x < end && (*x == '+' || *x == '-')) neg = *x++ == '-';
        if (x < end && is_digit(*x)) {
            t.exp_digits = x;
            t.exp_neg = neg;
            std::int64_t e = 0;
            while (x < end && is_digit(*x)) {
                if (e < exp_saturation) e = e * 10 + (*x - '0');
                ++x;
            }
            t.exp = neg ? -e : e;
            t.end = x;
            if (!letter_e) t.plain = false;
        }
    }
    return true;
}

// Clinger's fast path: when the digits form an integer m below 2^53 and the value is m * 10^e
// with |e| <= 22, both m and 10^e are exact doubles and one IEEE operation rounds correctly.
bool clinger(const real_text& t, double& v) {
    constexpr int max_digits = 19;  // m has not wrapped
    constexpr std::uint64_t exact_limit = std::uint64_t{1} << 53;
    constexpr int max_exact_pow = 22;  // 10^22 is the largest exact power of ten
    static constexpr double pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (t.digits > max_digits || t.m >= exact_limit) return false;
    const std::int64_t e = t.exp - t.frac_digits;
    if (e < -max_exact_pow || e > max_exact_pow) return false;
    double r = static_cast<double>(t.m);
    r = e >= 0 ? r * pow10[e] : r / pow10[-e];
    v = t.neg ? -r : r;
    return true;
}

// The general conversion, by fast_float, of the constant in the form it reads: no leading '+',
// the exponent after an 'e'.
template <class T>
const char* convert(const real_text& t, const char* end, T& v) {
    if (t.word) {
        T x{};
        const auto r = fast_float::from_chars(t.number, end, x);
        if (r.ec != std::errc()) return nullptr;
        v = x;
        return r.ptr;
    }
    T x{};
    if (t.plain) {
        const auto r = fast_float::from_chars(t.number, t.end, x);
        if (r.ec != std::errc() || r.ptr != t.end) return nullptr;
    } else {
        thread_local std::string norm;
        norm.assign(t.number, t.mant_end);
        if (t.exp_digits != nullptr) {
            norm += t.exp_neg ? "e-" : "e";
            norm.append(t.exp_digits, t.end);
        }
        const char* first = norm.data();
        const char* last = first + norm.size();
        const auto r = fast_float::from_chars(first, last, x);
        if (r.ec != std::errc() || r.ptr != last) return nullptr;
    }
    v = x;
    return t.end;
}

}  // namespace

const char* scan_real(const char* p, const char* end, double& v) {
    real_text t;
    if (!scan_real_text(p, end, t)) return nullptr;
    if (!t.word && clinger(t, v)) return t.end;
    return convert(t, end, v);
}

const char* scan_real(const char* p, const char* end, float& v) {
    real_text t;
    if (!scan_real_text(p, end, t)) return nullptr;
    return convert(t, end, v);
}

const char* scan_int(const char* p, const char* end, std::int32_t& v) {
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
