// mseed2rec/utc.cpp: reading and writing UTC times.
#include "mseed2rec/utc.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace mseed2rec {

namespace {

// The microseconds in one day, used to split a time into a day number and the time within it.
constexpr utime us_per_day = 86400 * us_per_s;

// Floor division, so that times before 1970 fall on the day they belong to.
utime floor_div(utime a, utime b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Reads exactly n decimal digits at text[pos]; advances pos.
bool digits(std::string_view text, std::size_t& pos, int n, int& v) {
    // Only digits are taken, no sign or blank, so every field read is zero or more; on failure pos
    // stays where it was.
    if (pos + static_cast<std::size_t>(n) > text.size()) return false;
    v = 0;
    for (int i = 0; i < n; ++i) {
        const char c = text[pos + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    pos += static_cast<std::size_t>(n);
    return true;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::string format_utc(utime t) {
    using namespace std::chrono;
    // The division rounds down, so a time before 1970 gets the right day: t = -1 gives day -1
    // (1969-12-31) and in_day 86399999999, which shows as 23:59:59.999999.
    const utime day = floor_div(t, us_per_day);
    const utime in_day = t - day * us_per_day;
    // The day count is read on the proleptic Gregorian calendar of std::chrono.
    const year_month_day ymd{sys_days{days{day}}};
    const utime sec = in_day / us_per_s;
    char buf[48];
    // Years with fewer than four digits are zero-padded to four; the fraction is always six
    // digits.
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%06lldZ",
                  static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<long long>(sec / 3600),
                  static_cast<long long>(sec / 60 % 60), static_cast<long long>(sec % 60),
                  static_cast<long long>(in_day % us_per_s));
    return buf;
}

bool parse_utc(std::string_view text, utime& t) {
    using namespace std::chrono;
    std::size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, us = 0;
    if (!digits(text, pos, 4, y) || !expect(text, pos, '-') || !digits(text, pos, 2, mo) ||
        !expect(text, pos, '-') || !digits(text, pos, 2, d))
        return false;
    // Without 'T' or a blank the time of day stays 00:00:00.
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
        ++pos;
        if (!digits(text, pos, 2, h) || !expect(text, pos, ':') || !digits(text, pos, 2, mi))
            return false;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!digits(text, pos, 2, s)) return false;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                // A fraction of n digits is scaled to microseconds: ".5" reads us = 5 with n = 1,
                // and five multiplications by 10 give 500000.
                int n = 0;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                    if (++n > 6) return false;
                    us = us * 10 + (text[pos++] - '0');
                }
                // A point with no digit after it is rejected.
                if (n == 0) return false;
                for (; n < 6; ++n) us *= 10;
            }
        }
    }
    // An optional 'Z' is the only thing allowed after the time, so any offset such as "+01:00"
    // fails the next check.
    if (pos < text.size() && text[pos] == 'Z') ++pos;
    if (pos != text.size()) return false;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)},
                             day{static_cast<unsigned>(d)}};
    // ymd.ok() rejects a day beyond its month (February 30, day 29 in a common year) and month 0
    // or 13; fields are never negative because only digits were read.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return false;
    const utime days_since = sys_days{ymd}.time_since_epoch().count();
    // t is written only here, after every check has passed, so a failed parse leaves it as it was.
    t = days_since * us_per_day + ((h * 60 + mi) * 60 + s) * us_per_s + us;
    return true;
}

}  // namespace mseed2rec
