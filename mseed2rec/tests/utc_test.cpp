// UTC times: the text the tool shows, and the texts --start and --end take.
#include "mseed2rec/utc.h"

#include <gtest/gtest.h>

namespace {

using mseed2rec::utime;

// Expected counts: days from 1970-01-01 by `date -u -d ... +%s` (GNU date), times 10^6.
struct time_case {
    const char* text;
    bool ok;
    utime want;
    const char* from;
};

// Checks that parse_utc takes the ISO forms listed, with or without Z, T or seconds, and rejects
// every field out of range, seven decimals, offsets and one-digit fields.
TEST(ParseUtc, IsoFormsAndTheirLimits) {
    const time_case cases[] = {
        {"2026-03-01T00:00:00Z", true, 1772323200000000, "date -u +%s"},
        {"2026-03-01T00:10:00Z", true, 1772323800000000, "date -u +%s"},
        {"2026-03-01T00:10:00.5", true, 1772323800500000, "fraction, no Z"},
        {"2026-03-01 00:10:00", true, 1772323800000000, "blank instead of T"},
        {"2026-03-01", true, 1772323200000000, "date alone: midnight"},
        {"2026-03-01T00:10", true, 1772323800000000, "no seconds"},
        {"2026-03-01T23:59:59.999999Z", true, 1772409599999999, "six decimals"},
        {"1969-12-31T23:59:59Z", true, -1000000, "before 1970"},
        {"2024-02-29T00:00:00", true, 1709164800000000, "leap day, date -u +%s"},
        {"2026-02-29T00:00:00", false, 0, "no leap day in 2026"},
        {"2026-13-01", false, 0, "month 13"},
        {"2026-03-01T24:00:00", false, 0, "hour 24"},
        {"2026-03-01T00:60:00", false, 0, "minute 60"},
        {"2026-03-01T00:00:60", false, 0, "second 60"},
        {"2026-03-01T00:00:00.1234567", false, 0, "seven decimals"},
        {"2026-03-01T00:00:00.", false, 0, "point without decimals"},
        {"2026-03-01T00:00:00+01:00", false, 0, "time-zone offset"},
        {"2026-3-1", false, 0, "one-digit month"},
        {"", false, 0, "empty"},
    };
    for (const time_case& c : cases) {
        // Each failure in this pass is reported with the case's text and origin, so the loop's
        // cases can be told apart.
        SCOPED_TRACE(std::string(c.text) + " (" + c.from + ")");
        // t is preset to 42 so that the check below proves a failed parse leaves its output
        // untouched.
        utime t = 42;
        EXPECT_EQ(mseed2rec::parse_utc(c.text, t), c.ok);
        EXPECT_EQ(t, c.ok ? c.want : 42);
    }
}

// Checks that format_utc always writes six decimals and a Z. The case -1 shows that a negative
// count rounds down to the second before the epoch, not toward zero.
TEST(FormatUtc, SixDecimalsAlways) {
    const struct {
        utime t;
        const char* want;
    } cases[] = {
        {1772323200000000, "2026-03-01T00:00:00.000000Z"},
        {1772409599999999, "2026-03-01T23:59:59.999999Z"},
        {-1, "1969-12-31T23:59:59.999999Z"},  // one microsecond before the epoch
        {0, "1970-01-01T00:00:00.000000Z"},
        {1709164800010000, "2024-02-29T00:00:00.010000Z"},
    };
    // The expected texts are compared as strings, so a missing zero or a trailing blank fails the
    // test.
    for (const auto& c : cases) EXPECT_EQ(mseed2rec::format_utc(c.t), c.want);
}

}  // namespace
