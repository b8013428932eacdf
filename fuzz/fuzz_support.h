// fuzz/fuzz_support.h: what the fuzz targets share: the stop that replaces the end of the tool,
// a scratch folder of the fuzzing process, and a check that aborts with a message (so that
// libFuzzer records the input as a crash).
#pragma once

#include "recordio/recordio.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// Thrown by recordio::io_fail (status 2, the report) and recordio::stop_normal (status 0).
struct stopped {
    int status;
    std::string what;
};

// A folder of this process's own for the files a target writes; removed at exit.
inline const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        namespace fs = std::filesystem;
        std::string tmpl = (fs::temp_directory_path() / "fuzz-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
        static const fs::path keep = tmpl;
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(keep, ec);
        });
        return fs::path(tmpl);
    }();
    return dir;
}

// Writes `bytes` to the file `name` in the scratch folder and returns its path.
inline std::string put_file(const char* name, std::string_view bytes) {
    const std::string path = (scratch() / name).string();
    std::FILE* fp = std::fopen(path.c_str(), "wb");
    if (fp == nullptr) std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), fp) != bytes.size())
        std::abort();
    if (std::fclose(fp) != 0) std::abort();
    return path;
}

// A broken expectation: the message, then abort (libFuzzer keeps the input).
[[noreturn]] inline void broken(const std::string& what) {
    std::string shown;  // bytes outside printable ASCII as \xHH
    for (const char c : what) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 0x20 && u < 0x7F) || c == '\n') {
            shown += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(u));
            shown += hex;
        }
    }
    std::fprintf(stderr, "fuzz check failed: %s\n", shown.c_str());
    std::abort();
}
#define FUZZ_CHECK(cond, what)                                         \
    do {                                                               \
        if (!(cond)) ::fuzz::broken(std::string(#cond ": ") + (what)); \
    } while (0)

}  // namespace fuzz
