// mtsurvey-plan: the phasevel methods of arrayplan's plan for a control record, from arrayplan's
// analysis table (arrayplan/plan.h), so that the survey asks phasevel for the methods that the
// plan names without a copy of its rules. Usage: see `usage`.
#include <string>

#include "arrayplan/plan.h"
#include "arrayplan/setup.h"
#include "recordio/recordio.h"

namespace {

constexpr const char* usage =
    "Usage: mtsurvey-plan < CONTROL\n"
    "The phasevel methods that carry out the analyses arrayplan plans for the control record\n"
    "CONTROL (arrayplan's standard input: idrun ncenter ncircle idcomp radius idskip), one name\n"
    "per line in the order of the plan's lines; nothing when idrun is 0 or no analysis of the\n"
    "plan is a phase-velocity method.\n"
    "Exit status: 0; 2 when the control record is missing or cannot be read.\n";

}  // namespace

int main(int argc, char** argv) {
    recordio::set_tool("mtsurvey-plan");
    recordio::answer_info_args(argc, argv, usage);
    if (argc > 1)
        recordio::usage_fail(
            "no argument is taken (the control record is read from standard input)");
    arrayplan::setup s;
    recordio::read_list_or_fail(recordio::source::std_in(),
                                {s.idrun, s.ncenter, s.ncircle, s.idcomp, s.radius, s.idskip},
                                "the control record (idrun ncenter ncircle idcomp radius idskip)");
    if (s.idrun == 0) recordio::stop_normal();
    recordio::sink& out = recordio::sink::std_out();
    for (const std::string_view m : arrayplan::planned_methods(s, arrayplan::derive(s))) {
        out.write_line(std::string(m));
    }
    recordio::stop_normal();
}
