// recordio/folders.cpp: the folder that a tool's output files go into.
#include <filesystem>
#include <system_error>

#include "recordio/recordio.h"

namespace recordio {

void make_folder(std::string_view name) {
    std::error_code ec;
    const std::filesystem::path p(name);
    std::filesystem::create_directories(p, ec);
    std::error_code ignored;
    // A file in the way reads "Not a directory" whichever C++ library reports it (libc++ says
    // "File exists", and may report no error at all when the last name is a file).
    if ((ec && ec == std::errc::file_exists) ||
        (!ec && !std::filesystem::is_directory(p, ignored))) {
        ec = std::make_error_code(std::errc::not_a_directory);
    }
    if (ec) io_fail(file_failure("create the folder", name, ec));
}

}  // namespace recordio
