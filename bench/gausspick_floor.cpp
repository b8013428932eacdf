// gausspick_floor: the floor of any gausspick run, for the benchmark only: reads every line of
// the named files once and parses every number on it. Prints the count of numbers and their sum
// (so that nothing is optimised away).
//   usage: gausspick_floor file...
#include <vector>

#include "recordio/recordio.h"

int main(int argc, char** argv) {
    recordio::set_tool("gausspick_floor");
    std::vector<double> v(4096);
    long long n = 0;
    double sum = 0.0;
    for (int a = 1; a < argc; ++a) {
        recordio::source in;
        recordio::open_old_or_fail(in, argv[a]);
        std::string_view line;
        while (in.next_line(line) != recordio::line_status::end) {
            bool bad = false;
            const int got = recordio::scan_reals(line, v.data(), static_cast<int>(v.size()), bad);
            for (int k = 0; k < got; ++k) sum += v[static_cast<std::size_t>(k)];
            n += got;
        }
    }
    recordio::sink::std_out().write_list({"numbers", static_cast<double>(n), "sum", sum});
    recordio::stop_normal();
}
