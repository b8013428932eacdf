// Fuzz target: runmean's state-record reader.
//
// The input is a state file. Its records are read with read_state until it ends; every line of
// it is also given to read_full_count on its own. Each record read is written back with
// format_state, and the written records, read once more, must give the same lines again: the
// state that one pass hands to the next survives any number of passes unchanged. (A record whose
// count does not fit its I5 field is written as asterisks and cannot be read back; it is left
// out.)
#include "fuzz/fuzz_support.h"

#include "runmean/records.h"

#include <vector>

namespace {

using runmean::outcome;

// Reads every record of the file at `path`, as a pass does, until it ends or a record fails.
std::vector<runmean::state> read_all(const std::string& path, outcome& last) {
    recordio::source in;
    if (!in.open_old(path)) fuzz::broken("cannot open the scratch file");
    std::vector<runmean::state> records;
    for (;;) {
        runmean::state st;
        const long before = in.line_no();
        const runmean::record_read got = runmean::read_state(in, st);
        last = got.what;
        if (last != outcome::ok) {
            FUZZ_CHECK(!got.error.empty(), "a record failed without a report");
            break;
        }
        FUZZ_CHECK(in.line_no() > before, "a record took no line");
        records.push_back(st);
    }
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        // Every line on its own by the columns.
        for (std::size_t at = 0; at <= bytes.size();) {
            const std::size_t nl = std::min(bytes.find('\n', at), bytes.size());
            runmean::state st;
            st.count = -7;
            if (!runmean::read_full_count(bytes.substr(at, nl - at), st))
                FUZZ_CHECK(st.count == -7,
                           "read_full_count changed the record of a line it refused");
            at = nl + 1;
        }

        outcome last = outcome::ok;
        const std::vector<runmean::state> records =
            read_all(fuzz::put_file("state.txt", bytes), last);

        // Written and read back: the same lines again.
        std::string written;
        std::vector<std::string> lines;
        for (const runmean::state& st : records) {
            std::string line = runmean::format_state(st);
            FUZZ_CHECK(line.size() == runmean::state_width,
                       "a state record of another width: " + line);
            if (line.find('*') != std::string::npos) break;  // a field that cannot be read back
            written += line + "\n";
            lines.push_back(std::move(line));
        }
        const std::vector<runmean::state> again =
            read_all(fuzz::put_file("again.txt", written), last);
        FUZZ_CHECK(again.size() == lines.size(),
                   "written records read back short: " + std::to_string(again.size()) + " of " +
                       std::to_string(lines.size()));
        FUZZ_CHECK(last == outcome::end, "written records end other than at a record's end");
        for (std::size_t k = 0; k < again.size(); ++k) {
            const std::string line = runmean::format_state(again[k]);
            FUZZ_CHECK(line == lines[k], "written again as\n" + line + "\nnot\n" + lines[k]);
        }
    } catch (const fuzz::stopped& s) {
        fuzz::broken("the state reader ended the tool: " + s.what);
    }
    return 0;
}
