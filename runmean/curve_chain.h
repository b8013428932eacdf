// runmean/curve_chain.h: the running average of many curves in one process: the chain of passes
// that runmean runs one process per pass, with the state handed from pass to pass in memory.
//
// Pass k of K (K the number of curves) adds curve k: pass 1 starts afresh, pass K finalises, and
// every pass after the first reads the state that the one before wrote (runmean/pass.h). That
// state goes from one pass to the next as the text of its state records, written and read back
// through the record layer exactly as the state files of a chain of runmean runs are, so that
// every pass sees the same digits and the last writes the same bytes as the last run of such a
// chain. Memory holds the state of one curve twice (the one read and the one written), whatever
// the number of curves.
#pragma once

#include "recordio/recordio.h"
#include "runmean/curve_list.h"
#include "runmean/pass.h"

#include <cstdint>
#include <string_view>

namespace runmean {

// The x_limit of a chain that cuts no curve: no abscissa lies above it (the survey driver's).
constexpr double x_limit_none = 1e30;

struct chain_settings {
    std::int32_t log_flag = 0;      // 1: average the common logarithms of the values
    double x_limit = x_limit_none;  // a later pass ends at the first state record above it
};

// Averages the curves of `curves` in their order and writes the last pass's state records to
// the file `output`, which is opened (sink::open_replace) once the last curve is open and put in
// place at the end. Returns the number of curves; with none, `output` is not touched. A curve
// file that cannot be opened ends the tool before `output` is opened ("cannot open 'c.txt':
// ..."). A curve file, or a state, that ends on a line that cannot be read ends its pass there
// with one warning through `say`, which names the file ("... at line 3 of 'c2.txt'; the pass
// ends there") or the state ("... of the state after 'c1.txt'; ...").
long average_curves(const chain_settings& s, curve_list& curves, std::string_view output,
                    warn_fn say = recordio::warn);

}  // namespace runmean
