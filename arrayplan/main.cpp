// arrayplan: checks the setup of an analysis run and writes the driver fragment.
// Standard input: one control record of six values (idrun ncenter ncircle idcomp radius idskip).
// Standard output: the driver fragment, a shell script.
#include "arrayplan/plan.h"
#include "arrayplan/setup.h"
#include "recordio/recordio.h"

int main() {
    recordio::set_tool("arrayplan");
    arrayplan::setup s;
    recordio::read_list_or_fail(recordio::source::std_in(),
                                {s.idrun, s.ncenter, s.ncircle, s.idcomp, s.radius, s.idskip},
                                "the control record (idrun ncenter ncircle idcomp radius idskip)");
    if (s.idrun == 0) recordio::stop_normal();

    const arrayplan::derived d = arrayplan::derive(s);
    arrayplan::message_list msgs;
    arrayplan::append_array_report(s, d, msgs);
    const arrayplan::flags f = arrayplan::plan_analyses(s, d, msgs);
    arrayplan::write_fragment(recordio::sink::std_out(), s, d, f, msgs);
    recordio::stop_normal();
}
