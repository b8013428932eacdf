// One pass of the running average: the record loop.
#include "runmean/pass.h"

#include "runmean/records.h"
#include "runmean/running_mean.h"

namespace runmean {

namespace {

// A state or data file that ends on a line that cannot be read, or inside a record: the pass
// ends there, as at the end of the file, but not silently.
void note_early_end(const record_read& got, warn_fn say) {
    if (got.what == outcome::bad || got.what == outcome::incomplete)
        say(got.error + "; the pass ends there");
}

}  // namespace

long run_pass(const pass_settings& p, recordio::source& prev, recordio::source& data,
              recordio::sink& out, warn_fn say) {
    long written = 0;
    for (;;) {
        // 1. The record's accumulator.
        state st = fresh_state();
        if (!p.first) {
            const record_read got = read_state(prev, st);
            if (got.what != outcome::ok) {
                note_early_end(got, say);
                break;
            }
            if (st.x > p.x_limit) break;
        }
        // 2. The data record; its abscissa replaces the state record's.
        double x = 0.0, v = 0.0;
        const record_read got = read_data(data, x, v);
        if (got.what != outcome::ok) {
            note_early_end(got, say);
            break;
        }
        st.x = x;
        // 3. to 5.
        accumulate(st, v, p.log_flag);
        if (p.last) {
            finalise(st);
        } else {
            st.half95 = 0.0;
            st.half99 = 0.0;
        }
        out.write_line(format_state(st));
        ++written;
    }
    return written;
}

}  // namespace runmean
