// The sweep of one data file.
#include "gausspick/sweep.h"

#include <algorithm>
#include <utility>

#include "gausspick/judge.h"

namespace gausspick {

namespace {

// A window open in the file: where the free-form read of its current record stands, the records
// complete so far, and the component values read so far, record after record (component m of
// record k at [k * nc + m]). They grow as the records come in, so that memory follows what the
// file holds, whatever the window length and the number of components ask for.
struct open_window {
    std::size_t slot;  // its place in the plan and in the results
    recordio::list_state st;
    std::int64_t k;
    std::vector<double> values;
};

// The shape of the records: r values each (the leading value, then nc components), nlen records
// per window.
struct record_shape {
    std::int64_t r;
    std::size_t nc;
    std::int32_t nlen;
};

// Hands one scanned line (its values in `line_values`) to a window: the line goes on with the
// window's current record. Returns how the record stands after it (done: complete).
recordio::list_step feed(open_window& w, const recordio::line_values& lv, const double* line_values,
                         const record_shape& shape) {
    if (w.st.have == 0 && lv.n == shape.r && !lv.lead_comma) {
        // The common record: one line that holds all its values.
        for (std::size_t m = 1; m <= shape.nc; ++m) w.values.push_back(line_values[m]);
        return recordio::list_step::done;
    }
    const std::int64_t have = w.st.have;
    int take = 0;
    const recordio::list_step step = recordio::continue_list(w.st, lv, shape.r, take);
    // Value 0 of a record is its leading value, not kept; the others are its components.
    const int first = have == 0 ? 1 : 0;
    for (int t = first; t < take; ++t) w.values.push_back(line_values[t]);
    return step;
}

// The test of a complete window: every component must pass. `d` holds one component at a time.
verdict judge_window(const open_window& w, const record_shape& shape, std::vector<double>& d) {
    const std::size_t len = static_cast<std::size_t>(shape.nlen);
    d.resize(len);
    bool all_pass = true;
    for (std::size_t m = 0; m < shape.nc; ++m) {
        for (std::size_t k = 0; k < len; ++k) d[k] = w.values[k * shape.nc + m];
        if (judge_component(d.data(), shape.nlen) == 0) all_pass = false;
    }
    return all_pass ? verdict::accepted : verdict::rejected;
}

}  // namespace

std::vector<window_result> sweep_file(recordio::source& in, const window_plan& plan,
                                      std::int32_t ncomp, std::int32_t nlen) {
    const std::vector<planned_window>& windows = plan.to_read;
    const std::size_t nc = static_cast<std::size_t>(std::max(ncomp, 0));
    const record_shape shape{1 + static_cast<std::int64_t>(nc), nc, nlen};
    std::vector<window_result> results(windows.size());
    std::vector<open_window> open;
    std::vector<std::vector<double>> spare;  // value buffers of finished windows, used again
    std::vector<double> line_values;         // the values of one line
    std::vector<double> d;                   // one component of a window being judged

    const auto open_next = [&](std::size_t slot) {
        std::vector<double> values;
        if (!spare.empty()) {
            values = std::move(spare.back());
            spare.pop_back();
        }
        values.clear();
        open.push_back({slot, recordio::list_state{}, 0, std::move(values)});
    };
    const auto finish = [&](std::size_t j, window_result result) {
        results[open[j].slot] = result;
        spare.push_back(std::move(open[j].values));
        open[j] = std::move(open.back());
        open.pop_back();
    };

    std::size_t next = 0;  // the next window of the plan to open
    std::string_view line;
    while (next < windows.size() || !open.empty()) {
        const recordio::line_status status = in.next_line(line);
        if (status == recordio::line_status::end) break;
        const std::int64_t line_no = in.line_no();
        while (next < windows.size() && windows[next].first == line_no) open_next(next++);
        if (open.empty()) continue;  // a line before every window: not examined

        recordio::line_values lv;
        if (status == recordio::line_status::overlong) {
            lv.stopped = true;  // a line that cannot be read
        } else {
            // No record takes more than r values from a line, and a line of n characters holds
            // at most n / 2 + 1 values.
            const std::int64_t most =
                std::min<std::int64_t>(shape.r, static_cast<std::int64_t>(line.size()) / 2 + 1);
            if (line_values.size() < static_cast<std::size_t>(most)) {
                line_values.resize(static_cast<std::size_t>(most));
            }
            lv = recordio::scan_line(line, line_values.data(), static_cast<int>(most));
        }
        for (std::size_t j = 0; j < open.size();) {
            open_window& w = open[j];
            const recordio::list_step step = feed(w, lv, line_values.data(), shape);
            if (step == recordio::list_step::bad) {
                finish(j, {verdict::unreadable, line_no});
            } else if (step == recordio::list_step::done && ++w.k == nlen) {
                finish(j, {judge_window(w, shape, d), 0});
            } else {
                ++j;
            }
        }
    }
    // The file ended before these windows were complete, or before they began.
    const std::int64_t last_line = in.line_no();
    while (!open.empty()) finish(open.size() - 1, {verdict::ends, last_line});
    for (; next < windows.size(); ++next) results[next] = {verdict::ends, last_line};
    return results;
}

}  // namespace gausspick
