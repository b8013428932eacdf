// mtsurvey-windows: the survey's candidate windows inside the segments of its records, and the
// screening's verdicts on them (candidates.h). Usage: see `usage`.
#include <string>
#include <string_view>
#include <vector>

#include "mtsurvey/candidates.h"
#include "mtsurvey/survey_description.h"
#include "recordio/recordio.h"
#include "windowlist/window_list.h"

namespace {

constexpr const char* usage =
    "Usage: mtsurvey-windows lay --window SECONDS --overlap PERCENT DESCRIPTION\n"
    "       mtsurvey-windows verdicts --window SECONDS --overlap PERCENT DESCRIPTION ACCEPTED\n"
    "Lays the candidate windows of a survey inside each written segment of its records\n"
    "(DESCRIPTION: what mseed2rec --survey wrote on standard output), never across a gap.\n"
    "lay       writes the candidates as a window list (count, length, interval, one start time\n"
    "          per line on the grid of the records files): the windows of gausspick's stream.\n"
    "verdicts  lays the same candidates, reads ACCEPTED (gausspick's result list) and writes one\n"
    "          line per candidate: number, segment, start in seconds from the origin, 1 accepted\n"
    "          or 0 rejected. Windows are matched by their record numbers.\n"
    "Exit status: 0; 2 when no window can be laid (a length that is not a whole number of\n"
    "samples, no segment long enough for one window), on a list that does not fit the\n"
    "candidates, a file that cannot be read or a usage error.\n";

// An option value that is not a number ends the tool as a usage error, naming the option and the
// value.
double real_option(std::string_view name, std::string_view v) {
    double x = 0.0;
    if (!recordio::parse_real(v, x)) {
        recordio::usage_fail(std::string(name) + " wants a number, not " +
                             recordio::quoted_name(v));
    }
    return x;
}

}  // namespace

int main(int argc, char** argv) {
    recordio::set_tool("mtsurvey-windows");
    recordio::answer_info_args(argc, argv, usage);
    if (argc < 2) recordio::usage_fail("no command (lay or verdicts)");
    const std::string_view command = argv[1];
    if (command != "lay" && command != "verdicts") {
        recordio::usage_fail("unknown command " + recordio::quoted_name(command));
    }
    double twin = 0.0;
    double overlap = 0.0;
    bool twin_set = false;
    bool overlap_set = false;
    std::vector<std::string> files;
    // Options and file names may come in any order; a repeated option keeps its last value.
    for (int i = 2; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--window" || a == "--overlap") {
            if (i + 1 >= argc) recordio::usage_fail(std::string(a) + " wants a value");
            // The value is taken from the next argument, whose presence the check above ensures.
            const double x = real_option(a, argv[++i]);
            (a == "--window" ? twin : overlap) = x;
            (a == "--window" ? twin_set : overlap_set) = true;
        } else {
            files.emplace_back(a);
        }
    }
    // lay takes DESCRIPTION only, verdicts also ACCEPTED; a missing or extra file name is a usage
    // error.
    const std::size_t want = command == "lay" ? 1 : 2;
    if (!twin_set || !overlap_set || files.size() != want) {
        recordio::usage_fail(command == "lay" ? "lay wants --window, --overlap and DESCRIPTION"
                                              : "verdicts wants --window, --overlap, DESCRIPTION "
                                                "and ACCEPTED");
    }

    const mtsurvey::survey_description d = mtsurvey::read_description(files[0]);
    mtsurvey::candidate_plan plan;
    // An empty string means the candidates were laid; otherwise it holds the reason, such as no
    // segment long enough for one window, and ends the tool.
    if (const std::string why = mtsurvey::lay_candidates(d, twin, overlap, plan); !why.empty()) {
        recordio::io_fail(why);
    }
    recordio::sink& out = recordio::sink::std_out();
    if (command == "lay") {
        mtsurvey::write_candidates(out, plan, d.dt);
        // The code below relies on stop_normal not returning, since files[1] exists only for
        // verdicts.
        recordio::stop_normal();
    }
    const windowlist::window_list accepted = windowlist::read_window_list(files[1]);
    std::vector<bool> v;
    // v receives one verdict per candidate; a list that does not fit the candidates yields a
    // reason instead.
    if (const std::string why = mtsurvey::verdicts(plan, accepted, v); !why.empty()) {
        recordio::io_fail(why);
    }
    // Writes one line per candidate: number, segment, start from the origin, and 1 or 0.
    mtsurvey::write_window_table(out, plan, d, v);
    recordio::stop_normal();
}
