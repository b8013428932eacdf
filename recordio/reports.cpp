// The one way reports name files and word the failures of file operations, and the version that
// every tool shows.
#include "recordio/recordio.h"

#include <cerrno>
#include <cstring>

namespace recordio {

const char* version() { return RECORDIO_VERSION; }

std::string quoted_name(std::string_view name) {
    // Built piece by piece: "'" + std::string(name) + "'" draws a false -Wrestrict from GCC 12.
    std::string s;
    s.reserve(name.size() + 2);
    s += '\'';
    s += name;
    s += '\'';
    return s;
}

std::string failure_text(std::string_view what, std::string_view shown, int err) {
    std::string s = "cannot ";
    s += what;
    s += ' ';
    s += shown;
    s += ": ";
    s += std::strerror(err != 0 ? err : EIO);
    return s;
}

std::string file_failure(std::string_view what, std::string_view name, int err) {
    return failure_text(what, quoted_name(name), err);
}

std::string file_failure(std::string_view what, std::string_view name, const std::error_code& ec) {
    std::string s = "cannot ";
    s += what;
    s += ' ';
    s += quoted_name(name);
    s += ": ";
    s += ec.message();
    return s;
}

}  // namespace recordio
