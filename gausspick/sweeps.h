// gausspick/sweeps.h: the sweeps of all data files, one file per task, on as many threads as the
// process may use.
#pragma once

#include <string>
#include <vector>

#include "gausspick/sweep.h"

namespace gausspick {

// What became of one data file.
struct file_sweep {
    bool opened = false;                 // false: the file could not be opened, or was not reached
    std::string open_error;              // why it could not be opened ("cannot open 'x': ...")
    std::vector<window_result> results;  // per window of plan.to_read, when opened
};

// Sweeps the files named in `names` (in that order). Every file is checked first, in order, for
// whether it opens; the files from the first one that does not are not swept (that one carries
// its open_error). The sweeps run on `threads` threads (0: windowlist::usable_cpus()), never more
// than files; the results do not depend on their number.
std::vector<file_sweep> sweep_files(const std::vector<std::string>& names, const window_plan& plan,
                                    std::int32_t ncomp, std::int32_t nlen, unsigned threads = 0);

}  // namespace gausspick
