// arrayplan: checks the setup of an analysis run and writes the driver fragment.
// Standard input: one control record of six values (idrun ncenter ncircle idcomp radius idskip).
// Standard output: the driver fragment, a shell script.
#include "arrayplan/plan.h"
#include "arrayplan/setup.h"
#include "recordio/recordio.h"

namespace {

// Handed to answer_info_args below; it documents the record layout, the fragment's contents and
// the exit codes.
constexpr const char* usage =
    "Usage: arrayplan < setup.txt > fragment.sh\n"
    "Checks the setup of an analysis run of a circular array and writes a shell fragment for\n"
    "the driver run.sh.\n"
    "\n"
    "Standard input: one control record of six values, read free-form:\n"
    "  idrun ncenter ncircle idcomp radius idskip\n"
    "  idrun    0: stop at once and write nothing\n"
    "  ncenter  sensors at the centre of the circle\n"
    "  ncircle  sensors around the circle\n"
    "  idcomp   1 vertical only, 2 horizontal only, 3 all three components\n"
    "  radius   radius of the circle in kilometres\n"
    "  idskip   non-zero: leave out the SPAC, H0, H1 and V estimates\n"
    "Standard output: the fragment. It sets idpsd, idhv, idarray, idcomp, idspec2pv and\n"
    "warning_flag and shows the array report and the analyses; for a centerless two-station\n"
    "array it prints an error request and exits 1 when run.\n"
    "Exit status: 0; 2 when the control record is missing or cannot be read, or a write fails.\n";

}  // namespace

int main(int argc, char** argv) {
    recordio::set_tool("arrayplan");
    recordio::answer_info_args(argc, argv, usage);
    arrayplan::setup s;
    // The braced list fixes the reading order, so it must match the order of the record; per the
    // usage text, a missing or unreadable record ends the run with status 2.
    recordio::read_list_or_fail(recordio::source::std_in(),
                                {s.idrun, s.ncenter, s.ncircle, s.idcomp, s.radius, s.idskip},
                                "the control record (idrun ncenter ncircle idcomp radius idskip)");
    // idrun 0 stops before anything is written, so standard output stays empty, without even the
    // #!/bin/sh line.
    if (s.idrun == 0) recordio::stop_normal();

    // Computed once, so the report, the plan and the writer agree on the station count, the
    // centring and the displayed radius.
    const arrayplan::derived d = arrayplan::derive(s);
    arrayplan::message_list msgs;
    // The report must come first so that its lines head the message list, with the plan's lines
    // after them.
    arrayplan::append_array_report(s, d, msgs);
    const arrayplan::flags f = arrayplan::plan_analyses(s, d, msgs);
    arrayplan::write_fragment(recordio::sink::std_out(), s, d, f, msgs);
    recordio::stop_normal();
}
