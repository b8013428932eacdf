// mtsurvey-conf: reads and checks a survey's settings for the driver, and prints the README's
// table of the keys. Usage: mtsurvey-conf [--shown NAME] FILE | mtsurvey-conf --readme.
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "mtsurvey/conf_keys.h"
#include "mtsurvey/conf_read.h"
#include "recordio/recordio.h"

namespace {

// The usage text is passed to answer_info_args below, before any other argument is looked at.
constexpr const char* usage =
    "Usage: mtsurvey-conf [--shown NAME] FILE\n"
    "       mtsurvey-conf --readme\n"
    "Reads a survey's settings (survey.conf: key = value lines) as data, checks every one, and\n"
    "writes one line per key, in the order of the table of keys: KEY LINE OK VALUE (LINE 0 for a\n"
    "key left out, which then has its default; OK 1, or 0 when a message names the key), then\n"
    "the derived ncenter, ncircle, stations and radius_km. Each wrong setting is one line on\n"
    "standard error, NAME:LINE: KEY: what is wrong (NAME is FILE unless --shown names it\n"
    "otherwise).\n"
    "--readme writes the README's table of the keys instead.\n"
    "Exit status: 0; 1 when a setting is wrong (every key is still written); 2 on a usage error\n"
    "or a file that cannot be read.\n";

// Writes the table's header and separator rows, then one row per key in the table's order: the key
// in code marks, then its shown default and meaning exactly as stored.
void write_readme() {
    recordio::sink& out = recordio::sink::std_out();
    out.write_line("| key | default | meaning |");
    out.write_line("|---|---|---|");
    for (const mtsurvey::conf_key& k : mtsurvey::conf_keys()) {
        out.write_line("| `" + std::string(k.key) + "` | " + std::string(k.shown) + " | " +
                       std::string(k.meaning) + " |");
    }
}

}  // namespace

int main(int argc, char** argv) {
    recordio::set_tool("mtsurvey-conf");
    recordio::answer_info_args(argc, argv, usage);
    // --readme counts only as the sole argument; any other use of it falls through and is taken as
    // a file name.
    if (argc == 2 && std::string_view(argv[1]) == "--readme") {
        write_readme();
        recordio::stop_normal();
    }
    std::string shown;
    int i = 1;
    // --shown is taken only when a word follows it. With "--shown" alone, argc is 2 and it becomes
    // the file name.
    if (i + 1 < argc && std::string_view(argv[i]) == "--shown") {
        shown = argv[i + 1];
        i += 2;
    }
    // Exactly one argument must remain after the optional --shown pair.
    if (i + 1 != argc) recordio::usage_fail("one settings file, after --shown NAME if any");
    const std::string name = argv[i];
    // An empty NAME after --shown also falls back to the file's own name.
    if (shown.empty()) shown = name;

    recordio::source in;
    recordio::open_old_or_fail(in, name);
    const mtsurvey::survey_conf conf = mtsurvey::read_conf(in, shown);
    recordio::sink& out = recordio::sink::std_out();
    // Every setting is written even when some are wrong, the four derived ones included.
    for (const auto& s : conf.settings) {
        out.write_line(s.key + " " + std::to_string(s.line) + " " + (s.ok ? "1" : "0") + " " +
                       s.value);
    }
    if (conf.errors.empty()) recordio::stop_normal();
    // errno is cleared so that failure_text gets the error of this flush and not an older one.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        recordio::io_fail(recordio::failure_text("write", "standard output", errno));
    }
    // The messages go out only after standard output is flushed and checked.
    for (const auto& e : conf.errors) std::fprintf(stderr, "%s\n", e.c_str());
    return 1;
}
