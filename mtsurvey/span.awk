# span.awk: the span common to every station of a survey, from what mseed2rec wrote for each.
#
# Input: one line per station, "STATION FIRST INTERVAL LINES": the UTC time of its first line
# (2026-03-01T00:00:00.000000Z, as mseed2rec reports it), its sampling interval in seconds as
# mseed2rec writes it, and its number of lines.
# Output, one line:
#   same                        every station already covers exactly the same span, or
#   START END                   the span to ask every station for again: from the latest first
#                               sample (mseed2rec lays its lines from --start on, so START is a
#                               sample time) to half an interval after the earliest last sample
#                               (--end is not included: the last sample is, whatever the rounding
#                               of the reported times).
# Failures (exit 1, one line on standard error): intervals that differ between stations, or no
# common span at all.
#
# Times are handled as whole microseconds since 1970 (exact in a double up to the year 2255):
# days from the civil date by the proleptic Gregorian calendar (H. Hinnant's days_from_civil and
# civil_from_days, integer arithmetic only).

function days_from_civil(y, m, d,    era, yoe, doy, doe) {
    y -= (m <= 2)
    era = int((y >= 0 ? y : y - 399) / 400)
    yoe = y - era * 400
    doy = int((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5) + d - 1
    doe = yoe * 365 + int(yoe / 4) - int(yoe / 100) + doy
    return era * 146097 + doe - 719468
}

function utc_to_us(t,    frac, us) {
    # 2026-03-01T00:00:00.000000Z: fixed positions
    frac = substr(t, 21, 6)
    while (length(frac) < 6) frac = frac "0"
    us = days_from_civil(substr(t, 1, 4) + 0, substr(t, 6, 2) + 0, substr(t, 9, 2) + 0) * 86400
    us += substr(t, 12, 2) * 3600 + substr(t, 15, 2) * 60 + substr(t, 18, 2)
    return us * 1000000 + frac
}

function us_to_utc(us,    s, f, z, era, doe, yoe, y, doy, mp, d, m) {
    s = int(us / 1000000)
    if (s * 1000000 > us) s--
    f = us - s * 1000000
    z = int(s / 86400)
    if (z * 86400 > s) z--
    s -= z * 86400
    z += 719468
    era = int((z >= 0 ? z : z - 146096) / 146097)
    doe = z - era * 146097
    yoe = int((doe - int(doe / 1460) + int(doe / 36524) - int(doe / 146096)) / 365)
    y = yoe + era * 400
    doy = doe - (365 * yoe + int(yoe / 4) - int(yoe / 100))
    mp = int((5 * doy + 2) / 153)
    d = doy - int((153 * mp + 2) / 5) + 1
    m = mp + (mp < 10 ? 3 : -9)
    y += (m <= 2)
    return sprintf("%04d-%02d-%02dT%02d:%02d:%02d.%06dZ", y, m, d, int(s / 3600),
                   int(s % 3600 / 60), s % 60, f)
}

NF == 4 {
    n++
    first = utc_to_us($2)
    step = $3 * 1000000
    last = first + ($4 - 1) * step
    if (n == 1) {
        interval = $3
        station1 = $1
        lo = first; hi = last; same = 1
        lines = $4
    } else {
        if ($3 != interval) {
            printf "stations %s and %s are sampled at different intervals (%s s and %s s)\n", \
                station1, $1, interval, $3 > "/dev/stderr"
            failed = 1
            exit 1
        }
        if (first != lo || $4 != lines) same = 0
        if (first > lo) lo = first
        if (last < hi) hi = last
    }
}

END {
    if (failed || n == 0) exit 1
    if (hi < lo) {
        printf "the stations' records have no span in common (the latest starts at %s, the earliest ends at %s)\n", \
            us_to_utc(lo), us_to_utc(hi) > "/dev/stderr"
        exit 1
    }
    if (same) print "same"
    else print us_to_utc(lo), us_to_utc(hi + int(step / 2))
}
