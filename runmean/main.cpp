// runmean: one pass of a running average over several data files, chained through state files.
// Standard input: log_flag; pass_index pass_total; x_limit; then, one per line, the names of the
// previous-state file, the data file and the output file.
// Output: the output file, one state record per record of the curve; nothing on standard output.
#include "recordio/recordio.h"
#include "runmean/pass.h"

#include <cstdint>
#include <string>

namespace {

constexpr const char* usage =
    "Usage: runmean < control.txt\n"
    "Runs one pass of a running average over several data files: adds the values of one data\n"
    "file to the state left by the pass before and writes the new state. The last pass writes\n"
    "per record the mean, the standard deviation, the smallest and largest value and the\n"
    "half-widths of the 95% and 99% confidence intervals of the mean (Student's t).\n"
    "\n"
    "Standard input, six control values:\n"
    "  log_flag               1: average the common logarithms of the values; else the values\n"
    "  pass_index pass_total  this pass and the number of passes (1: first pass, not reading\n"
    "                         a previous state; pass_index = pass_total: last pass)\n"
    "  x_limit                a later pass ends at the first state record with x above it\n"
    "  previous-state file    one name per line\n"
    "  data file              lines 'x v'; a value of 999 is missing\n"
    "  output file            the new state, one 125-character record per line:\n"
    "                         x sum sum_sq count v_min v_max half95 half99, (3e20.10,i5,4e15.6)\n"
    "Nothing is written to standard output. A state or data file that ends on an unreadable\n"
    "line ends the pass there with a warning. The output file is replaced only once written.\n"
    "Exit status: 0; 2 when a control value is missing or unreadable, or a file cannot be\n"
    "opened or written (the data file, and after the first pass the previous-state file,\n"
    "must exist).\n";

}  // namespace

int main(int argc, char** argv) {
    recordio::set_tool("runmean");
    recordio::answer_info_args(argc, argv, usage);
    recordio::source& ctl = recordio::source::std_in();

    // The six control values.
    std::int32_t log_flag = 0, pass_index = 0, pass_total = 0;
    double x_limit = 0.0;
    std::string state_field, data_field, output_field;
    recordio::read_list_or_fail(ctl, {log_flag}, "log_flag");
    recordio::read_list_or_fail(ctl, {pass_index, pass_total}, "pass_index and pass_total");
    recordio::read_list_or_fail(ctl, {x_limit}, "x_limit");
    recordio::read_field_or_fail(ctl, state_field, "the previous-state file name");
    recordio::read_field_or_fail(ctl, data_field, "the data file name");
    recordio::read_field_or_fail(ctl, output_field, "the output file name");
    const std::string_view state_name = recordio::trim_name(state_field);
    const std::string_view data_name = recordio::trim_name(data_field);
    const std::string_view output_name = recordio::trim_name(output_field);

    // The kind of pass, from two independent tests.
    runmean::pass_settings p;
    p.log_flag = log_flag;
    p.first = pass_index == 1;
    p.last = pass_index == pass_total;
    p.x_limit = x_limit;

    // The files. Both input files must exist before the output is touched; on a first pass the
    // previous-state file is not read, and a missing one is created empty.
    recordio::source prev, data;
    if (!p.first) recordio::open_old_or_fail(prev, state_name);
    recordio::open_old_or_fail(data, data_name);
    if (p.first) recordio::create_if_missing(state_name);
    recordio::sink out;
    out.open_replace(output_name);

    runmean::run_pass(p, prev, data, out);

    prev.close();
    data.close();
    out.close();
    recordio::stop_normal();
}
