// The warning lines of the window screening.
#include "gausspick/warnings.h"

#include "recordio/recordio.h"

namespace gausspick {

namespace {

// Builds the prefix that every warning shares. Window iw counts from 1, so its first record is
// istart[iw - 1], and its last is first + nlen - 1; for example, istart 41 and nlen 40 give
// "window 3 (records 41 to 80) rejected: ".
std::string records_of(std::int32_t iw, const parablock& pb) {
    const std::int64_t first = pb.istart[static_cast<std::size_t>(iw - 1)];
    return "window " + std::to_string(iw) + " (records " + std::to_string(first) + " to " +
           std::to_string(first + pb.nlen - 1) + ") rejected: ";
}

}  // namespace

std::string early_window_text(std::int32_t iw, const parablock& pb) {
    return records_of(iw, pb) + "it starts before the first sample";
}

std::string uncovered_text(std::int32_t iw, const parablock& pb, const std::string& name,
                           bool ended, std::int64_t line) {
    const std::string file = recordio::quoted_name(name);
    if (ended) {
        if (line == 0) return records_of(iw, pb) + file + " is empty";
        return records_of(iw, pb) + file + " ends after line " + std::to_string(line);
    }
    // When the file did not end, `line` is the line that holds the value that could not be read.
    return records_of(iw, pb) + "unreadable value in line " + std::to_string(line) + " of " + file;
}

}  // namespace gausspick
