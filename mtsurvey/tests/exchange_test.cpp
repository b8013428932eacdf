// Placing a results folder: after each way, the target holds the new results whole and the
// fresh name holds the previous ones (or nothing); a failed placement leaves the target as it was.
#include "mtsurvey/exchange.h"

#include "recordio/tests/scratch.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using mtsurvey::placed;

// A folder `name` holding one file summary.txt with `text`.
void make_results(const recordio_test::scratch_dir& d, const std::string& name,
                  const std::string& text) {
    fs::create_directory(d.path() / name);
    d.put(name + "/summary.txt", text);
}

struct way_case {
    bool atomic;
    bool had_previous;
    const char* from;
};

// Both ways, with and without previous results. The atomic way may find no exchange on the
// test's file system and take the two steps: either outcome leaves the same folders.
TEST(exchange, new_results_in_place_and_previous_under_fresh_name) {
    constexpr way_case cases[] = {
        {true, true, "atomic way, previous results exchanged"},
        {true, false, "atomic way, first run: a plain move"},
        {false, true, "two-step way, previous results renamed aside and back"},
        {false, false, "two-step way, first run: a plain move"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        recordio_test::scratch_dir d;
        const std::string fresh = (d.path() / ".run").string();
        const std::string target = (d.path() / "results").string();
        make_results(d, ".run", "new\n");
        if (c.had_previous) make_results(d, "results", "old\n");

        const mtsurvey::place_result r = mtsurvey::place_folder(fresh, target, c.atomic);

        if (c.had_previous) {
            EXPECT_TRUE(r.how == placed::exchanged || r.how == placed::two_step);
            if (!c.atomic) {
                EXPECT_EQ(r.how, placed::two_step);
            }
            EXPECT_EQ(d.get(".run/summary.txt"), "old\n");
        } else {
            EXPECT_EQ(r.how, placed::moved);
            EXPECT_FALSE(fs::exists(fresh));
        }
        EXPECT_EQ(d.get("results/summary.txt"), "new\n");
        EXPECT_FALSE(fs::exists(mtsurvey::aside_name(fresh)));
    }
}

// A fresh folder that is not there (a run that failed before its end): the target keeps the
// previous results, by either way, and the failed rename is named.
TEST(exchange, missing_fresh_folder_leaves_target_as_it_was) {
    for (const bool atomic : {true, false}) {
        SCOPED_TRACE(atomic ? "atomic way" : "two-step way");
        recordio_test::scratch_dir d;
        const std::string fresh = (d.path() / ".run").string();
        const std::string target = (d.path() / "results").string();
        make_results(d, "results", "old\n");

        const mtsurvey::place_result r = mtsurvey::place_folder(fresh, target, atomic);

        EXPECT_EQ(r.how, placed::failed);
        EXPECT_EQ(r.err, ENOENT);
        EXPECT_EQ(r.step, "'" + fresh + "' to '" + target + "'");
        EXPECT_EQ(d.get("results/summary.txt"), "old\n");
        EXPECT_FALSE(fs::exists(mtsurvey::aside_name(fresh)));
    }
}

}  // namespace
