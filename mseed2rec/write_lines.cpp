// mseed2rec/write_lines.cpp: writing the lines of the records file.
#include "mseed2rec/write_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace mseed2rec {

namespace {

// Lines collect in one buffer and go to the sink once it holds at least this many bytes.
constexpr std::size_t block_size = std::size_t{1} << 20;  // bytes handed to the sink at once
// The buffer is block_size + line_max long; a line always starts below block_size (the buffer is
// flushed as soon as it reaches it), so one line can never run past the end.
constexpr std::size_t line_max = 256;  // longer than any line: time, 3 samples, blanks

constexpr std::int64_t pow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// Writes the time of line i at p; returns the end.
char* put_time_at(char* p, const time_column& tc, std::int64_t i) {
    if (!tc.exact) return std::to_chars(p, p + 32, static_cast<double>(i) / tc.rate).ptr;
    // In the exact case the time is an integer product, so rounding never builds up over many
    // lines.
    const std::int64_t t_us = i * tc.dt_us;
    p = std::to_chars(p, p + 24, t_us / us_per_s).ptr;
    if (tc.decimals > 0) {
        *p++ = '.';
        std::int64_t frac = (t_us % us_per_s) / pow10[6 - tc.decimals];
        for (int d = tc.decimals - 1; d >= 0; --d) {
            p[d] = static_cast<char>('0' + frac % 10);
            frac /= 10;
        }
        p += tc.decimals;
    }
    return p;
}

char* put_sample(char* p, char type, const void* data, std::int64_t j) {
    const auto k = static_cast<std::size_t>(j);
    switch (type) {
    case 'i': return std::to_chars(p, p + 16, static_cast<const std::int32_t*>(data)[k]).ptr;
    case 'f': return std::to_chars(p, p + 32, static_cast<const float*>(data)[k]).ptr;
    default: return std::to_chars(p, p + 32, static_cast<const double*>(data)[k]).ptr;
    }
}

}  // namespace

time_column time_column_for(double rate) {
    time_column tc;
    tc.rate = rate;
    const double dt_us = us_per_s_real / rate;
    // The interval counts as exact if 1e6 / rate is within a relative 1e-9 of a whole number, at
    // least 1 and below 9e15; a rate of 0 gives an infinite interval and stays inexact.
    const double whole = std::nearbyint(dt_us);
    // A whole number of microseconds up to the rounding of the division.
    if (whole >= 1.0 && std::fabs(dt_us - whole) <= 1e-9 * whole && whole < 9e15) {
        // Starting from six decimals, the loop that follows drops one for each trailing zero of
        // dt_us: 100 Hz (10000 us) keeps 2, 40 Hz (25000) keeps 3, 1 Hz (1000000) keeps 0.
        tc.exact = true;
        tc.dt_us = static_cast<std::int64_t>(whole);
        tc.decimals = 6;
        while (tc.decimals > 0 && tc.dt_us % pow10[7 - tc.decimals] == 0) --tc.decimals;
    }
    return tc;
}

void put_time(std::string& out, const time_column& tc, std::int64_t i) {
    char buf[48];
    out.append(buf, put_time_at(buf, tc, i));
}

std::string interval_text(double rate) {
    const time_column tc = time_column_for(rate);
    std::string s;
    put_time(s, tc, 1);
    return s;
}

void write_lines(const std::array<std::vector<run>, 3>& columns, std::int64_t first,
                 std::int64_t count, std::int64_t origin, const time_column& tc,
                 recordio::sink& out) {
    std::string block(block_size + line_max, '\0');
    char* const base = block.data();
    char* p = base;
    std::array<std::size_t, 3> at{};  // the run of each channel
    for (std::size_t c = 0; c < 3; ++c) {
        // Finds each channel's last run that starts at or before line `first`, or run 0 if none
        // does; the stretch loop checks that it covers the line.
        const auto it = std::upper_bound(columns[c].begin(), columns[c].end(), first,
                                         [](std::int64_t v, const run& r) { return v < r.first; });
        // upper_bound needs the runs sorted by first line, as the cover gives them.
        at[c] =
            it == columns[c].begin() ? 0 : static_cast<std::size_t>(it - columns[c].begin()) - 1;
    }
    const std::int64_t end = first + count;
    std::int64_t i = first;
    while (i < end) {
        // A stretch of lines in which each channel's samples are contiguous.
        std::int64_t stop = end;
        std::array<const run*, 3> r{};
        for (std::size_t c = 0; c < 3; ++c) {
            const std::vector<run>& col = columns[c];
            while (at[c] < col.size() && col[at[c]].first + col[at[c]].count <= i) ++at[c];
            // A line that no run covers, or a run with no data, stops the writing through io_fail.
            if (at[c] == col.size() || col[at[c]].first > i || col[at[c]].data == nullptr)
                recordio::io_fail("no sample for line " + std::to_string(i) + " (a fault of " +
                                  recordio::tool() + ")");
            r[c] = &col[at[c]];
            // The stretch ends where the first of the three current runs ends, so within it each
            // channel reads straight from one run's buffer.
            stop = std::min(stop, r[c]->first + r[c]->count);
        }
        for (; i < stop; ++i) {
            // Times count from origin, so a range that starts mid-plan can still be timed from the
            // plan's first line.
            p = put_time_at(p, tc, i - origin);
            for (std::size_t c = 0; c < 3; ++c) {
                *p++ = ' ';
                // Each sample is indexed from its own run's first line, since the three channels'
                // runs need not start together.
                p = put_sample(p, r[c]->type, r[c]->data, i - r[c]->first);
            }
            *p++ = '\n';
            // The check comes after whole lines only, so each block handed to the sink ends in
            // "\n".
            if (static_cast<std::size_t>(p - base) >= block_size) {
                out.write_lines(std::string_view(base, static_cast<std::size_t>(p - base)));
                p = base;
            }
        }
    }
    // Sends the last partial block; writing nothing (count 0) sends nothing.
    if (p != base) out.write_lines(std::string_view(base, static_cast<std::size_t>(p - base)));
}

void write_lines(const line_plan& plan, recordio::sink& out) {
    write_lines(plan.columns, 0, plan.lines, 0, time_column_for(plan.rate), out);
}

}  // namespace mseed2rec
