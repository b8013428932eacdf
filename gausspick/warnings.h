// gausspick/warnings.h: the warning lines of the window screening, one per rejected window that
// was not judged by the test:
//   window 3 (records 41 to 80) rejected: 'st02.txt' ends after line 62
#pragma once

#include <cstdint>
#include <string>

#include "gausspick/rpara.h"

namespace gausspick {

// The window starts before the first sample.
std::string early_window_text(std::int32_t iw, const parablock& pb);

// A file does not cover the window: `ended`, the file ended after line `line` (0 for an empty
// file); else the value that could not be read stands in line `line`.
std::string uncovered_text(std::int32_t iw, const parablock& pb, const std::string& name,
                           bool ended, std::int64_t line);

}  // namespace gausspick
