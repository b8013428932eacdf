// Fuzz target: mseed2rec's reading path.
//
// The input is a miniSEED file. It is read as mseed2rec reads its files (every record parsed and
// decoded by the miniSEED library, samples kept), sorted into spans and listed; then the file's
// stations that have a trio of channels are planned as a survey, and, when the file holds one
// station, its lines are planned and written. Any way the tool would end is allowed (a damaged
// record, a gap, ...); what is checked is what the later steps rely on: each span's runs are
// contiguous and hold its count of samples, overlaps lie inside their span, the lines' columns
// cover every line exactly once, the spans read from the headers alone are those read with the
// samples, the survey's segments are in order, disjoint, inside the lines, covered by every
// channel and met by no hole, and the lines of a window given by --start and --end are exactly
// the vertical channel's instants at or after its start and before its end.
#include "fuzz/fuzz_support.h"

#include "mseed2rec/common_span.h"
#include "mseed2rec/listing.h"
#include "mseed2rec/records.h"
#include "mseed2rec/select.h"
#include "mseed2rec/survey_plan.h"
#include "mseed2rec/timeline.h"
#include "mseed2rec/write_lines.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

void check_span(const mseed2rec::span& s) {
    std::int64_t next = 0;
    for (const mseed2rec::run& r : s.runs) {
        FUZZ_CHECK(r.first == next && r.count > 0 && r.data != nullptr, "runs not contiguous");
        next += r.count;
    }
    FUZZ_CHECK(next == s.count, "runs do not hold the span's count");
    for (const mseed2rec::overlap& o : s.overlaps)
        FUZZ_CHECK(o.first >= 0 && o.count > 0 && o.first + o.count <= s.count,
                   "overlap outside its span");
}

void check_plan(const mseed2rec::line_plan& p) {
    for (const auto& col : p.columns) {
        std::int64_t next = 0;
        for (const mseed2rec::run& r : col) {
            FUZZ_CHECK(r.first == next && r.count > 0, "a column skips or repeats a line");
            next += r.count;
        }
        FUZZ_CHECK(next == p.lines, "a column does not cover every line");
    }
}

// The spans from the headers alone must be those from the samples, overlaps aside (not compared).
void check_same_spans(const std::vector<mseed2rec::span>& with,
                      const std::vector<mseed2rec::span>& without) {
    FUZZ_CHECK(with.size() == without.size(), "spans from the headers differ in number");
    for (std::size_t k = 0; k < with.size(); ++k) {
        FUZZ_CHECK(with[k].start == without[k].start && with[k].count == without[k].count,
                   "a span from the headers differs");
        FUZZ_CHECK(with[k].overlaps.size() >= without[k].overlaps.size(),
                   "more overlaps from the headers");
        for (const mseed2rec::overlap& o : without[k].overlaps)
            FUZZ_CHECK(!o.compared && !o.differ, "an overlap compared without samples");
    }
}

// The file's stations with one trio of channels each, planned as a survey.
void check_survey(const mseed2rec::store& st,
                  const std::vector<std::vector<mseed2rec::span>>& spans) {
    std::vector<std::string> stations;
    for (const auto& c : st.channels)
        if (std::find(stations.begin(), stations.end(), c.station()) == stations.end())
            stations.push_back(c.station());
    std::vector<std::vector<mseed2rec::span>> chosen;
    std::vector<std::string> names;
    for (const std::string& s : stations) {
        try {
            const mseed2rec::choice ch = mseed2rec::choose(st, s, {});
            for (const int c : ch.channels) {
                chosen.push_back(spans[static_cast<std::size_t>(c)]);
                names.push_back(st.channels[static_cast<std::size_t>(c)].name());
            }
        } catch (const fuzz::stopped&) {}
    }
    if (chosen.empty()) return;
    const mseed2rec::survey_plan p = mseed2rec::plan_survey(chosen, names, {}, {}, 2);
    std::int64_t end = 0, line = 0;
    for (const mseed2rec::segment& s : p.segments) {
        FUZZ_CHECK(s.lines > 0 && s.first >= end && s.first + s.lines <= p.grid.lines,
                   "segments out of order, overlapping or outside the lines");
        FUZZ_CHECK(s.line == (s.lines >= 2 ? line : -1), "a segment's first line misnumbered");
        if (s.line >= 0) line += s.lines;
        end = s.first + s.lines;
        for (std::size_t c = 0; c < chosen.size(); ++c) {
            const mseed2rec::cover cv = mseed2rec::cover_channel(p.grid, chosen[c], false);
            FUZZ_CHECK(mseed2rec::covers(cv.runs, s), "a segment not covered by a channel");
            for (const mseed2rec::hole& h : cv.holes)
                FUZZ_CHECK(h.first + h.count <= s.first || h.first >= s.first + s.lines ||
                               h.what == mseed2rec::hole::kind::offgrid,
                           "a hole inside a segment");
        }
    }
    FUZZ_CHECK(line == p.written, "the lines written miscounted");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path =
        fuzz::put_file("input.mseed", {reinterpret_cast<const char*>(data), size});
    try {
        mseed2rec::store st;
        mseed2rec::read_files({path}, {}, st);
        std::vector<std::vector<const mseed2rec::record*>> by_channel(st.channels.size());
        for (const mseed2rec::record& r : st.records) {
            FUZZ_CHECK(r.channel >= 0 && static_cast<std::size_t>(r.channel) < st.channels.size(),
                       "record of no channel");
            by_channel[static_cast<std::size_t>(r.channel)].push_back(&r);
        }
        std::vector<std::vector<mseed2rec::span>> spans(st.channels.size());
        for (std::size_t c = 0; c < st.channels.size(); ++c) {
            spans[c] = mseed2rec::build_spans(by_channel[c]);
            for (const mseed2rec::span& s : spans[c]) check_span(s);
        }
        (void)mseed2rec::listing(st, spans);
        {
            mseed2rec::store heads;
            mseed2rec::keep_filter none;
            none.samples = false;
            mseed2rec::read_files({path}, none, heads);
            const auto by_channel_h = mseed2rec::records_by_channel(heads, false);
            for (std::size_t c = 0; c < st.channels.size(); ++c)
                check_same_spans(spans[c], mseed2rec::build_spans(by_channel_h[c]));
        }
        try {
            check_survey(st, spans);
        } catch (const fuzz::stopped&) {}

        const mseed2rec::choice ch = mseed2rec::choose(st, "", {});
        std::array<std::vector<mseed2rec::span>, 3> chosen;
        std::array<std::string, 3> names;
        for (std::size_t k = 0; k < 3; ++k) {
            chosen[k] = spans[static_cast<std::size_t>(ch.channels[k])];
            names[k] = st.channels[static_cast<std::size_t>(ch.channels[k])].name();
        }
        const mseed2rec::line_plan plan = mseed2rec::plan_lines(chosen, names, {}, {});
        check_plan(plan);
        if (plan.lines <= 100000) {
            recordio::sink out;
            out.open_replace((fuzz::scratch() / "out.txt").string());
            mseed2rec::write_lines(plan, out);
            out.close();
        }
        // A window from a microsecond before the second line's instant to the last line's.
        if (plan.lines >= 3) {
            const mseed2rec::utime start = plan.time_of(1) - 1;
            const mseed2rec::utime end = plan.time_of(plan.lines - 1);
            const mseed2rec::line_plan cut = mseed2rec::plan_lines(chosen, names, start, end);
            check_plan(cut);
            FUZZ_CHECK(cut.time_of(0) >= start && cut.time_of(-1) < start,
                       "the first line is not the first instant at or after the start");
            FUZZ_CHECK(cut.time_of(cut.lines - 1) < end && cut.time_of(cut.lines) >= end,
                       "the last line is not the last instant before the end");
        }
    } catch (const fuzz::stopped&) {}
    return 0;
}
