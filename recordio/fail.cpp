// The failure channels: the run-time failure of the record layer, warnings and the normal stop.
#include "recordio/recordio.h"

#include "recordio/replace.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace recordio {

namespace {
const char* tool_name = "tool";
constexpr int io_failure_status = 2;  // the status of a run-time failure of the record layer

// Length of the UTF-8 sequence that begins at s[i] (2 to 4 bytes), or 0 when none does: no
// overlong forms, no surrogates, nothing beyond U+10FFFF.
std::size_t utf8_length(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (i + n > s.size() || at(i + 1) < lo || at(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    return n;
}

// A report is one line of text, whatever bytes of the input it quotes: a byte that a terminal
// would act on (a control character, a NUL that would also cut the line short) or that is not
// part of UTF-8 text is written as \xHH.
std::string printable(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c >= 0x20 && c < 0x7F) || c == '\t') {
            out += s[i++];
            continue;
        }
        const std::size_t n = c >= 0x80 ? utf8_length(s, i) : 0;
        if (n > 0) {
            out.append(s.substr(i, n));
            i += n;
            continue;
        }
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(c));
        out += hex;
        ++i;
    }
    return out;
}

void report(const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", tool_name, printable(what).c_str());
    std::fflush(stderr);
}
}  // namespace

// Every tool calls this first thing, so it also prepares the standard streams: on Windows, standard
// input and output go in binary mode, as every file is opened. Otherwise the C library would
// write each line end as CR LF and take a Ctrl-Z byte in the input for its end.
void set_tool(const char* name) {
    tool_name = name;
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

void answer_info_args(int argc, char** argv, const char* usage) {
    if (argc < 2 || argv[1] == nullptr) return;
    const std::string_view arg = argv[1];
    if (arg == "--help") {
        std::fputs(usage, stdout);
        stop_normal();
    }
    if (arg == "--version") {
        std::printf("%s %s\n", tool_name, version());
        stop_normal();
    }
}

const char* tool() { return tool_name; }

[[noreturn]] void io_fail(const std::string& what) {
    // Lines already written stay: standard output is flushed before the report. A file that was
    // to replace another is removed: the old one stays as it was.
    std::fflush(stdout);
    detail::remove_unfinished_files();
    report(what);
    std::exit(io_failure_status);
}

[[noreturn]] void usage_fail(const std::string& what) {
    io_fail(what + " (" + tool_name + " --help shows the usage)");
}

void warn(const std::string& what) { report(what); }

[[noreturn]] void stop_normal() {
    detail::remove_unfinished_files();  // a replacing file never closed is not complete
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int e = errno;
        std::fprintf(stderr, "%s: %s\n", tool_name,
                     failure_text("write", "standard output", e).c_str());
        std::fflush(stderr);
        std::_Exit(io_failure_status);  // stdout is broken: do not let exit() flush it again
    }
    std::exit(0);
}

}  // namespace recordio
