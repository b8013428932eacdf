// gausspick/screen_reread.h: the window screening by the straightforward reading pattern, for the
// benchmark and as the reference of the tests: for each window in turn, every data file is
// opened, the lines before the window are skipped from the file's first line, the window's
// records are read and the file is closed. The cost grows with the start of each window, over a
// long record quadratically. Verdicts and warnings are those of `screen` (screen.h).
#pragma once

#include "gausspick/screen.h"

namespace gausspick {

void screen_reread(parablock& pb, const flblock& fb, warn_fn say = recordio::warn);

}  // namespace gausspick
