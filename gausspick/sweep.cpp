// The sweep of one data file.
#include "gausspick/sweep.h"

#include <algorithm>
#include <utility>

#include "gausspick/judge.h"

namespace gausspick {

namespace {

// A window open in the file: where the free-form read of its current record stands, the records
// complete so far, and its samples (component m of record k at [m * nlen + k]).
struct open_window {
    std::size_t slot;  // its place in the plan and in the results
    recordio::list_state st;
    std::int32_t k;
    std::vector<double> samples;
};

}  // namespace

std::vector<window_result> sweep_file(recordio::source& in, const window_plan& plan,
                                      std::int32_t ncomp, std::int32_t nlen) {
    const std::vector<planned_window>& windows = plan.to_read;
    const std::size_t nc = static_cast<std::size_t>(std::max(ncomp, 0));
    const int r = 1 + static_cast<int>(nc);  // values per record: the leading value, the components
    const std::size_t len = static_cast<std::size_t>(nlen);
    std::vector<window_result> results(windows.size());
    std::vector<open_window> open;
    std::vector<std::vector<double>> spare;  // sample buffers of finished windows, used again
    std::vector<double> values(static_cast<std::size_t>(r));  // the values of one line

    // A window done with: its result, its buffer kept for the next window to open.
    const auto finish = [&](std::size_t j, window_result result) {
        results[open[j].slot] = result;
        spare.push_back(std::move(open[j].samples));
        open[j] = std::move(open.back());
        open.pop_back();
    };

    std::size_t next = 0;  // the next window of the plan to open
    std::string_view line;
    while (next < windows.size() || !open.empty()) {
        const recordio::line_status status = in.next_line(line);
        if (status == recordio::line_status::end) break;
        const std::int64_t line_no = in.line_no();
        while (next < windows.size() && windows[next].first == line_no) {
            std::vector<double> samples;
            if (!spare.empty()) {
                samples = std::move(spare.back());
                spare.pop_back();
            }
            samples.resize(nc * len);
            open.push_back({next++, recordio::list_state{}, 0, std::move(samples)});
        }
        if (open.empty()) continue;  // a line before every window: not examined

        recordio::line_values lv;
        if (status == recordio::line_status::overlong) {
            lv.stopped = true;  // a line that cannot be read
        } else {
            lv = recordio::scan_line(line, values.data(), r);
        }
        for (std::size_t j = 0; j < open.size();) {
            open_window& w = open[j];
            const std::size_t k = static_cast<std::size_t>(w.k);
            recordio::list_step step = recordio::list_step::done;
            if (w.st.have == 0 && lv.n == r && !lv.lead_comma) {
                // The common record: one line that holds all its values.
                for (std::size_t m = 0; m < nc; ++m) w.samples[m * len + k] = values[m + 1];
            } else {
                const int have = w.st.have;
                int take = 0;
                step = recordio::continue_list(w.st, lv, r, take);
                // Value 0 of a record is its leading value; value m + 1 is component m.
                for (int t = std::max(0, 1 - have); t < take; ++t) {
                    const std::size_t m = static_cast<std::size_t>(have + t - 1);
                    w.samples[m * len + k] = values[static_cast<std::size_t>(t)];
                }
            }
            if (step == recordio::list_step::bad) {
                finish(j, {verdict::unreadable, line_no});
                continue;
            }
            if (step == recordio::list_step::done && ++w.k == nlen) {
                // The window's last record: test every component.
                bool all_pass = true;
                for (std::size_t m = 0; m < nc; ++m)
                    if (judge_component(&w.samples[m * len], nlen) == 0) all_pass = false;
                finish(j, {all_pass ? verdict::accepted : verdict::rejected, 0});
                continue;
            }
            ++j;
        }
    }
    // The file ended before these windows were complete, or before they began.
    const std::int64_t last_line = in.line_no();
    while (!open.empty()) finish(open.size() - 1, {verdict::ends, last_line});
    for (; next < windows.size(); ++next) results[next] = {verdict::ends, last_line};
    return results;
}

}  // namespace gausspick
