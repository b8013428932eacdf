// mtsurvey/exchange.h: puts a finished results folder in the place of the previous one, so that
// a reader of the survey sees either the whole previous results or the whole new ones.
//
// place_folder(fresh, target, atomic)
//   fresh   in: a complete folder (the new results), on the same file system as target.
//   target  in: the name the results go by. It may be missing (a survey's first run).
//   atomic  in: true uses the system's exchange of two names where there is one (Linux
//           renameat2 with RENAME_EXCHANGE, macOS renamex_np with RENAME_SWAP); false, or a
//           file system without it (EINVAL, ENOSYS, ENOTSUP), takes the two-step way below.
//   returns how the folder was placed, or the failed step with its errno.
// After a success `target` holds what `fresh` held, and `fresh` holds the previous results
// (the caller removes it); when target was missing, `fresh` no longer exists.
//
// The two-step way: target is renamed to `fresh` + ".previous", fresh to target, then the
// previous results to `fresh`. Between the first two renames target does not exist; a failure
// of the second rename puts the previous results back under target. A machine that stops just
// between them leaves the previous results complete under the ".previous" name.
//
// Nothing is written to any stream; the caller reports.
#pragma once

#include <string>

namespace mtsurvey {

enum class placed {
    moved,      // target was missing: fresh renamed to target
    exchanged,  // one atomic exchange of the two names
    two_step,   // renamed aside, then into place
    failed,
};

struct place_result {
    placed how = placed::failed;
    int err = 0;       // errno of the failed step
    std::string step;  // the failed rename: "'a' to 'b'"
};

place_result place_folder(const std::string& fresh, const std::string& target, bool atomic = true);

// The name the two-step way keeps the previous results under for a moment.
std::string aside_name(const std::string& fresh);

}  // namespace mtsurvey
