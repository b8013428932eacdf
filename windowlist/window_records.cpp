// windowlist/window_records.cpp: one pass over the records, the open windows' records kept.
#include "windowlist/window_records.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "recordio/recordio.h"

namespace windowlist {

namespace {

constexpr int values_per_record = 4;  // the time, Z, N, E

std::string line_of(long line, const recordio::source& in) {
    return "line " + std::to_string(line) + " of " + in.name();  // name() is quoted
}

}  // namespace

void read_windows(std::string_view records, const window_list& wl, const window_fn& fn) {
    const std::size_t nw = wl.istart.size();
    if (nw == 0) return;
    std::vector<std::size_t> order(nw);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return wl.istart[x] < wl.istart[y]; });

    recordio::source in;
    recordio::open_old_or_fail(in, records);

    const std::int64_t nlen = wl.nlen;
    const auto cap = static_cast<std::size_t>(2 * nlen);
    std::vector<double> z(cap), n(cap), e(cap);
    // The records base .. base + held - 1 stand at indices lo .. lo + held - 1.
    std::int64_t base = 0;
    std::int64_t held = 0;
    std::size_t lo = 0;
    std::size_t done = 0;  // windows of `order` handed over
    std::string_view line;
    while (done < nw) {
        const recordio::line_status status = in.next_line(line);
        if (status == recordio::line_status::end) {
            const std::size_t w = order[done];
            const std::int64_t first = wl.istart[w];
            recordio::io_fail("window " + std::to_string(w + 1) + " of " +
                              recordio::quoted_name(wl.name) + " (records " +
                              std::to_string(first) + " to " + std::to_string(first + nlen - 1) +
                              ") reaches past the end of " + in.name() +
                              ", which ends after line " + std::to_string(in.line_no()));
        }
        const std::int64_t rec = in.line_no();
        if (rec < wl.istart[order[done]]) continue;  // before every window still to come

        double v[values_per_record];
        bool bad = status == recordio::line_status::overlong;  // a line that cannot be read
        const int got = bad ? 0 : recordio::scan_reals(line, v, values_per_record, bad);
        if (got < values_per_record) {
            if (bad) recordio::io_fail("unreadable value in " + line_of(rec, in));
            recordio::io_fail(line_of(rec, in) + " holds " + std::to_string(got) +
                              (got == 1 ? " value" : " values") +
                              ": a record is a time and the three components Z, N, E");
        }
        if (!std::isfinite(v[1]) || !std::isfinite(v[2]) || !std::isfinite(v[3])) {
            recordio::io_fail(line_of(rec, in) + " holds a component that is not a finite number");
        }

        // Store the record after those held (they are its predecessors, base + held == rec),
        // moving the held ones to the front when the store is full: they are fewer than nlen,
        // all of the earliest window still open.
        if (held == 0) {
            base = rec;
            lo = 0;
        }
        if (lo + static_cast<std::size_t>(held) == cap) {
            const auto from = static_cast<std::ptrdiff_t>(lo);
            const auto to = static_cast<std::ptrdiff_t>(lo) + held;
            std::copy(z.begin() + from, z.begin() + to, z.begin());
            std::copy(n.begin() + from, n.begin() + to, n.begin());
            std::copy(e.begin() + from, e.begin() + to, e.begin());
            lo = 0;
        }
        const std::size_t at = lo + static_cast<std::size_t>(held);
        z[at] = v[1];
        n[at] = v[2];
        e[at] = v[3];
        ++held;

        // Hand over the windows that end here, then forget the records before the next one.
        while (done < nw && wl.istart[order[done]] + nlen - 1 == rec) {
            const std::size_t i = lo + static_cast<std::size_t>(wl.istart[order[done]] - base);
            fn(order[done], &z[i], &n[i], &e[i]);
            ++done;
        }
        if (done < nw && wl.istart[order[done]] > base) {
            const std::int64_t drop = std::min(held, wl.istart[order[done]] - base);
            lo += static_cast<std::size_t>(drop);
            held -= drop;
            base += drop;
        }
    }
}

}  // namespace windowlist
