// The failure channels: the run-time failure of the record layer, warnings and the normal stop.
#include "recordio/recordio.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace recordio {

namespace {
const char* tool_name = "tool";
constexpr int io_failure_status = 2;  // the status of a run-time failure of the record layer
}  // namespace

void set_tool(const char* name) { tool_name = name; }

void answer_info_args(int argc, char** argv, const char* usage) {
    if (argc < 2 || argv[1] == nullptr) return;
    const std::string_view arg = argv[1];
    if (arg == "--help") {
        std::fputs(usage, stdout);
        stop_normal();
    }
    if (arg == "--version") {
        std::printf("%s %s\n", tool_name, RECORDIO_VERSION);
        stop_normal();
    }
}

const char* tool() { return tool_name; }

[[noreturn]] void io_fail(const std::string& what) {
    // Lines already written stay: standard output is flushed before the report.
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n", tool_name, what.c_str());
    std::fflush(stderr);
    std::exit(io_failure_status);
}

void warn(const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", tool_name, what.c_str());
    std::fflush(stderr);
}

[[noreturn]] void stop_normal() {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int e = errno;
        std::fprintf(stderr, "%s: cannot write standard output: %s\n", tool_name,
                     e != 0 ? std::strerror(e) : "write error");
        std::fflush(stderr);
        std::_Exit(io_failure_status);  // stdout is broken: do not let exit() flush it again
    }
    std::exit(0);
}

}  // namespace recordio
