// mseed2rec/survey_run.cpp: the survey of several stations, from the files to the description and
// the records files.
#include "mseed2rec/survey_run.h"

#include "mseed2rec/description.h"
#include "mseed2rec/listing.h"
#include "mseed2rec/records.h"
#include "mseed2rec/select.h"
#include "mseed2rec/survey_plan.h"
#include "mseed2rec/timeline.h"
#include "mseed2rec/write_lines.h"
#include "recordio/recordio.h"

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace mseed2rec {

namespace {

// What the first reading leaves for the rest of the run: the stations and their channels'
// spans (three per station), and the files that hold each station's channels.
struct first_reading {
    std::vector<survey_station> stations;
    std::vector<std::vector<span>> spans;
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> files;  // per station, in the order given
};

first_reading read_headers(const options& opt) {
    store st;
    keep_filter none;
    none.samples = false;
    // Every record is decoded once, to check it: the survey's stations' by their own (second)
    // reading when there is one, every other one by this one.
    if (!opt.dir.empty()) none.decode_stations = opt.survey;
    read_files(opt.files, none, st);
    const auto by_channel = records_by_channel(st, false);

    first_reading fr;
    for (const std::string& key : opt.survey) {
        const choice ch = choose(st, key, opt.channels);
        survey_station s;
        s.station = ch.station;
        std::set<int> files;
        for (std::size_t k = 0; k < 3; ++k) {
            const auto c = static_cast<std::size_t>(ch.channels[k]);
            s.codes[k] = st.channels[c].cha;
            std::vector<span> spans = build_spans(by_channel[c]);
            // Overlaps are compared on the samples of the records concerned, read again.
            const std::vector<std::size_t> again = records_near_overlaps(st, by_channel[c], spans);
            if (!again.empty()) {
                store space;  // the samples compared, gone once compared
                load_samples(st, again, space);
                spans = build_spans(by_channel[c]);
                for (const std::size_t r : again) st.records[r].data = nullptr;
            }
            for (span& sp : spans) drop_samples(sp);  // none beyond the comparisons
            note(describe_channel(st, ch.channels[k], spans, false));
            for (const record* r : by_channel[c]) files.insert(r->file);
            fr.names.push_back(st.channels[c].name());
            fr.spans.push_back(std::move(spans));
        }
        std::vector<std::string> names;
        for (const int f : files) names.push_back(st.files[static_cast<std::size_t>(f)]);
        fr.files.push_back(std::move(names));
        fr.stations.push_back(std::move(s));
    }
    return fr;
}

// The station's samples for the lines of the written segments, as runs of line indices, one
// list per channel (vertical, north, east); `st` receives them (emptied first). Every record of
// the station in its files is decoded, also when no segment is written.
std::array<std::vector<run>, 3> read_station(const survey_plan& p, const survey_station& s,
                                             const std::vector<std::string>& files, store& st) {
    std::int64_t first = -1, end = 0;
    for (const segment& seg : p.segments) {
        if (seg.line < 0) continue;
        if (first < 0) first = seg.first;
        end = seg.first + seg.lines;
    }
    keep_filter keep;
    keep.station = s.station;
    keep.channels.assign(s.codes.begin(), s.codes.end());
    keep.samples = first >= 0;
    keep.from = p.grid.time_of(first);
    keep.to = p.grid.time_of(end);
    keep.decode_stations = {s.station};  // the other stations' records: by their own reading,
    keep.decode_listed = true;           // or by the first
    keep.notes = false;                  // the first reading told of the files' control headers
    st.clear();
    read_files(files, keep, st);
    const auto by_channel = records_by_channel(st, false);

    std::array<std::vector<run>, 3> columns;
    for (std::size_t k = 0; k < 3 && keep.samples; ++k) {
        const std::string name = s.name(k);
        std::size_t c = 0;
        while (c < st.channels.size() && st.channels[c].name() != name) ++c;
        std::vector<span> spans;
        if (c < st.channels.size()) spans = build_spans(by_channel[c]);
        // The first reading compared every overlap: one not compared now reaches outside the
        // records kept, and what it found stands.
        columns[k] = cover_channel(p.grid, spans, true).runs;
        for (const segment& seg : p.segments) {
            if (seg.line >= 0 && !covers(columns[k], seg))
                recordio::io_fail("the files changed between their two readings: " + name +
                                  " lacks samples from " + format_utc(p.grid.time_of(seg.first)) +
                                  " to " + format_utc(p.grid.time_of(seg.first + seg.lines - 1)));
        }
    }
    return columns;
}

}  // namespace

void run_survey(const options& opt) {
    // The records files, made before any file is read (a folder that does not exist ends the run
    // at once); each replaces the old one only when every one is complete.
    std::vector<std::string> paths;
    std::deque<recordio::sink> sinks;
    std::vector<recordio::sink*> open;
    if (!opt.dir.empty()) {
        const std::string dir = opt.dir.back() == '/' ? opt.dir : opt.dir + "/";
        for (const std::string& key : opt.survey) {
            paths.push_back(dir + key + ".txt");
            open.push_back(&sinks.emplace_back());
            open.back()->open_replace(paths.back());
        }
    }

    // 1. The headers; the plan.
    first_reading fr = read_headers(opt);
    const survey_plan p = plan_survey(fr.spans, fr.names, opt.start, opt.end, opt.min_lines);
    for (const std::string& line : summary(p, fr.stations, opt.min_lines)) note(line);
    if (p.segments.empty())
        recordio::io_fail("no common data: no instant from " + format_utc(p.grid.time_of(0)) +
                          " to " + format_utc(p.grid.time_of(p.grid.lines - 1)) +
                          " at which every channel of every station has a sample");
    fr.spans = {};

    if (!opt.dir.empty()) {
        // 2. Station after station, the records files.
        const time_column tc = time_column_for(p.grid.rate);
        store st;  // one station's samples at a time, in the same memory
        for (std::size_t s = 0; s < fr.stations.size(); ++s) {
            const auto columns = read_station(p, fr.stations[s], fr.files[s], st);
            for (const segment& seg : p.segments)
                if (seg.line >= 0)
                    write_lines(columns, seg.first, seg.lines, p.origin, tc, *open[s]);
        }
        recordio::sink::close_together(open);
    }
    recordio::sink::std_out().write_lines(description(p, fr.stations, paths));
    recordio::stop_normal();
}

}  // namespace mseed2rec
