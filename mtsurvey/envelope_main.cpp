// mtsurvey-envelope: the min/max envelope per pixel column of each records file (envelope.h),
// for the picture of the records. The files are read at once, one per CPU.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "mtsurvey/envelope.h"
#include "mtsurvey/survey_description.h"
#include "recordio/recordio.h"
#include "windowlist/cpus.h"

namespace {

constexpr const char* usage =
    "Usage: mtsurvey-envelope --columns N --survey DESCRIPTION -d DIR RECORDS...\n"
    "Draws each records file of a survey (time from the origin, Z, N, E per line) as the lowest\n"
    "and highest value of each component in each of N columns over the survey's span, from its\n"
    "origin to the end of its last segment (DESCRIPTION: what mseed2rec --survey wrote):\n"
    "DIR/NAME gets one line per column that holds samples, 'x zlo zhi nlo nhi elo ehi', with an\n"
    "empty line wherever the time jumps by more than 1.5 intervals; DIR/STEM.scale (NAME\n"
    "without .txt) the largest absolute value of each component; DIR/segments.txt one line\n"
    "'from to' (seconds from the origin, the end not included) per written segment. NAME is the\n"
    "records file's own name.\n"
    "Exit status: 0; 2 on a file that cannot be read or written, a line that is no record, or a\n"
    "usage error.\n";

// One file's result, filled in by one worker: the envelope text, the peaks, and an error that
// stays empty when the file was drawn.
struct drawn {
    std::string text;
    std::array<double, 3> peak{};
    std::string error;
};

// Returns the part after the last '/', or the whole path when it has none; the outputs take this
// name.
std::string base_name(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

int main(int argc, char** argv) {
    recordio::set_tool("mtsurvey-envelope");
    recordio::answer_info_args(argc, argv, usage);
    int columns = 0;
    std::string survey;
    std::string dir;
    std::vector<std::string> files;
    // Options and records files may come in any order. Any word that is not one of the three
    // options, even one starting with '-', is taken as a records file.
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--columns" || a == "--survey" || a == "-d") {
            if (i + 1 >= argc) recordio::usage_fail(std::string(a) + " wants a value");
            const std::string_view v = argv[++i];
            if (a == "--columns") {
                std::int32_t n = 0;
                if (!recordio::parse_int(v, n) || n <= 0) {
                    recordio::usage_fail("--columns wants a whole number above 0");
                }
                columns = n;
            } else {
                (a == "-d" ? dir : survey) = std::string(v);
            }
        } else {
            files.emplace_back(a);
        }
    }
    // columns stays 0 unless --columns gave a positive count, so 0 means the option was not given.
    if (columns == 0 || survey.empty() || dir.empty() || files.empty()) {
        recordio::usage_fail("--columns, --survey, -d and a records file are needed");
    }
    // The span drawn: from the origin to the end of the last segment.
    const mtsurvey::survey_description d = mtsurvey::read_description(survey);
    std::int64_t end = 0;
    // The span ends at the end of the latest segment. Example: segments starting at 0 and 36000,
    // each with 36000 lines, give end = 72000 grid steps, which is 720 s at dt = 0.01.
    for (const auto& s : d.segments) end = std::max(end, s.first + s.lines);
    const double length = static_cast<double>(end) * d.dt;
    // !(length > 0.0) also catches a NaN dt.
    if (!(length > 0.0)) recordio::io_fail("no segment in " + recordio::quoted_name(survey));
    const double dt = d.dt;

    std::vector<drawn> out(files.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // Each thread claims the next file through the atomic counter, so every file is drawn
        // exactly once and each out[i] is written by a single thread. i is assigned in the loop
        // condition.
        for (std::size_t i; (i = next++) < files.size();) {
            out[i].error =
                mtsurvey::envelope_lines(files[i], columns, length, dt, out[i].text, out[i].peak);
        }
    };
    // At most one thread per file. The calling thread works as well, so only nthreads - 1 threads
    // are started; with nthreads of 0 or 1, the calling thread draws every file.
    const std::size_t nthreads = std::min<std::size_t>(windowlist::usable_cpus(), files.size());
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < nthreads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();

    // Errors are checked only after every thread has joined. The first failing file, in
    // command-line order, ends the tool before any output is written.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!out[i].error.empty()) recordio::io_fail(out[i].error);
    }
    {
        recordio::sink s;
        s.open_replace(dir + "/segments.txt");
        for (const auto& seg : d.segments) {
            // Segments that were not written are left out. Each line runs from first to first +
            // lines on the grid, with the end not included.
            if (!seg.written) continue;
            s.write_line(mtsurvey::grid_seconds(seg.first, d) + " " +
                         mtsurvey::grid_seconds(seg.first + seg.lines, d));
        }
        s.close();
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string name = base_name(files[i]);
        {
            recordio::sink s;
            s.open_replace(dir + "/" + name);
            s.write_lines(out[i].text);
            s.close();
        }
        // The .scale name drops a trailing .txt: both 'st01.txt' and 'st01' give st01.scale.
        if (name.ends_with(".txt")) name.resize(name.size() - 4);
        recordio::sink s;
        s.open_replace(dir + "/" + name + ".scale");
        s.write_list({out[i].peak[0], out[i].peak[1], out[i].peak[2]});
        s.close();
    }
    recordio::stop_normal();
}
