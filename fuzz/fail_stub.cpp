// The failure channels of the record layer for the fuzz targets, linked in place of
// recordio/fail.cpp: a failure or a normal stop throws fuzz::stopped instead of ending the
// process, so that one fuzzing process runs every input to its end, whichever way the tool would
// have ended. Warnings are dropped. Every function of recordio/fail.cpp is defined here, so that
// the linker never takes that file's object from the library.
#include "fuzz/fuzz_support.h"

namespace recordio {

namespace {
const char* tool_name = "fuzz";
}  // namespace

void set_tool(const char* name) { tool_name = name; }
const char* tool() { return tool_name; }
void answer_info_args(int, char**, const char*) {}

[[noreturn]] void io_fail(const std::string& what) { throw fuzz::stopped{2, what}; }
void warn(const std::string&) {}
[[noreturn]] void stop_normal() { throw fuzz::stopped{0, {}}; }

// The report texts: their wording does not matter here, only that they exist.
const char* version() { return "fuzz"; }
std::string quoted_name(std::string_view name) { return "'" + std::string(name) + "'"; }
std::string failure_text(std::string_view what, std::string_view shown, int) {
    return "cannot " + std::string(what) + " " + std::string(shown);
}
std::string file_failure(std::string_view what, std::string_view name, int err) {
    return failure_text(what, quoted_name(name), err);
}
std::string file_failure(std::string_view what, std::string_view name, const std::error_code&) {
    return failure_text(what, quoted_name(name), 0);
}

}  // namespace recordio
