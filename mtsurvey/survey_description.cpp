// mtsurvey/survey_description.cpp: reading the description of a survey's records.
#include "mtsurvey/survey_description.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "recordio/recordio.h"

namespace mtsurvey {

namespace {

// Splits only on single blanks, so a tab stays inside a word; runs of blanks give no empty words.
std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> w;
    std::size_t i = 0;
    while (true) {
        i = line.find_first_not_of(' ', i);
        if (i == std::string_view::npos) break;
        // When no blank follows, find gives npos, and min ends the last word at the end of the
        // line.
        const std::size_t j = std::min(line.find(' ', i), line.size());
        w.push_back(line.substr(i, j - i));
        i = j;
    }
    return w;
}

// Succeeds only when every character is read as a digit and the value is not negative; from_chars
// refuses an overflowing count with an error code.
bool count_of(std::string_view s, std::int64_t& v) {
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, v);
    return r.ec == std::errc() && r.ptr == end && v >= 0;
}

}  // namespace

survey_description read_description(std::string_view name) {
    recordio::source in;
    recordio::open_old_or_fail(in, name);
    // Ends the tool, naming the line just read.
    const auto bad = [&](const std::string& what) {
        recordio::io_fail(what + " at line " + std::to_string(in.line_no()) + " of " +
                          recordio::quoted_name(name));
    };
    survey_description d;
    bool have_origin = false;
    std::string_view line;
    recordio::line_status st;
    while ((st = in.next_line(line)) != recordio::line_status::end) {
        if (st == recordio::line_status::overlong) bad("an overlong line");
        const std::vector<std::string_view> w = words_of(line);
        if (w.empty()) continue;
        if (w[0] == "origin") {
            if (have_origin) bad("a second origin");
            // Written as !(>) so that a NaN interval is refused.
            if (w.size() != 4 || !recordio::parse_real(w[3], d.dt) || !(d.dt > 0.0) ||
                !std::isfinite(d.dt)) {
                bad("no origin UTC RATE INTERVAL with a positive interval");
            }
            // The rate, w[2], is neither read nor checked; the interval's text is kept for
            // grid_seconds.
            d.origin = std::string(w[1]);
            d.interval = std::string(w[3]);
            have_origin = true;
        } else if (w[0] == "segment") {
            segment s;
            std::int64_t k = 0;
            if (w.size() != 7 || !count_of(w[1], k) || !count_of(w[2], s.first) ||
                !count_of(w[3], s.lines) || (w[6] != "-" && !count_of(w[6], s.line))) {
                bad("no segment K FIRST LINES FROM TO LINE");
            }
            // K is read as a 64-bit count first, then narrowed to int.
            s.k = static_cast<int>(k);
            s.from = std::string(w[4]);
            s.to = std::string(w[5]);
            s.written = w[6] != "-";
            // Segment K=1 comes first, and each next segment has the next K and starts at or after
            // the previous end: first 100 with 10 lines ends at 110, so a next first of 105 is
            // refused.
            const bool in_order = d.segments.empty() ? s.k == 1
                                                     : s.k == d.segments.back().k + 1 &&
                                                           s.first >= d.segments.back().first +
                                                                          d.segments.back().lines;
            if (!in_order) bad("a segment out of order");
            d.segments.push_back(std::move(s));
        }
    }
    if (!have_origin) {
        recordio::io_fail("no origin line in " + recordio::quoted_name(name));
    }
    return d;
}

std::string grid_seconds(std::int64_t g, const survey_description& d) {
    // Digits with one decimal point: the product of two integers, the point set back.
    const std::string_view iv = d.interval;
    const auto dot = iv.find('.');
    // "0.025" gives digits "0025" and 3 decimals; with g=3, m=25 and p="75", padded to "0075",
    // then "0.075".
    std::string digits(iv.substr(0, dot));
    std::size_t decimals = 0;
    if (dot != std::string_view::npos) {
        decimals = iv.size() - dot - 1;
        digits += iv.substr(dot + 1);
    }
    std::int64_t m = 0;
    // At most 15 digits and g*m at most 2^52 keep the product inside int64; anything else, such as
    // "1e-2" whose digits are no count, takes the real below.
    constexpr std::int64_t exact_limit = std::int64_t{1} << 52;
    if (!digits.empty() && digits.size() <= 15 && count_of(digits, m) && g >= 0 &&
        (m == 0 || g <= exact_limit / m)) {
        std::string p = std::to_string(g * m);
        if (decimals == 0) return p;
        // The padding leaves one zero before the point: "0" with 2 decimals becomes "0.00".
        if (p.size() <= decimals) p.insert(0, decimals + 1 - p.size(), '0');
        p.insert(p.size() - decimals, ".");
        return p;
    }
    return recordio::real_text(static_cast<double>(g) * d.dt);
}

}  // namespace mtsurvey
