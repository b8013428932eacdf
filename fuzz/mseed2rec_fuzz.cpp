// Fuzz target: mseed2rec's reading path.
//
// The input is a miniSEED file. It is read as mseed2rec reads its files (every record parsed and
// decoded by the miniSEED library, samples kept), sorted into spans and listed; then, when the
// file holds a station with a trio of channels, the lines are planned and written. Any way the
// tool would end is allowed (a damaged record, a gap, ...); what is checked is what the later
// steps rely on: each span's runs are contiguous and hold its count of samples, overlaps lie
// inside their span, and the lines' columns cover every line exactly once.
#include "fuzz/fuzz_support.h"

#include "mseed2rec/common_span.h"
#include "mseed2rec/listing.h"
#include "mseed2rec/records.h"
#include "mseed2rec/select.h"
#include "mseed2rec/timeline.h"
#include "mseed2rec/write_lines.h"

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
        for (const mseed2rec::column_run& r : col) {
            FUZZ_CHECK(r.first == next && r.count > 0, "a column skips or repeats a line");
            next += r.count;
        }
        FUZZ_CHECK(next == p.lines, "a column does not cover every line");
    }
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
    } catch (const fuzz::stopped&) {}
    return 0;
}
