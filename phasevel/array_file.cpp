// phasevel/array_file.cpp: reading and checking the ARRAY file.
#include "phasevel/array_file.h"

#include <cmath>
#include <filesystem>

#include "recordio/recordio.h"

namespace phasevel {

namespace {

constexpr double full_circle = 360.0;  // degrees

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words of one line, up to a comment. A word in double quotes may hold blanks and '#'.
// Returns false when a quote is not closed.
bool split_words(std::string_view line, std::vector<std::string>& words) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (is_blank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        std::size_t j = i;
        if (line[i] == '"') {
            j = line.find('"', i + 1);
            if (j == std::string_view::npos) return false;
            words.emplace_back(line.substr(i + 1, j - i - 1));
            i = j + 1;
            continue;
        }
        while (j < line.size() && !is_blank(line[j])) ++j;
        words.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return true;
}

class array_reader {
public:
    explicit array_reader(std::string_view name) {
        a_.name = std::string(name);
        recordio::open_old_or_fail(in_, name);
        folder_ = std::filesystem::path(name).parent_path();
    }

    array_layout read() {
        std::string_view line;
        std::vector<std::string> w;
        for (;;) {
            const recordio::line_status st = in_.next_line(line);
            if (st == recordio::line_status::end) break;
            if (st == recordio::line_status::overlong) fail("is far too long");
            if (!split_words(line, w)) fail("has a name whose double quote is not closed");
            if (w.empty()) continue;
            if (w[0] == "radius") {
                radius(w);
            } else if (w[0] == "center") {
                centre(w);
            } else if (w[0] == "circle") {
                placed(w, true);
            } else if (w[0] == "other") {
                placed(w, false);
            } else {
                fail("begins with " + recordio::quoted_name(w[0]) +
                     ", which is none of radius, center, circle, other");
            }
        }
        const std::string of = " in " + in_.name();
        // The circle stations that gave no radius of their own take the radius line's.
        for (const int k : a_.circle) {
            station& st = a_.stations[static_cast<std::size_t>(k)];
            if (st.radius > 0.0) continue;
            if (radius_line_ == 0) recordio::io_fail("no radius" + of);
            st.radius = a_.radius;
        }
        same_place();
        if (static_cast<int>(a_.circle.size()) < min_circle) {
            recordio::io_fail(std::to_string(a_.circle.size()) + " circle station" +
                              (a_.circle.size() == 1 ? "" : "s") + of + ": at least " +
                              std::to_string(min_circle) + " are needed");
        }
        return std::move(a_);
    }

private:
    [[noreturn]] void fail(const std::string& what) {
        recordio::io_fail("line " + std::to_string(in_.line_no()) + " of " + in_.name() + " " +
                          what);
    }

    void count(const std::vector<std::string>& w, std::size_t n, const char* form) {
        if (w.size() != n) fail("is not '" + std::string(form) + "'");
    }

    double number(const std::string& word, const char* what) {
        double x = 0.0;
        if (!recordio::parse_real(word, x)) {
            fail("has " + recordio::quoted_name(word) + " where " + what + " should stand");
        }
        return x;
    }

    std::string file(const std::string& word) {
        const std::filesystem::path p(word);
        std::string f = p.is_absolute() || folder_.empty() ? word : (folder_ / p).string();
        // Not in the ARRAY file's folder, but in the working folder: that one.
        std::error_code ec;
        if (f != word && !std::filesystem::exists(f, ec) && std::filesystem::exists(word, ec)) {
            f = word;
        }
        for (std::size_t i = 0; i < a_.stations.size(); ++i) {
            if (a_.stations[i].file == f) {
                fail("names " + recordio::quoted_name(word) + " a second time");
            }
        }
        return f;
    }

    void radius(const std::vector<std::string>& w) {
        count(w, 2, "radius R");
        if (radius_line_ != 0) {
            fail("gives the radius a second time (first in line " + std::to_string(radius_line_) +
                 ")");
        }
        a_.radius = positive(w[1], "the radius in metres");
        radius_line_ = in_.line_no();
    }

    void centre(const std::vector<std::string>& w) {
        count(w, 2, "center FILE");
        if (a_.centre >= 0) fail("names a second centre station");
        a_.centre = static_cast<int>(a_.stations.size());
        a_.stations.push_back({file(w[1]), true, 0.0, 0.0});
        lines_.push_back(in_.line_no());
    }

    double positive(const std::string& word, const char* what) {
        const double r = number(word, what);
        // Written as !(>) so that a NaN is refused.
        if (!(r > 0.0) || !std::isfinite(r)) {
            fail("gives the radius " + recordio::real_text(r) + ", not a positive number");
        }
        return r;
    }

    // A station on the circle (its radius optional) or off it (its radius required).
    void placed(const std::vector<std::string>& w, bool on_circle) {
        if (on_circle && w.size() != 3) count(w, 4, "circle FILE AZIMUTH [RADIUS]");
        if (!on_circle) count(w, 4, "other FILE AZIMUTH RADIUS");
        const double az = number(w[2], "the azimuth in degrees");
        // Written as !(ok) so that a NaN is refused.
        if (!(az >= 0.0 && az < full_circle)) {
            fail("gives the azimuth " + recordio::real_text(az) +
                 ", outside 0 to 360 degrees (0 included, 360 not)");
        }
        // 0: the radius line's, filled in once the whole file is read.
        const double r = w.size() == 4 ? positive(w[3], "the distance in metres") : 0.0;
        (on_circle ? a_.circle : a_.others).push_back(static_cast<int>(a_.stations.size()));
        a_.stations.push_back({file(w[1]), false, az, r});
        lines_.push_back(in_.line_no());
    }

    // Two stations at one place (the same azimuth and distance; the centre is the only station
    // at the origin) are refused, with the later one's line.
    void same_place() {
        for (std::size_t i = 0; i < a_.stations.size(); ++i) {
            const station& si = a_.stations[i];
            for (std::size_t k = 0; k < i; ++k) {
                const station& sk = a_.stations[k];
                if (si.centre || sk.centre || si.azimuth != sk.azimuth || si.radius != sk.radius) {
                    continue;
                }
                recordio::io_fail("line " + std::to_string(lines_[i]) + " of " + in_.name() +
                                  " gives the azimuth " + recordio::real_text(si.azimuth) + " of " +
                                  recordio::quoted_name(sk.file) +
                                  " again: two stations cannot stand at one place");
            }
        }
    }

    recordio::source in_;
    std::filesystem::path folder_;
    array_layout a_;
    std::vector<long> lines_;  // the line of each station
    long radius_line_ = 0;
};

}  // namespace

array_layout read_array(std::string_view name) { return array_reader(name).read(); }

double reference_radius(const array_layout& a) {
    // Summed as departures from the first, so that equal radii give that radius to the bit.
    const double r0 = a.stations[static_cast<std::size_t>(a.circle.front())].radius;
    double sum = 0.0;
    for (const int k : a.circle) sum += a.stations[static_cast<std::size_t>(k)].radius - r0;
    return r0 + sum / static_cast<double>(a.circle.size());
}

void note_others(const array_layout& a) {
    for (const int k : a.others) {
        const station& st = a.stations[static_cast<std::size_t>(k)];
        recordio::warn(recordio::quoted_name(st.file) + " stands off the circle (" +
                       recordio::real_text(st.radius) + " m from the centre): no method uses it; " +
                       "its spectrum is in psd.txt and its check in stations.txt");
    }
}

void open_records(const array_layout& a) {
    for (const station& st : a.stations) {
        recordio::source in;
        recordio::open_old_or_fail(in, st.file);
    }
}

}  // namespace phasevel
