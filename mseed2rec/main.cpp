// mseed2rec: the three components of one station, read from miniSEED files, written as a record
// file (one line per sample instant: time, Z, N, E); a listing of what the files hold; or the
// common continuous segments of several stations, each station's written as a record file.
#include "mseed2rec/common_span.h"
#include "mseed2rec/listing.h"
#include "mseed2rec/options.h"
#include "mseed2rec/records.h"
#include "mseed2rec/select.h"
#include "mseed2rec/survey_run.h"
#include "mseed2rec/timeline.h"
#include "mseed2rec/write_lines.h"
#include "recordio/recordio.h"

#include <array>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    recordio::set_tool("mseed2rec");
    const mseed2rec::options opt = mseed2rec::parse_options(argc, argv);
    if (opt.check) recordio::stop_normal();
    if (!opt.survey.empty()) mseed2rec::run_survey(opt);

    // The output file, made before any file is read (a folder that does not exist ends the run
    // at once); it replaces the old one only once complete.
    recordio::sink file;
    if (!opt.output.empty()) file.open_replace(opt.output);

    // 1. Every record of every file; samples kept for the station, channels and times asked for.
    mseed2rec::keep_filter keep;
    if (!opt.station.empty()) keep.station = mseed2rec::station_key(opt.station);
    keep.channels = opt.channels;
    if (opt.start) keep.from = *opt.start;
    if (opt.end) keep.to = *opt.end;
    mseed2rec::store st;
    mseed2rec::read_files(opt.files, keep, st);

    // 2. Each channel's continuous spans, from the records whose samples were kept.
    const auto by_channel = mseed2rec::records_by_channel(st, true);
    std::vector<std::vector<mseed2rec::span>> spans(st.channels.size());
    for (std::size_t c = 0; c < st.channels.size(); ++c)
        spans[c] = mseed2rec::build_spans(by_channel[c]);

    if (opt.list) {
        mseed2rec::check_named(st, opt.station, opt.channels);
        recordio::sink::std_out().write_lines(mseed2rec::listing(st, spans));
        recordio::stop_normal();
    }

    // 3. The station and its three channels; 4. the lines, checked.
    const mseed2rec::choice ch = mseed2rec::choose(st, opt.station, opt.channels);
    std::array<std::vector<mseed2rec::span>, 3> chosen;
    std::array<std::string, 3> names;
    for (std::size_t k = 0; k < 3; ++k) {
        const auto c = static_cast<std::size_t>(ch.channels[k]);
        chosen[k] = spans[c];
        names[k] = st.channels[c].name();
        mseed2rec::note(mseed2rec::describe_channel(st, ch.channels[k], spans[c], true));
    }
    const mseed2rec::line_plan plan = mseed2rec::plan_lines(chosen, names, opt.start, opt.end);

    // 5. The lines.
    recordio::sink& out = opt.output.empty() ? recordio::sink::std_out() : file;
    mseed2rec::write_lines(plan, out);
    if (!opt.output.empty()) file.close();
    mseed2rec::note("lines from " + mseed2rec::format_utc(plan.time_of(0)) + ", interval " +
                    mseed2rec::interval_text(plan.rate) + " s: " + std::to_string(plan.lines) +
                    " lines");
    recordio::stop_normal();
}
