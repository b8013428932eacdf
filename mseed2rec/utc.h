// mseed2rec/utc.h: UTC times as the tool shows and takes them.
//
// A time is a count of microseconds since 1970-01-01T00:00:00Z on the proleptic Gregorian
// calendar without leap seconds: the high-precision time of the miniSEED library (hptime_t),
// whose modulus is 1 000 000 per second.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mseed2rec {

using utime = std::int64_t;

constexpr utime us_per_s = 1000000;    // the miniSEED library's HPTMODULUS
constexpr double us_per_s_real = 1e6;  // the same, for arithmetic in double precision

// "2026-03-01T00:00:00.000000Z": always six decimals, the resolution of a time.
std::string format_utc(utime t);

// Reads a UTC time in ISO 8601 form: a date YYYY-MM-DD, then optionally 'T' or one blank and
// hh:mm, :ss and a fraction of up to six decimals, then optionally 'Z'
// ("2026-03-01", "2026-03-01T00:10", "2026-03-01T00:10:00.5Z", "2026-03-01 00:10:00").
// Returns false (t untouched) for anything else: a field out of range (month 13, day 30 of
// February, hour 24, minute or second 60), more than six decimals, a time-zone offset.
bool parse_utc(std::string_view text, utime& t);

}  // namespace mseed2rec
