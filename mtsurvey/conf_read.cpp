// mtsurvey/conf_read.cpp: reading and checking survey.conf against the table of keys.
#include "mtsurvey/conf_read.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "mtsurvey/conf_keys.h"

namespace mtsurvey {

namespace {

// '\r' counts as a blank, so a carriage return before the line end is trimmed away with the other
// blanks.
constexpr std::string_view blanks = " \t\r";

// Returns an empty view for all-blank text. For example, "  a b \r" gives "a b".
std::string_view trim(std::string_view s) {
    const auto a = s.find_first_not_of(blanks);
    if (a == std::string_view::npos) return {};
    const auto b = s.find_last_not_of(blanks);
    return s.substr(a, b - a + 1);
}

// The README's words without their marks of code.
std::string plain(std::string_view s) {
    // Used for the missing-key message, which quotes the README's meaning column.
    std::string out(s);
    std::erase(out, '`');
    return out;
}

// Tabs split words just as blanks do, and empty or all-blank text gives no words. The min turns
// npos, the last word running to the end, into s.size(): "a\t b" gives {"a", "b"}.
std::vector<std::string> split_words(std::string_view s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (true) {
        i = s.find_first_not_of(blanks, i);
        if (i == std::string_view::npos) break;
        const auto j = std::min(s.find_first_of(blanks, i), s.size());
        out.emplace_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// Joins with one blank between words; an empty list gives "".
std::string join(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) {
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

bool matches(std::string_view pattern, const std::string& value) {
    // The pattern is compiled on every call. regex_match needs the whole value to match, not just
    // a part of it.
    const std::regex re(pattern.begin(), pattern.end(), std::regex::ECMAScript);
    return std::regex_match(value, re);
}

// Inside the key's range; the value has the key's (decimal) pattern.
bool in_range(const conf_key& k, const std::string& value) {
    double x = 0.0;
    // A value that cannot be read as a real counts as out of range.
    if (!recordio::parse_real(value, x)) return false;
    // A value that reads as NaN fails both comparisons and falls outside.
    const bool above = k.lo_in ? x >= k.lo : x > k.lo;
    const bool below = k.hi_in ? x <= k.hi : x < k.hi;
    return above && below;
}

// The line is kept only to sort by. Missing keys carry 0, so they come first.
struct message {
    long line;
    std::string text;
};

class checker {
public:
    explicit checker(std::string_view shown) : shown_(shown) {}

    // The key is recorded as named so that its setting is marked not ok later. Whole-line faults
    // pass "survey.conf", which is no key of the table, so they mark no setting.
    void wrong(long line, std::string_view key, std::string_view what) {
        named_.emplace(key);
        messages_.push_back({line, shown_ + ":" + std::to_string(line) + ": " + std::string(key) +
                                       ": " + std::string(what)});
    }
    void missing(std::string_view key, std::string_view what) {
        named_.emplace(key);
        messages_.push_back(
            {0, shown_ + ": " + std::string(key) + ": missing: " + std::string(what)});
    }
    bool any() const { return !messages_.empty(); }
    bool named(std::string_view key) const { return named_.contains(std::string(key)); }
    // The stable sort keeps the order of messages on the same line, such as several wrong words of
    // one list. The texts are moved out, so this is called once, at the end.
    std::vector<std::string> in_line_order() {
        std::stable_sort(messages_.begin(), messages_.end(),
                         [](const message& a, const message& b) { return a.line < b.line; });
        std::vector<std::string> out;
        for (auto& m : messages_) out.push_back(std::move(m.text));
        return out;
    }

private:
    std::string shown_;
    std::vector<message> messages_;
    std::set<std::string> named_;  // the keys that a message names
};

struct given {
    std::string value;
    long line;
};

// The lines of the file: key and value of each, with their line; wrong lines reported.
std::map<std::string, given> read_lines(recordio::source& in, checker& check) {
    // Keyed by key, so each key keeps only the first line that gives it.
    std::map<std::string, given> seen;
    std::string_view line;
    recordio::line_status st;
    while ((st = in.next_line(line)) != recordio::line_status::end) {
        const long n = in.line_no();
        // An overlong line is reported and skipped; no key is named for it.
        if (st == recordio::line_status::overlong) {
            check.wrong(n, "survey.conf", "a line longer than any setting");
            continue;
        }
        const std::string_view text = trim(line);
        // '#' starts a comment only as the first non-blank; a '#' later on is part of the value.
        if (text.empty() || text.front() == '#') continue;
        // Splits at the first '=', so a value may hold '=': "a = b=c" gives key a and value "b=c".
        const auto eq = text.find('=');
        if (eq == std::string_view::npos) {
            check.wrong(n, "survey.conf", "not a line key = value: " + std::string(text));
            continue;
        }
        const std::string key(trim(text.substr(0, eq)));
        const std::string value(trim(text.substr(eq + 1)));
        if (key.empty()) {
            check.wrong(n, "survey.conf", "unknown key (nothing before =)");
            continue;
        }
        if (find_key(key) == nullptr) {
            check.wrong(n, key, "unknown key");
            continue;
        }
        // A repeated key keeps its first value; the later line is reported with the first one's
        // line number.
        if (const auto it = seen.find(key); it != seen.end()) {
            check.wrong(n, key,
                        "given twice (also on line " + std::to_string(it->second.line) + ")");
            continue;
        }
        seen.emplace(key, given{value, n});
    }
    return seen;
}

// The value of a given key in its written form, its form and range checked.
std::string checked_value(const conf_key& k, const given& g, checker& check) {
    // An empty value is reported once and returned as given, with no pattern check.
    if (g.value.empty() && !k.empty_ok) {
        check.wrong(g.line, k.key, "no value given");
        return g.value;
    }
    if (k.kind == value_kind::words) {
        // Each wrong word gets its own message. The words are still rejoined with single blanks,
        // so a tab-separated list comes back normalised even when a word is wrong.
        const std::vector<std::string> words = split_words(g.value);
        for (const auto& w : words) {
            if (!matches(k.pattern, w)) {
                check.wrong(g.line, k.key, "'" + w + "' is not " + std::string(k.wanted));
            }
        }
        return join(words);
    }
    // Because of short-circuiting, the range is read only once the pattern has matched.
    if (!matches(k.pattern, g.value) || (k.numeric && !in_range(k, g.value))) {
        check.wrong(g.line, k.key, "'" + g.value + "' is not " + std::string(k.wanted));
    }
    return g.value;
}

// The azimuths of n stations equally spaced over the circle from 0: 360 j / n degrees.
std::string equal_azimuths(int n) {
    std::string out;
    for (int j = 0; j < n; ++j) {
        if (j > 0) out += ' ';
        out += recordio::real_text(360.0 * j / n);
    }
    return out;
}

}  // namespace

// The integer part is padded to at least four digits, its leading zeros are stripped down to four,
// and the point goes before its last three digits. "30" becomes "0030" and then "0.030"; "12345"
// gives "12.345"; ".5" has an empty integer part, padded to "0000", and gives "0.000" plus "5".
std::string metres_to_km(std::string_view metres) {
    const auto dot = metres.find('.');
    std::string ip(metres.substr(0, dot));
    const std::string fp(dot == std::string_view::npos ? std::string_view{}
                                                       : metres.substr(dot + 1));
    while (ip.size() < 4) ip.insert(ip.begin(), '0');
    while (ip.size() > 4 && ip.front() == '0') ip.erase(ip.begin());
    return ip.substr(0, ip.size() - 3) + "." + ip.substr(ip.size() - 3) + fp;
}

survey_conf read_conf(recordio::source& in, std::string_view shown) {
    checker check(shown);
    const std::map<std::string, given> seen = read_lines(in, check);

    survey_conf conf;
    // Finds a station given twice, whether in one list or in both.
    std::map<std::string, std::string> station_key;  // station -> the key that lists it
    int count[2] = {0, 0};                           // stations at the centre, on the circle
    // Walking the table, not the file, puts the settings in the table's order.
    for (const conf_key& k : conf_keys()) {
        const auto it = seen.find(std::string(k.key));
        if (it == seen.end()) {
            if (k.required) check.missing(k.key, plain(k.meaning));
            conf.settings.push_back({std::string(k.key), std::string(k.fallback), 0});
            continue;
        }
        const given& g = it->second;
        std::string value = checked_value(k, g, check);
        // Stations are counted from the checked value even when words of it were wrong. A
        // duplicate counts again, so the counts below include duplicates.
        if (k.key == "center" || k.key == "circle") {
            int& n = count[k.key == "circle" ? 1 : 0];
            for (const auto& s : split_words(value)) {
                ++n;
                // emplace fails when the station is already there, and the message names the key
                // that listed it first.
                if (const auto [at, fresh] = station_key.emplace(s, k.key); !fresh) {
                    check.wrong(g.line, k.key, s + " is listed twice (also in " + at->second + ")");
                }
            }
        }
        conf.settings.push_back({std::string(k.key), std::move(value), g.line});
    }
    // Checked only when azimuths is given. With circle "A B C" and azimuths "0 120", the message
    // is "2 azimuths for 3 stations on the circle".
    if (const auto az = seen.find("azimuths"); az != seen.end()) {
        const std::size_t n = split_words(az->second.value).size();
        if (n != static_cast<std::size_t>(count[1])) {
            check.wrong(az->second.line, "azimuths",
                        std::to_string(n) + " azimuth" + (n == 1 ? "" : "s") + " for " +
                            std::to_string(count[1]) + " station" + (count[1] == 1 ? "" : "s") +
                            " on the circle");
        }
    }
    // The peak band: two frequencies, each above 0, the lower first (each word's form is the
    // table's check above).
    if (const auto band = seen.find("hv_peak_band");
        band != seen.end() && !check.named("hv_peak_band")) {
        const std::vector<std::string> f = split_words(band->second.value);
        double lo = 0.0;
        double hi = 0.0;
        // Written as !(lo > 0) and !(lo < hi) so that a NaN fails.
        if (f.size() != 2 || !recordio::parse_real(f[0], lo) || !recordio::parse_real(f[1], hi) ||
            !(lo > 0.0) || !(lo < hi)) {
            check.wrong(band->second.line, "hv_peak_band",
                        "'" + join(f) +
                            "' is not two frequencies in Hz above 0, the lower first (such as 1 "
                            "10)");
        }
    }
    // The check for no station at all runs only when nothing else is wrong.
    if (!check.any() && count[0] + count[1] == 0) {
        check.wrong(seen.at("circle").line, "circle", "no station in center or circle");
    }

    // A linear search of settings that returns a static empty string for a key that is not there.
    const auto value_of = [&](std::string_view key) -> const std::string& {
        for (const auto& s : conf.settings) {
            if (s.key == key) return s.value;
        }
        static const std::string none;
        return none;
    };
    for (auto& st : conf.settings) {
        if (st.key == "azimuths" && st.line == 0) st.value = equal_azimuths(count[1]);
    }
    // Copies are taken because the push_backs below can reallocate settings and leave value_of's
    // references dangling.
    const std::string center = value_of("center");
    const std::string circle = value_of("circle");
    const std::string radius = value_of("radius");
    conf.settings.push_back({"ncenter", std::to_string(count[0]), 0});
    conf.settings.push_back({"ncircle", std::to_string(count[1]), 0});
    // Centre stations come first; when one list is empty, the other stands alone, with no stray
    // blank.
    conf.settings.push_back({"stations",
                             center.empty()   ? circle
                             : circle.empty() ? center
                                              : center + " " + circle,
                             0});
    conf.settings.push_back({"radius_km", radius.empty() ? "" : metres_to_km(radius), 0});
    // Done last so that the derived settings get a flag too. Their keys are never named in a
    // message, so they stay ok.
    for (auto& st : conf.settings) st.ok = !check.named(st.key);
    conf.errors = check.in_line_order();
    return conf;
}

}  // namespace mtsurvey
