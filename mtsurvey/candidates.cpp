// mtsurvey/candidates.cpp: candidate windows inside the segments, and their verdicts.
#include "mtsurvey/candidates.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <unordered_set>

#include "windowlist/lay.h"
#include "windowlist/window_list.h"

namespace mtsurvey {

std::string lay_candidates(const survey_description& d, double twin, double overlap,
                           candidate_plan& plan) {
    // The plan is cleared first, so a failure leaves it partly filled only with what was laid
    // before the failure.
    plan = {};
    // nlen is the window length in samples, given by whole_window, and the reason it gives is
    // passed on with a "window: " prefix.
    if (std::string why = windowlist::whole_window(twin, d.dt, plan.nlen); !why.empty()) {
        return "window: " + why;
    }
    plan.step = windowlist::window_step(plan.nlen, overlap);
    // Record numbers are held as 32-bit integers, so no window may start past record 2147483647.
    constexpr std::int64_t last_record = std::numeric_limits<std::int32_t>::max();
    // Unwritten segments count for the longest length too, so the message for no window names the
    // longest segment of the survey.
    std::int64_t longest = 0;
    std::vector<std::int64_t> starts;
    for (const segment& s : d.segments) {
        longest = std::max(longest, s.lines);
        if (!s.written) continue;
        starts.clear();
        // starts gets the first line of each window within this segment, counted in lines of the
        // records files, never reaching past the segment's end.
        windowlist::lay_windows(s.line, s.lines, plan.nlen, plan.step, starts);
        for (const std::int64_t line : starts) {
            // Lines count from 0 and records from 1, hence the + 1 both here and in the record
            // stored below.
            if (line + 1 > last_record) {
                return "a window starts at line " + std::to_string(line + 1) +
                       " of the records files, beyond the record numbers of a window list";
            }
            if (!windowlist::start_fits(static_cast<std::int32_t>(line + 1), d.dt)) {
                char hours[32];
                std::snprintf(hours, sizeof hours, "%.1f", static_cast<double>(line) * d.dt / 3600);
                return "a window starts at line " + std::to_string(line + 1) +
                       " of the records files, " + hours +
                       " hours into them: a window list holds start times below 100000 s "
                       "(about 27.8 hours); make the survey shorter (start and end in "
                       "survey.conf) and run its parts as a campaign";
            }
            plan.windows.push_back(
                {s.k, s.first + (line - s.line), static_cast<std::int32_t>(line + 1)});
        }
    }
    // A survey whose segments are all shorter than nlen, or all unwritten, ends here.
    if (plan.windows.empty()) {
        return "no segment of the records is long enough for one window of " +
               recordio::real_text(twin) + " s (" + std::to_string(plan.nlen) +
               " samples): the longest segment holds " + std::to_string(longest) + " samples";
    }
    return {};
}

void write_candidates(recordio::sink& out, const candidate_plan& plan, double dt) {
    std::vector<std::int32_t> istart;
    istart.reserve(plan.windows.size());
    for (const candidate& c : plan.windows) istart.push_back(c.record);
    windowlist::write_window_list(out, plan.nlen, dt, istart);
}

std::string verdicts(const candidate_plan& plan, const windowlist::window_list& accepted,
                     std::vector<bool>& v) {
    if (accepted.nlen != plan.nlen) {
        return "the list " + recordio::quoted_name(accepted.name) + " holds windows of " +
               std::to_string(accepted.nlen) + " samples, the candidates have " +
               std::to_string(plan.nlen);
    }
    // A set makes the lookup for each candidate constant-time, and repeated entries in the list
    // count once.
    std::unordered_set<std::int32_t> taken(accepted.istart.begin(), accepted.istart.end());
    v.assign(plan.windows.size(), false);
    // found counts the candidates in the set, so a count below the set's size means some listed
    // record is not a candidate.
    std::size_t found = 0;
    for (std::size_t i = 0; i < plan.windows.size(); ++i) {
        if (taken.contains(plan.windows[i].record)) {
            v[i] = true;
            ++found;
        }
    }
    // The slow search below runs only on that failure, to name the first such window by its place
    // in the list, counted from 1.
    if (found != taken.size()) {
        for (std::size_t i = 0; i < accepted.istart.size(); ++i) {
            const auto is_it = [&](const candidate& c) { return c.record == accepted.istart[i]; };
            if (std::none_of(plan.windows.begin(), plan.windows.end(), is_it)) {
                return "window " + std::to_string(i + 1) + " of the list " +
                       recordio::quoted_name(accepted.name) + " (record " +
                       std::to_string(accepted.istart[i]) + ") is no candidate";
            }
        }
    }
    return {};
}

void write_window_table(recordio::sink& out, const candidate_plan& plan,
                        const survey_description& d, const std::vector<bool>& v) {
    // v must hold one verdict per candidate, as verdicts sets it.
    for (std::size_t i = 0; i < plan.windows.size(); ++i) {
        const candidate& c = plan.windows[i];
        out.write_line(std::to_string(i + 1) + " " + std::to_string(c.segment) + " " +
                       grid_seconds(c.grid, d) + " " + (v[i] ? "1" : "0"));
    }
}

}  // namespace mtsurvey
