// windowlist/window_list.cpp: reading and writing the window list.
#include "windowlist/window_list.h"

#include <cmath>

#include "recordio/recordio.h"
#include "windowlist/window_arith.h"

namespace windowlist {

namespace {

// This reports the line of the most recent read. Each check therefore runs right after the read of
// the value it tests.
std::string at_line(const recordio::source& in) {
    return " in line " + std::to_string(in.line_no()) + " of " + in.name();  // name() is quoted
}

// One value, the first item of the next line; a failure names the file and the line.
template <typename T>
void read_one(recordio::source& in, T& v, const char* what) {
    // read_list fills just v. Any status other than ok goes to io_fail, with what was being read
    // added to the message.
    const recordio::read_result r = recordio::read_list(in, {v});
    if (r.outcome != recordio::read_status::ok)
        recordio::io_fail(r.error + ", reading " + what + " of the window list");
}

}  // namespace

// The order is fixed: the count, the length, the interval, then one start time per window.
window_list read_window_list(std::string_view name) {
    window_list wl;
    wl.name = std::string(name);
    recordio::source in;
    recordio::open_old_or_fail(in, name);

    std::int32_t nwin = 0;
    read_one(in, nwin, "the number of windows");
    if (nwin < 0) {
        recordio::io_fail("number of windows " + std::to_string(nwin) + at_line(in) +
                          " is negative");
    }
    read_one(in, wl.twin, "the window length");
    // The length's line is saved here because its check waits until dt is read, and by then
    // line_no() has moved on.
    const long twin_line = in.line_no();
    read_one(in, wl.dt, "the sampling interval");
    // Written as !(>) and !isfinite so that a NaN is refused.
    if (!(wl.dt > 0.0) || !std::isfinite(wl.dt)) {
        recordio::io_fail("sampling interval " + recordio::real_text(wl.dt) + at_line(in) +
                          " is not a positive number");
    }
    const std::string window = "window length " + recordio::real_text(wl.twin) + " in line " +
                               std::to_string(twin_line) + " of " + recordio::quoted_name(name);
    // This runs only after dt has passed as positive and finite, so the quotient twin / dt is
    // never a division by zero or by NaN.
    if (!window_samples(wl.twin, wl.dt, wl.nlen)) {
        recordio::io_fail(window + " gives no 32-bit count of samples at sampling interval " +
                          recordio::real_text(wl.dt));
    }
    if (wl.nlen < min_window) {
        recordio::io_fail(window + " gives " + std::to_string(wl.nlen) +
                          " samples at sampling interval " + recordio::real_text(wl.dt) +
                          ", fewer than " + std::to_string(min_window));
    }
    for (std::int32_t w = 0; w < nwin; ++w) {
        double t = 0.0;
        read_one(in, t, "a window start time");
        std::int32_t k = 0;
        // k < 1 refuses times before record 1. For example, t = -0.4 at dt 0.25 gives trunc(-1.1)
        // + 1 = 0.
        if (!start_record(t, wl.dt, k) || k < 1) {
            recordio::io_fail("start time " + recordio::real_text(t) + at_line(in) +
                              " lies before the first record (or beyond any record number)");
        }
        // start and istart grow together, so index w refers to the same window in both.
        wl.start.push_back(t);
        wl.istart.push_back(k);
    }
    return wl;
}

void write_window_list(recordio::sink& out, std::int32_t nlen, double dt,
                       const std::vector<std::int32_t>& istart) {
    // Each value goes on a line of its own, in the same order read_window_list reads them. Lengths
    // and starts are written as times, nlen × dt and (k - 1) × dt, not as counts.
    out.write_fmt("(i14)", {static_cast<std::int32_t>(istart.size())});
    out.write_fmt("(f14.8)", {static_cast<double>(nlen) * dt});
    out.write_fmt("(f14.8)", {dt});
    for (const std::int32_t k : istart) out.write_fmt("(f14.8)", {static_cast<double>(k - 1) * dt});
}

// An f14.8 field that cannot hold the value comes out as asterisks. For example, istart 10000001
// at dt 0.01 gives 100000 s, which does not fit, while 99999.99 s does.
bool start_fits(std::int32_t istart, double dt) {
    return recordio::format_line("(f14.8)", {static_cast<double>(istart - 1) * dt}).find('*') ==
           std::string::npos;
}

}  // namespace windowlist
