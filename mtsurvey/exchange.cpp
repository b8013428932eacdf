// Placing a results folder: an atomic exchange of two names where the system has one, a rename
// when the target is missing, two renames otherwise.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE 1  // renameat2 and RENAME_EXCHANGE in <cstdio> (glibc 2.28 and later)
#endif
#include "mtsurvey/exchange.h"

#include "recordio/recordio.h"

#include <fcntl.h>
#include <cerrno>
#include <cstdio>

#if defined(__APPLE__)
#include <stdio.h>  // renamex_np, RENAME_SWAP, RENAME_EXCL (macOS 10.12 and later)
#endif

namespace mtsurvey {

namespace {

std::string rename_step(const std::string& from, const std::string& to) {
    return recordio::quoted_name(from) + " to " + recordio::quoted_name(to);
}

place_result fail(const std::string& step, int err) {
    place_result r;
    r.how = placed::failed;
    r.err = err;
    r.step = step;
    return r;
}

place_result done(placed how) {
    place_result r;
    r.how = how;
    return r;
}

// The system's exchange of two existing names: 0, or -1 with errno. ENOENT when target (or
// fresh) is missing; EINVAL, ENOSYS or ENOTSUP when this system or file system has none.
int exchange_names(const std::string& fresh, const std::string& target) {
#if defined(__linux__) && defined(RENAME_EXCHANGE)
    return renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE);
#elif defined(__APPLE__) && defined(RENAME_SWAP)
    return renamex_np(fresh.c_str(), target.c_str(), RENAME_SWAP);
#else
    (void)fresh;
    (void)target;
    errno = ENOSYS;
    return -1;
#endif
}

// fresh to target where target is missing: without replacing anything that appeared meanwhile
// where the system can say so (EEXIST then), a plain rename elsewhere.
int move_name(const std::string& fresh, const std::string& target) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
#elif defined(__APPLE__) && defined(RENAME_EXCL)
    if (renamex_np(fresh.c_str(), target.c_str(), RENAME_EXCL) == 0) return 0;
    if (errno != EINVAL && errno != ENOTSUP) return -1;
#endif
    return std::rename(fresh.c_str(), target.c_str());
}

bool no_exchange_here(int err) { return err == EINVAL || err == ENOSYS || err == ENOTSUP; }

place_result two_step(const std::string& fresh, const std::string& target) {
    const std::string aside = aside_name(fresh);
    if (std::rename(target.c_str(), aside.c_str()) != 0) {
        if (errno != ENOENT) return fail(rename_step(target, aside), errno);
        if (std::rename(fresh.c_str(), target.c_str()) != 0)
            return fail(rename_step(fresh, target), errno);
        return done(placed::moved);
    }
    if (std::rename(fresh.c_str(), target.c_str()) != 0) {
        const int err = errno;
        std::rename(aside.c_str(), target.c_str());  // the previous results back in place
        return fail(rename_step(fresh, target), err);
    }
    if (std::rename(aside.c_str(), fresh.c_str()) != 0)
        return fail(rename_step(aside, fresh), errno);
    return done(placed::two_step);
}

}  // namespace

std::string aside_name(const std::string& fresh) { return fresh + ".previous"; }

place_result place_folder(const std::string& fresh, const std::string& target, bool atomic) {
    if (!atomic) return two_step(fresh, target);
    // A target that appears or goes between two attempts sends the loop round once more; two
    // rounds cover one change by someone else, the third reports.
    for (int round = 0; round < 3; ++round) {
        if (exchange_names(fresh, target) == 0) return done(placed::exchanged);
        const int err = errno;
        if (no_exchange_here(err)) return two_step(fresh, target);
        if (err != ENOENT) return fail(rename_step(fresh, target), err);
        if (move_name(fresh, target) == 0) return done(placed::moved);
        if (errno != EEXIST && errno != ENOTEMPTY) return fail(rename_step(fresh, target), errno);
    }
    return fail(rename_step(fresh, target), EEXIST);
}

}  // namespace mtsurvey
