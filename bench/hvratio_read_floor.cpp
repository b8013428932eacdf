// hvratio_read_floor: the read floor of an hvratio run, for the benchmark only: every line of a
// records file read once through the record layer and its four values (time, Z, N, E) scanned,
// as hvratio's reading thread does for every record of a window, and nothing else. Prints the
// number of records and the sum of their components (so that nothing is optimised away).
//   usage: hvratio_read_floor RECORDS
#include <string_view>

#include "recordio/recordio.h"

int main(int argc, char** argv) {
    recordio::set_tool("hvratio_read_floor");
    if (argc != 2) recordio::io_fail("usage: hvratio_read_floor RECORDS");
    recordio::source in;
    recordio::open_old_or_fail(in, argv[1]);
    std::string_view line;
    double sum = 0.0;
    double v[4];
    while (in.next_line(line) != recordio::line_status::end) {
        bool bad = false;
        if (recordio::scan_reals(line, v, 4, bad) == 4) sum += v[1] + v[2] + v[3];
    }
    recordio::sink::std_out().write_list(
        {"records", static_cast<double>(in.line_no()), "sum", sum});
    recordio::stop_normal();
}
