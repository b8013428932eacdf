// mtsurvey-exchange: puts a finished results folder in the place of the previous one (mtsurvey's
// last step of a run). Usage: mtsurvey-exchange NEW TARGET. Afterwards TARGET holds what NEW
// held and NEW holds the previous results, or is gone when there were none.
#include "mtsurvey/exchange.h"
#include "recordio/recordio.h"

namespace {

constexpr const char* usage =
    "Usage: mtsurvey-exchange NEW TARGET\n"
    "Puts the folder NEW in the place of TARGET: one atomic exchange of the two names where the\n"
    "system has one, otherwise two renames. Afterwards TARGET holds what NEW held, and NEW\n"
    "holds what TARGET held (nothing remains under NEW when TARGET was missing).\n"
    "Exit status: 0; 2 when a rename fails (TARGET is then as it was).\n";

}  // namespace

int main(int argc, char** argv) {
    recordio::set_tool("mtsurvey-exchange");
    recordio::answer_info_args(argc, argv, usage);
    if (argc != 3) recordio::io_fail("usage: mtsurvey-exchange NEW TARGET");
    const mtsurvey::place_result r = mtsurvey::place_folder(argv[1], argv[2]);
    if (r.how == mtsurvey::placed::failed)
        recordio::io_fail(recordio::failure_text("rename", r.step, r.err));
    recordio::stop_normal();
}
