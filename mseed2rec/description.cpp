// mseed2rec/description.cpp: the survey's description for programs and its summary for people.
#include "mseed2rec/description.h"

#include "mseed2rec/write_lines.h"

#include <cstdio>

namespace mseed2rec {

namespace {

// Joins the parts with one blank and ends the item with a newline: {"gap", "X", "5"} gives "gap X
// 5\n". An empty first part adds no blank before the next one, since s is still empty then.
std::string words(std::initializer_list<std::string> parts) {
    std::string s;
    for (const std::string& p : parts) s += (s.empty() ? "" : " ") + p;
    return s + "\n";
}

// "-" stands for a neighbour sample the channel does not have, as for a gap before its first
// sample or after its last.
std::string utc_or_none(const std::optional<utime>& t) { return t ? format_utc(*t) : "-"; }

// %.10g keeps up to ten significant digits and drops trailing zeros: 100.0 gives "100", and 1/3
// gives "0.3333333333".
std::string rate_word(double rate) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.10g", rate);
    return buf;
}

const char* kind_word(hole::kind k) {
    switch (k) {
    case hole::kind::gap: return "gap";
    case hole::kind::overlap: return "overlap";
    case hole::kind::offgrid: return "offgrid";
    }
    return "";
}

}  // namespace

// Items are built in the order the kinds must appear: origin, stations, holes, segments, records.
// The origin line gives the origin's UTC, the rate and the interval.
std::string description(const survey_plan& p, const std::vector<survey_station>& stations,
                        const std::vector<std::string>& paths) {
    const line_grid& g = p.grid;
    std::string out = words(
        {"origin", format_utc(g.time_of(p.origin)), rate_word(g.rate), interval_text(g.rate)});
    for (const survey_station& s : stations)
        out += words({"station", s.station, s.codes[0], s.codes[1], s.codes[2]});
    // Kind is the outer loop, so all gaps come before all overlaps and all overlaps before all
    // offgrid items. Within one kind, channels keep station order, and each channel's holes keep
    // their stored order.
    for (const hole::kind kind : {hole::kind::gap, hole::kind::overlap, hole::kind::offgrid}) {
        for (std::size_t c = 0; c < p.holes.size(); ++c) {
            // Holes are held per channel, three per station: c = 4 is station 1 (from 0), channel
            // 1, which is north.
            const std::string name = stations[c / 3].name(c % 3);
            for (const hole& h : p.holes[c]) {
                if (h.what != kind) continue;
                if (kind == hole::kind::gap)
                    out += words({kind_word(kind), name, utc_or_none(h.before),
                                  utc_or_none(h.after), std::to_string(h.count)});
                else
                    out += words({kind_word(kind), name, format_utc(h.from), format_utc(h.to),
                                  std::to_string(h.count)});
            }
        }
    }
    for (std::size_t k = 0; k < p.segments.size(); ++k) {
        const segment& s = p.segments[k];
        // FIRST is counted from the origin and TO is the instant of the segment's last line. With
        // first = origin + 10 and lines = 5, FIRST is 10 and TO is instant origin + 14. LINE is
        // "-" for a segment that was not written.
        out += words({"segment", std::to_string(k + 1), std::to_string(s.first - p.origin),
                      std::to_string(s.lines), format_utc(g.time_of(s.first)),
                      format_utc(g.time_of(s.first + s.lines - 1)),
                      s.line < 0 ? "-" : std::to_string(s.line)});
    }
    // Paths pair with stations by index. Each file holds the same p.written lines, so every
    // records item gives that same count.
    for (std::size_t k = 0; k < paths.size(); ++k)
        out += words({"records", stations[k].station, std::to_string(p.written), paths[k]});
    return out;
}

std::vector<std::string> summary(const survey_plan& p, const std::vector<survey_station>& stations,
                                 std::int64_t min_lines) {
    const line_grid& g = p.grid;
    std::vector<std::string> out;
    for (std::size_t c = 0; c < p.holes.size(); ++c) {
        const std::string name = stations[c / 3].name(c % 3);
        for (const hole& h : p.holes[c]) {
            std::string more;
            // An overlap's count is the number of instants left out, while an offgrid's count is
            // the number of samples left out. A gap gets no extra text.
            if (h.what == hole::kind::overlap)
                more = ": " + std::to_string(h.count) + " instant" + (h.count == 1 ? "" : "s") +
                       " left out";
            else if (h.what == hole::kind::offgrid)
                more = ": " + std::to_string(h.count) + " sample" + (h.count == 1 ? "" : "s") +
                       " left out";
            const std::string line = hole_text(g, name, h, more);
            out.push_back(line);
        }
    }
    for (std::size_t k = 0; k < p.segments.size(); ++k) {
        const segment& s = p.segments[k];
        std::string line = "segment " + std::to_string(k + 1) + " from " +
                           format_utc(g.time_of(s.first)) + " to " +
                           format_utc(g.time_of(s.first + s.lines - 1)) + ": " +
                           std::to_string(s.lines) + (s.lines == 1 ? " line" : " lines");
        // A negative line index marks a segment shorter than --min-lines, which was not written to
        // the records.
        if (s.line >= 0)
            line += ", lines " + std::to_string(s.line) + " to " +
                    std::to_string(s.line + s.lines - 1) + " of the records";
        else
            line += ", fewer than --min-lines " + std::to_string(min_lines) + ": left out";
        out.push_back(line);
    }
    // The closing line gives the origin, the interval, the number of segments, including those
    // left out, and the lines written per station.
    out.push_back("common data from " + format_utc(g.time_of(p.origin)) + ", interval " +
                  interval_text(g.rate) + " s: " + std::to_string(p.segments.size()) +
                  (p.segments.size() == 1 ? " segment, " : " segments, ") +
                  std::to_string(p.written) + " lines per station");
    return out;
}

}  // namespace mseed2rec
