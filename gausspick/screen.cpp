// gausspick/screen.cpp: the window screening, each data file read once.
//
// For each file the windows are taken in the order of their first record. The file's lines are
// read once; each line from the first record of the earliest unfinished window onwards is parsed
// once and kept in a ring. Every active window follows its own records through the ring from its
// own first line (a record that goes on into the next line makes windows that start inside it
// read differently from windows that start before it), and when its last record has come in,
// its samples are gathered from the ring and tested. A finished window's lines are dropped from
// the ring. The ring therefore holds at most the lines of the longest stretch of windows that
// are open at once, never the whole file.
#include "gausspick/screen.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string_view>
#include <vector>

#include "gausspick/dtrd.h"
#include "gausspick/jbtest.h"
#include "gausspick/moment.h"

namespace gausspick {

int judge_component(double* d, std::int32_t nlen) {
    double a = 0.0;
    double b = 0.0;
    dtrd(d, nlen, d, 1, b, a);
    double mean = 0.0;
    double sdev = 0.0;
    double var = 0.0;
    double skew = 0.0;
    double kurt = 0.0;
    moment(nlen, d, mean, sdev, var, skew, kurt);
    const double jb = skew * skew / 6.0 + (kurt + 3.0) * (kurt + 3.0) / 24.0;
    int ok = 0;
    jbtest(2, 2, nlen, jb, ok);
    return ok;
}

namespace {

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
    const std::string file = "'" + name + "'";
    if (ended) {
        if (line == 0) return records_of(iw, pb) + file + " is empty";
        return records_of(iw, pb) + file + " ends after line " + std::to_string(line);
    }
    return records_of(iw, pb) + "unreadable value in line " + std::to_string(line) + " of " + file;
}

namespace {

constexpr std::size_t ring_start = 1024;  // lines; the ring grows when a window needs more

// The parsed lines of one file from the first line of the earliest open window onwards.
// Entries are numbered from 0 in the order of their lines (blank lines are not kept: they add
// nothing to a free-form read). Each entry keeps the values its line gave, at most r of them;
// the values of successive entries follow each other in one buffer. When a buffer is full, the
// entries (values) still held are moved to its front, and it grows only when they fill more
// than half (a third) of it, so that storage follows the lines held, not the file.
class line_ring {
public:
    explicit line_ring(std::int64_t r) : r_(r) {}

    void clear() {
        head_ = tail_ = base_ = 0;
        vend_ = vbase_ = 0;
    }
    std::int64_t tail() const { return tail_; }

    std::int64_t line_no(std::int64_t e) const { return line_[at(e)]; }
    std::int64_t count(std::int64_t e) const { return scan_[at(e)].n; }
    const recordio::line_values& scan(std::int64_t e) const { return scan_[at(e)]; }
    const double* values(std::int64_t e) const {
        return &values_[static_cast<std::size_t>(offset_[at(e)] - vbase_)];
    }

    // Parses one line into a new entry at the tail (an overlong line is an entry whose scan
    // stops at once; a blank line makes none).
    void push(std::string_view line, bool overlong, std::int64_t line_no) {
        // n values need at least 2n - 1 characters.
        const std::int64_t room =
            std::min<std::int64_t>(r_, static_cast<std::int64_t>(line.size()) / 2 + 1);
        make_room(room);
        recordio::line_values lv;
        if (overlong) {
            lv.stopped = true;
        } else {
            lv = recordio::scan_line(line, &values_[static_cast<std::size_t>(vend_ - vbase_)],
                                     static_cast<int>(room));
            if (lv.blank) return;  // a blank line adds nothing to a read and changes nothing
        }
        const std::size_t s = at(tail_);
        line_[s] = line_no;
        scan_[s] = lv;
        offset_[s] = vend_;
        vend_ += lv.n;
        ++tail_;
    }

    // Forgets the entries before e.
    void drop_before(std::int64_t e) { head_ = std::max(head_, e); }

private:
    std::size_t at(std::int64_t e) const { return static_cast<std::size_t>(e - base_); }

    // Makes room for one more entry and `values` more values.
    void make_room(std::int64_t values) {
        if (at(tail_) == line_.size()) {
            const std::size_t live = static_cast<std::size_t>(tail_ - head_);
            if (live * 2 > line_.size() || line_.empty()) {
                const std::size_t cap = std::max(ring_start, line_.size() * 2);
                line_.resize(cap);
                scan_.resize(cap);
                offset_.resize(cap);
            }
            const std::size_t from = at(head_);
            std::move(line_.begin() + static_cast<std::ptrdiff_t>(from),
                      line_.begin() + static_cast<std::ptrdiff_t>(from + live), line_.begin());
            std::move(scan_.begin() + static_cast<std::ptrdiff_t>(from),
                      scan_.begin() + static_cast<std::ptrdiff_t>(from + live), scan_.begin());
            std::move(offset_.begin() + static_cast<std::ptrdiff_t>(from),
                      offset_.begin() + static_cast<std::ptrdiff_t>(from + live), offset_.begin());
            base_ = head_;
        }
        const std::size_t need = static_cast<std::size_t>(vend_ - vbase_ + values);
        if (need > values_.size()) {
            const std::int64_t vhead = head_ < tail_ ? offset_[at(head_)] : vend_;
            const std::size_t live = static_cast<std::size_t>(vend_ - vhead);
            const std::size_t from = static_cast<std::size_t>(vhead - vbase_);
            std::move(values_.begin() + static_cast<std::ptrdiff_t>(from),
                      values_.begin() + static_cast<std::ptrdiff_t>(from + live), values_.begin());
            vbase_ = vhead;
            // Room for three times the live values: each value is moved at most once per
            // two of its own lengths of new input.
            const std::size_t want = live + static_cast<std::size_t>(values);
            if (want * 3 > values_.size()) {
                values_.resize(std::max(want * 4, ring_start * static_cast<std::size_t>(4)));
            }
        }
    }

    std::int64_t r_;         // values wanted per record: the leading value and the components
    std::int64_t head_ = 0;  // first entry kept
    std::int64_t tail_ = 0;  // next entry
    std::int64_t base_ = 0;  // entry held at index 0 of the entry vectors
    std::int64_t vend_ = 0;  // next value (numbered from 0 over the file)
    std::int64_t vbase_ = 0; // value held at index 0 of values_
    std::vector<std::int64_t> line_;
    std::vector<recordio::line_values> scan_;
    std::vector<std::int64_t> offset_;
    std::vector<double> values_;
};

enum class rec { done, wait, bad };

// Where the reading of one record stands: the entry to look at next and the state of the
// free-form read.
struct cursor {
    std::int64_t x = 0;
    recordio::list_state st;
};

// Follows a record through the ring as a free-form read of r values would. On `done` the cursor
// moves to the start of the next record and, when v is not null, v[0..r) holds the record (v
// must then be given from the record's first line on). On `wait` the ring does not yet hold the
// record's last line; the cursor keeps its place. On `bad`, bad_line is the line of the value
// that cannot be read.
rec follow(const line_ring& ring, std::int64_t r, cursor& c, double* v, std::int64_t& bad_line) {
    for (; c.x < ring.tail(); ++c.x) {
        const int have = c.st.have;
        int take = 0;
        const recordio::list_step step =
            recordio::continue_list(c.st, ring.scan(c.x), static_cast<int>(r), take);
        if (v != nullptr) std::copy_n(ring.values(c.x), take, v + have);
        if (step == recordio::list_step::done) {
            c = cursor{c.x + 1, {}};
            return rec::done;
        }
        if (step == recordio::list_step::bad) {
            bad_line = ring.line_no(c.x);
            return rec::bad;
        }
    }
    return rec::wait;
}

// A window open in the current file: its first entry, where the reading of its records stands,
// the number of its records complete so far, and whether each of them was one line holding
// exactly its values (then the window's values lie in the ring as one block, record after
// record).
struct open_window {
    std::int32_t iw;
    std::int64_t first;
    cursor at;
    std::int32_t k;
    bool whole_lines;
};

// A warning waiting for its place: window, file (-1 for a window before the first sample).
struct pending_warning {
    std::int32_t iw;
    std::int32_t file;
    std::string text;
};

}  // namespace

void screen(parablock& pb, const flblock& fb, warn_fn say) {
    const std::size_t nwin = static_cast<std::size_t>(std::max(pb.nwin, 0));
    const std::int64_t nc = std::max(pb.ncomp, 0);
    const std::int64_t r = 1 + nc;  // values per record
    const std::size_t nlen = static_cast<std::size_t>(pb.nlen);
    pb.iflag.assign(nwin, 1);

    std::vector<pending_warning> warnings;
    // Windows whose first record lies in the files, in the order of their first record.
    std::vector<std::int32_t> order;
    for (std::size_t w = 0; w < nwin; ++w) {
        const auto iw = static_cast<std::int32_t>(w + 1);
        if (pb.istart[w] < 1) {
            pb.iflag[w] = 0;
            warnings.push_back({iw, -1, early_window_text(iw, pb)});
        } else {
            order.push_back(iw);
        }
    }
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t x, std::int32_t y) {
        return pb.istart[static_cast<std::size_t>(x - 1)] <
               pb.istart[static_cast<std::size_t>(y - 1)];
    });
    // Every window opens every file, a window that starts before the first sample too, so a
    // reading in stream order meets a missing file at the first window.
    const std::int32_t w0 = nwin > 0 ? 1 : 0;
    const auto by_place = [](const pending_warning& x, const pending_warning& y) {
        return x.iw != y.iw ? x.iw < y.iw : x.file < y.file;
    };

    line_ring ring(r);
    std::vector<open_window> open;
    std::vector<double> record;   // one record gathered from several lines
    std::vector<double> columns;  // the samples of one window, component m from [m * nlen]
    const std::size_t nfile = nwin == 0 ? 0 : static_cast<std::size_t>(std::max(pb.nfile, 0));
    for (std::size_t i = 0; i < nfile; ++i) {
        const auto file = static_cast<std::int32_t>(i);
        recordio::source in;
        if (!in.open_old(fb.fname[i])) {
            // The run ends where the window-by-window reading meets the failure: at window w0,
            // file i, after the warnings that come before that point.
            std::stable_sort(warnings.begin(), warnings.end(), by_place);
            for (const auto& w : warnings) {
                if (w.iw < w0 || (w.iw == w0 && w.file < file)) say(w.text);
            }
            recordio::open_old_or_fail(in, fb.fname[i]);
        }
        ring.clear();
        open.clear();
        std::size_t to_open = 0;  // next entry of `order` to open
        const auto uncovered = [&](std::int32_t iw, bool ended, std::int64_t line) {
            pb.iflag[static_cast<std::size_t>(iw - 1)] = 0;
            warnings.push_back({iw, file, uncovered_text(iw, pb, fb.fname[i], ended, line)});
        };
        std::string_view line;
        std::int64_t line_no = 0;
        while (to_open < order.size() || !open.empty()) {
            const recordio::line_status got_line = in.next_line(line);
            if (got_line == recordio::line_status::end) break;
            ++line_no;
            while (to_open < order.size() &&
                   pb.istart[static_cast<std::size_t>(order[to_open] - 1)] <= line_no) {
                const std::int64_t t = ring.tail();
                open.push_back({order[to_open], t, cursor{t, {}}, 0, true});
                ++to_open;
            }
            // Lines before every open window are skipped unexamined; blank lines add nothing
            // to a record.
            if (open.empty()) continue;
            ring.push(line, got_line == recordio::line_status::overlong, line_no);

            std::int64_t keep = ring.tail();
            for (std::size_t j = 0; j < open.size();) {
                open_window& w = open[j];
                bool gone = false;
                while (w.k < pb.nlen) {
                    // The common record: one line that holds all its values.
                    cursor& c = w.at;
                    if (c.x == ring.tail()) break;  // the record goes on in a later line
                    if (c.st.have == 0 && ring.count(c.x) == r && !ring.scan(c.x).lead_comma) {
                        ++c.x;
                        ++w.k;
                        continue;
                    }
                    w.whole_lines = false;
                    std::int64_t bad_line = 0;
                    const rec st = follow(ring, r, c, nullptr, bad_line);
                    if (st == rec::wait) break;
                    if (st == rec::bad) {
                        uncovered(w.iw, false, bad_line);
                        gone = true;
                        break;
                    }
                    ++w.k;
                }
                if (!gone && w.k == pb.nlen) {
                    // Complete in this file: gather the window's samples and test them.
                    columns.resize(nlen * static_cast<std::size_t>(nc));
                    if (w.whole_lines) {
                        const double* block = ring.values(w.first);
                        const auto stride = static_cast<std::size_t>(r);
                        for (std::int64_t m = 0; m < nc; ++m) {
                            double* col = &columns[static_cast<std::size_t>(m) * nlen];
                            const double* from = block + 1 + m;
                            for (std::size_t k = 0; k < nlen; ++k) col[k] = from[k * stride];
                        }
                    }
                    cursor c{w.first, {}};
                    for (std::size_t k = 0; k < nlen && !w.whole_lines; ++k) {
                        const double* v = nullptr;
                        if (ring.count(c.x) == r && !ring.scan(c.x).lead_comma) {
                            v = ring.values(c.x);
                            ++c.x;
                        } else {
                            record.resize(static_cast<std::size_t>(r));
                            std::int64_t bad_line = 0;
                            follow(ring, r, c, record.data(), bad_line);
                            v = record.data();
                        }
                        for (std::int64_t m = 0; m < nc; ++m) {
                            columns[static_cast<std::size_t>(m) * nlen + k] = v[1 + m];
                        }
                    }
                    for (std::int64_t m = 0; m < nc; ++m) {
                        if (judge_component(&columns[static_cast<std::size_t>(m) * nlen],
                                            pb.nlen) == 0) {
                            pb.iflag[static_cast<std::size_t>(w.iw - 1)] = 0;
                        }
                    }
                    gone = true;
                }
                if (gone) {
                    open[j] = open.back();
                    open.pop_back();
                } else {
                    keep = std::min(keep, w.first);
                    ++j;
                }
            }
            ring.drop_before(keep);
        }
        // The file ended before these windows were complete, or before they began.
        for (const auto& w : open) uncovered(w.iw, true, line_no);
        for (std::size_t j = to_open; j < order.size(); ++j) uncovered(order[j], true, line_no);
    }

    std::stable_sort(warnings.begin(), warnings.end(), by_place);
    for (const auto& w : warnings) say(w.text);
}

}  // namespace gausspick
