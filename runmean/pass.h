// runmean/pass.h: one pass of the running average: the record loop over the previous state and
// the data file, writing the new state.
//
// Per record of the curve, until a stop condition ends the pass:
//   1. the record's accumulator: afresh on the first pass; on every other pass the next state
//      record of `prev` (the end of the file, or a record that does not read, ends the pass; so
//      does a record whose x is above x_limit, which is not written);
//   2. the next data record (x, v) of `data`; its x replaces the state record's (the end of the
//      file, or a record that does not read, ends the pass; the state just read is not written);
//   3. v screened and accumulated (running_mean.h);
//   4. on the last pass the record finalised; otherwise half95 and half99 are 0;
//   5. the state record written to `out`.
// A file that ends on a line that cannot be read, or inside a record, ends the pass as its end
// does, but not silently: one warning through `say`, naming the file and the line.
#pragma once

#include "recordio/recordio.h"

#include <cstdint>
#include <string>

namespace runmean {

struct pass_settings {
    std::int32_t log_flag = 0;  // 1: average the common logarithms of the values
    bool first = false;         // pass_index = 1: fresh accumulators, prev is not read
    bool last = false;          // pass_index = pass_total: finalise
    double x_limit = 0.0;       // a later pass ends at the first state record with x above it
};

using warn_fn = void (*)(const std::string&);

// Runs the record loop; returns the number of records written.
long run_pass(const pass_settings& p, recordio::source& prev, recordio::source& data,
              recordio::sink& out, warn_fn say = recordio::warn);

}  // namespace runmean
