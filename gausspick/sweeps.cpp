// The sweeps of all data files, in parallel.
#include "gausspick/sweeps.h"

#include "windowlist/cpus.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace gausspick {

std::vector<file_sweep> sweep_files(const std::vector<std::string>& names, const window_plan& plan,
                                    std::int32_t ncomp, std::int32_t nlen, unsigned threads) {
    std::vector<file_sweep> files(names.size());
    // Which files open: the ones before the first that does not are swept.
    std::size_t reached = 0;
    for (; reached < names.size(); ++reached) {
        recordio::source probe;
        if (!probe.open_old(names[reached])) {
            files[reached].open_error = probe.open_error();
            break;
        }
    }

    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < reached; i = next++) {
            recordio::source in;
            if (!in.open_old(names[i])) {  // gone since it was checked
                files[i].open_error = in.open_error();
                continue;
            }
            files[i].results = sweep_file(in, plan, ncomp, nlen);
            files[i].opened = true;
        }
    };
    const std::size_t n =
        std::min<std::size_t>(threads == 0 ? windowlist::usable_cpus() : threads, reached);
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < n; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    return files;
}

}  // namespace gausspick
