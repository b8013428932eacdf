// arrayplan/plan.h: the analysis plan (which analyses run, the driver's flags) and the driver
// fragment, the shell script that hands the flags and the messages to the driver.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "arrayplan/setup.h"
#include "recordio/recordio.h"

namespace arrayplan {

// The flags handed to the driver.
struct flags {
    std::int32_t idpsd = 1;         // power spectral densities: always
    std::int32_t idhv = 0;          // H/V ratios: the component code as read is 3
    std::int32_t idarray = 0;       // array analysis: set by the station-count check
    std::int32_t idcomp = 0;        // the component code, after the vertical-only notice
    std::int32_t idspec2pv = 0;     // always equal to idarray
    std::int32_t warning_flag = 1;  // the message list is never empty
};

// Decides the plan: appends the station-count line, the vertical-only notice, the line saying
// that no array analysis runs, and one line per analysis that will be carried out.
flags plan_analyses(const setup& s, const derived& d, message_list& msgs);

// The phasevel methods that carry out the analyses of the plan, in the order of its lines (the
// rows of the analysis table that name a method): spac, cca, nccca, h0, h1 for the vertical
// records; v, ccar, spacpr, spacmr, ccal, spacpl, spacml, hvpart, rlpart, nsrh for the three
// components (spacpl and spacml the Love waves of the systems of spacpr and spacmr).
std::vector<std::string_view> planned_methods(const setup& s, const derived& d);

// True for the setup the package turns away: a centerless array of two stations, both on the
// circle, with any component code but 2.
bool needs_error_block(const setup& s, const derived& d);

// Writes the whole driver fragment to out.
void write_fragment(recordio::sink& out, const setup& s, const derived& d, const flags& f,
                    const message_list& msgs);

}  // namespace arrayplan
