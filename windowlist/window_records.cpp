// windowlist/window_records.cpp: one pass over the records, the open windows' records kept.
#include "windowlist/window_records.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace windowlist {

namespace {

// A zne line's first four values fill v[0..3]; a z reader fills only v[1], so v[1..3] always hold
// Z, N, E.
constexpr int values_per_record = 4;  // the time, Z, N, E

std::string line_of(std::int64_t line, const recordio::source& in) {
    return "line " + std::to_string(line) + " of " + in.name();  // name() is quoted
}

}  // namespace

// order_ lists the list positions sorted by first record; the stable sort keeps tied windows in
// list order. For istart {5, 3}, order_ is {1, 0}.
window_reader::window_reader(std::string_view records, const window_list& wl, record_columns cols)
    : wl_(wl), cols_(cols), order_(wl.istart.size()) {
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::size_t x, std::size_t y) { return wl.istart[x] < wl.istart[y]; });
    recordio::open_old_or_fail(in_, records);
    // Doubled in 64 bits, so a large nlen cannot overflow the 32-bit product before the size is
    // taken.
    const auto cap = static_cast<std::size_t>(2 * static_cast<std::int64_t>(wl.nlen));
    z_.resize(cap);
    if (cols_ == record_columns::zne) {
        n_.resize(cap);
        e_.resize(cap);
    }
}

bool window_reader::stop(std::string what) {
    failure_ = std::move(what);
    // Marking every window done makes each later next() return read_step::failed, told apart from
    // end by the non-empty failure_.
    done_ = order_.size();
    return false;
}

bool window_reader::read_record(std::string_view line, recordio::line_status status,
                                std::int64_t rec) {
    double v[values_per_record];
    // An overlong line counts as unreadable, so its values are never scanned.
    bool bad = status == recordio::line_status::overlong;  // a line that cannot be read
    if (cols_ == record_columns::zne) {
        const int got = bad ? 0 : recordio::scan_reals(line, v, values_per_record, bad);
        if (got < values_per_record) {
            if (bad) return stop("unreadable value in " + line_of(rec, in_));
            return stop(line_of(rec, in_) + " holds " + std::to_string(got) +
                        (got == 1 ? " value" : " values") +
                        ": a record is a time and the three components Z, N, E");
        }
        if (!std::isfinite(v[1]) || !std::isfinite(v[2]) || !std::isfinite(v[3])) {
            return stop(line_of(rec, in_) + " holds a component that is not a finite number");
        }
    } else {
        // The time passed over, Z read.
        const int got = bad ? 0 : recordio::scan_column(line, 1, v[1], bad);
        // got counts the values reached, the time included, so fewer than 2 means Z was absent or
        // unreadable.
        if (got < 2) {
            if (bad) return stop("unreadable value in " + line_of(rec, in_));
            return stop(line_of(rec, in_) + " holds " + std::to_string(got) +
                        (got == 1 ? " value" : " values") +
                        ": a record is a time and then the vertical component Z");
        }
        if (!std::isfinite(v[1])) {
            return stop(line_of(rec, in_) + " holds a Z that is not a finite number");
        }
    }

    // Store the record after those held (they are its predecessors, base + held == rec),
    // moving the held ones to the front when the store is full: they are fewer than nlen, all of
    // the earliest window still open.
    if (held_ == 0) {
        // With nothing held, the store restarts at this record at slot 0.
        base_ = rec;
        lo_ = 0;
    }
    // Compaction happens only before a record is stored while the current window is still short,
    // so fewer than nlen records are held. With a store of 2 * nlen, lo_ is then above nlen, so
    // copying them forward never overwrites a record not yet copied.
    if (lo_ + static_cast<std::size_t>(held_) == z_.size()) {
        const auto from = static_cast<std::ptrdiff_t>(lo_);
        const auto to = static_cast<std::ptrdiff_t>(lo_) + held_;
        std::copy(z_.begin() + from, z_.begin() + to, z_.begin());
        if (cols_ == record_columns::zne) {
            std::copy(n_.begin() + from, n_.begin() + to, n_.begin());
            std::copy(e_.begin() + from, e_.begin() + to, e_.begin());
        }
        lo_ = 0;
    }
    const std::size_t at = lo_ + static_cast<std::size_t>(held_);
    z_[at] = v[1];
    if (cols_ == record_columns::zne) {
        n_[at] = v[2];
        e_[at] = v[3];
    }
    ++held_;
    return true;
}

read_step window_reader::next(std::size_t& w, const double*& z, const double*& n,
                              const double*& e) {
    const std::size_t nw = order_.size();
    // Reached both after the last window and after stop(), which sets done_ to the count.
    if (done_ == nw) return failure_.empty() ? read_step::end : read_step::failed;
    const std::int64_t nlen = wl_.nlen;
    const std::int64_t first = wl_.istart[order_[done_]];
    // Forget the records before this window (the window handed over last kept them till now).
    if (held_ > 0 && first > base_) {
        // If every held record precedes this window, all are dropped and held_ becomes 0, so the
        // next record read resets base_.
        const std::int64_t drop = std::min(held_, first - base_);
        lo_ += static_cast<std::size_t>(drop);
        held_ -= drop;
        base_ += drop;
    }
    std::string_view line;
    // Reads until the held records run through the window's last record, first + nlen - 1. For
    // nlen 4 and first 3, that means records 3 to 6.
    while (held_ == 0 || base_ + held_ - 1 < first + nlen - 1) {
        const recordio::line_status status = in_.next_line(line);
        if (status == recordio::line_status::end) {
            const std::size_t wp = order_[done_];
            // The window is numbered from 1 here. line_no() after the end gives the file's last
            // line.
            stop("window " + std::to_string(wp + 1) + " of " + recordio::quoted_name(wl_.name) +
                 " (records " + std::to_string(first) + " to " + std::to_string(first + nlen - 1) +
                 ") reaches past the end of " + in_.name() + ", which ends after line " +
                 std::to_string(in_.line_no()));
            return read_step::failed;
        }
        const std::int64_t rec = in_.line_no();
        // The line number is the record number. Windows come in order of first record, so a line
        // before this window's first is before every later one.
        if (rec < first) continue;  // before every window still to come
        if (!read_record(line, status, rec)) return read_step::failed;
    }
    w = order_[done_];
    // In the example, after window {3..6} the next window at 5 drops 2 records: lo_ becomes 2 and
    // base_ 5, so i is 2.
    const std::size_t i = lo_ + static_cast<std::size_t>(first - base_);
    z = &z_[i];
    n = cols_ == record_columns::zne ? &n_[i] : nullptr;
    e = cols_ == record_columns::zne ? &e_[i] : nullptr;
    ++done_;
    return read_step::window;
}

std::int64_t window_reader::lines_to_end() {
    if (!failure_.empty()) return -1;
    std::string_view line;
    while (in_.next_line(line) != recordio::line_status::end) {}
    return in_.line_no();
}

void read_windows(std::string_view records, const window_list& wl, const window_fn& fn) {
    // Returning here means an empty list never opens the file and never builds a reader, whose
    // constructor needs at least one window.
    if (wl.istart.empty()) return;
    window_reader reader(records, wl, record_columns::zne);
    std::size_t w = 0;
    const double* z = nullptr;
    const double* n = nullptr;
    const double* e = nullptr;
    for (;;) {
        const read_step step = reader.next(w, z, n, e);
        if (step == read_step::end) return;
        // io_fail ends the tool, so fn is not called after a failure.
        if (step == read_step::failed) recordio::io_fail(reader.failure());
        fn(w, z, n, e);
    }
}

}  // namespace windowlist
