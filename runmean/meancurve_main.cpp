// meancurve: the running average of many curves in one process, the same to the byte as the
// chain of runmean passes over them.
//
// Command line (meancurve_options.h): meancurve [--log] [--x-limit X] -o OUT CURVE... or
// --list FILE in place of the curves. Runs one pass per curve (curve_chain.h), the last writing
// OUT, which is replaced once complete.
#include "recordio/recordio.h"
#include "runmean/curve_chain.h"
#include "runmean/curve_list.h"
#include "runmean/meancurve_options.h"

namespace {

// One text serves both answer_info_args and the option parser, so the help and the usage errors
// show the same wording.
constexpr const char* usage =
    "Usage: meancurve [--log] [--x-limit X] -o OUT CURVE...\n"
    "       meancurve [--log] [--x-limit X] -o OUT --list FILE\n"
    "Averages a curve over many curve files in one run and writes per record the mean, the\n"
    "standard deviation, the count, the smallest and largest value and the half-widths of the\n"
    "95% and 99% confidence intervals of the mean (Student's t). OUT is the same, byte for byte,\n"
    "as the output of the last pass of a chain of runmean passes over the same curves: pass k\n"
    "of K adds CURVE k to the state of pass k-1, with log_flag 1 under --log (else 0) and\n"
    "x_limit X; the states between the passes are kept in memory, never written.\n"
    "\n"
    "CURVE     lines 'x v' (free-form); a value of 999 is missing; records are paired by\n"
    "          position, and the average ends with the shortest curve\n"
    "OUT       one 125-character record per line, (3e20.10,i5,4e15.6): x mean std count\n"
    "          v_min v_max half95 half99; 999 marks an undefined value. Replaced only once\n"
    "          complete (it may be one of the curves)\n"
    "\n"
    "Options:\n"
    "  -o, --output OUT   the output file (required)\n"
    "  --list FILE        the curve files, one name per line (blanks at the end of a line are\n"
    "                     not part of the name; blank lines are passed over), in place of the\n"
    "                     CURVE operands; read as the curves are averaged\n"
    "  --log              average the common logarithms of the values (values <= 0 missing;\n"
    "                     999 is then a value)\n"
    "  --x-limit X        a pass after the first ends at the first record whose x is above X\n"
    "                     (default 1e30: no record is cut)\n"
    "  --help, --version\n"
    "\n"
    "A curve file that ends on an unreadable line ends its pass there, with a warning on\n"
    "standard error naming the file. Nothing is written to standard output.\n"
    "Exit status: 0; 2 on a usage error, a curve or list file that cannot be opened, a list\n"
    "that names no curve, or a failed write; OUT is then left as it was.\n";

}  // namespace

int main(int argc, char** argv) {
    recordio::set_tool("meancurve");
    recordio::answer_info_args(argc, argv, usage);
    const runmean::meancurve_options opt = runmean::parse_meancurve_options(argc, argv, usage);

    // The list source is declared outside the branch because a curve_list built on it keeps a
    // pointer to it, and the source must outlive that list for the whole chain.
    recordio::source list;
    // The list is opened here, before average_curves, which opens OUT only once the last curve is
    // open, so a missing list file ends the tool with OUT left as it was.
    if (opt.list_set) recordio::open_old_or_fail(list, opt.list);
    runmean::curve_list curves =
        opt.list_set ? runmean::curve_list(list) : runmean::curve_list(opt.curves);
    // average_curves returns 0 only when the first name is missing, and then it has not touched
    // OUT. The parser already rejects an empty operand list, so only a list file that is empty or
    // holds only blank lines gets here; the report then names that file through origin(), e.g.
    // "'list.txt' names no curve file".
    if (runmean::average_curves(opt.chain, curves, opt.output) == 0) {
        recordio::io_fail(curves.origin() + " names no curve file");
    }
    // The list is closed only after the chain, because the curve names are read from it lazily
    // while the passes run.
    list.close();
    recordio::stop_normal();
}
