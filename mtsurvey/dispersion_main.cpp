// mtsurvey-dispersion: the survey's dispersion curves for its results (dispersion.h): the check
// of an expected curve, the usable ranges of the methods, the table of the usable velocities and
// the summary's lines on them. Usage: see `usage`.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mtsurvey/dispersion.h"
#include "recordio/recordio.h"

namespace {

// Kept as one string so the usage text stays in one place; main hands it to
// recordio::answer_info_args before any argument is parsed.
constexpr const char* usage =
    "Usage: mtsurvey-dispersion check [--shown NAME] FILE\n"
    "       mtsurvey-dispersion table --radius R --ncircle N --methods LIST --curves DIR -o TABLE\n"
    "                                 [--lambdalim FILE --lambda-source TEXT]\n"
    "                                 [--expected FILE --shown NAME] [--plot DIR]\n"
    "The dispersion curves of a survey's array of radius R (m) and N stations on the circle, as\n"
    "phasevel wrote them (DIR/METHOD.txt for each method of LIST, comma-separated,\n"
    "DIR/windows.txt and DIR/bands.txt), each marked usable where kr = 2 pi f R / c lies in the\n"
    "method's usable band as phasevel gives it for the array in bands.txt, and for CCA\n"
    "wavelengths up to lambda_max from lambdalim's output FILE where it gives one (TEXT says what\n"
    "lambdalim read).\n"
    "check   FILE, an expected dispersion curve ('f c' per line in Hz and m/s, '#' comments):\n"
    "        status 0, or 1 with what is wrong on standard error (NAME: the file as shown).\n"
    "table   writes TABLE (the usable velocities per frequency with their bounds, and their\n"
    "        spread; a '#' line names the columns and units, nan where there is no value) and the\n"
    "        summary's lines on the curves on standard output; with --expected each method's\n"
    "        deviations from the expected curve; with --plot, DIR/usable_METHOD.txt ('f c c_low\n"
    "        c_high' of the usable points), DIR/expected.txt (the expected curve's 'f c'),\n"
    "        DIR/top.txt (the velocity that sets the picture's height) and DIR/limits.txt (the\n"
    "        distinct short-wavelength ends of the methods: 'KR NAMES' per line) for the picture.\n"
    "Exit status: 0; 1 when check finds the file wrong; 2 on a usage error or a file that\n"
    "cannot be read or written.\n";

// argv[1] is the command word. Each valued option is keyed by its own spelling. Every other word
// is an operand. An option given twice keeps its last value, because the map entry is assigned
// over.
struct args {
    std::string command;
    std::map<std::string, std::string> opt;
    std::vector<std::string> operands;
};

// Every known option takes a value, so a word found in with_value uses up the next argument, even
// one that starts with '-'. Any other word that starts with '-', a lone '-' included, is a usage
// error. The rest become operands. argv[1] is taken as the command whatever it holds, and main
// judges it.
args parse(int argc, char** argv) {
    static const std::vector<std::string_view> with_value = {
        "--shown", "--ncircle",   "--methods",       "--radius",   "--curves",
        "-o",      "--lambdalim", "--lambda-source", "--expected", "--plot"};
    args a;
    if (argc < 2) recordio::usage_fail("no command (check or table)");
    a.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string_view s = argv[i];
        if (std::find(with_value.begin(), with_value.end(), s) != with_value.end()) {
            // An option at the very end, with nothing after it, ends the tool here instead of
            // reading past argv.
            if (i + 1 >= argc) recordio::usage_fail(std::string(s) + " wants a value");
            a.opt[std::string(s)] = argv[++i];
        } else if (s.starts_with("-")) {
            recordio::usage_fail("unknown option " + recordio::quoted_name(s));
        } else {
            a.operands.emplace_back(s);
        }
    }
    return a;
}

// Returns a reference into a.opt, which stays valid while a lives. A missing option ends the tool,
// and the message names the command that wants it.
const std::string& need(const args& a, const std::string& name) {
    const auto it = a.opt.find(name);
    if (it == a.opt.end()) recordio::usage_fail(a.command + " wants " + name);
    return it->second;
}

// An absent option and one given as an empty string both yield "", and every caller treats "" as
// not given; for example, --lambdalim '' reads no file.
std::string given(const args& a, const std::string& name) {
    const auto it = a.opt.find(name);
    return it == a.opt.end() ? std::string() : it->second;
}

// Accepts 0 and any larger count that parse_int can hold in 32 bits. A negative or non-integer
// value is a usage error.
int ncircle_of(const args& a) {
    std::int32_t n = 0;
    const std::string& v = need(a, "--ncircle");
    if (!recordio::parse_int(v, n) || n < 0) {
        recordio::usage_fail("--ncircle wants a count, not " + recordio::quoted_name(v));
    }
    return n;
}

std::vector<std::string> methods_of(const args& a) {
    std::vector<std::string> out;
    const std::string& list = need(a, "--methods");
    std::size_t i = 0;
    // Splits the list on commas. The test i <= size lets the part after the last comma count, so
    // 'cca,', ',cca' and an empty list each produce an empty name and fail. Trace for 'cca,spac':
    // j = 3 gives 'cca' and i = 4; then j = 8 gives 'spac' and i = 9, which ends the loop.
    while (i <= list.size()) {
        const std::size_t j = std::min(list.find(',', i), list.size());
        const std::string m = list.substr(i, j - i);
        // Only lowercase ASCII letters and digits pass, because the name is joined into the paths
        // DIR/NAME.txt and usable_NAME.txt.
        if (m.empty() || m.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") != m.npos) {
            recordio::usage_fail("--methods: " + recordio::quoted_name(m) +
                                 " is no name of a method");
        }
        out.push_back(m);
        i = j + 1;
    }
    return out;
}

// --shown changes only how the file is named in the message; the file read is always the operand.
// Since main falls through to usage_fail, a sound curve must end the tool in stop_normal (status
// 0), and a faulty one prints "NAME: why" on standard error and exits 1.
void check(const args& a) {
    if (a.operands.size() != 1) recordio::usage_fail("check takes one file");
    const std::string& name = a.operands.front();
    const std::string shown = a.opt.contains("--shown") ? a.opt.at("--shown") : name;
    mtsurvey::xy_curve g;
    const std::string why = mtsurvey::read_expected(name, g);
    if (why.empty()) recordio::stop_normal();
    std::fprintf(stderr, "%s\n", (recordio::quoted_name(shown) + ": " + why).c_str());
    std::exit(1);
}

void table(const args& a) {
    double radius = 0.0;
    const std::string& r = need(a, "--radius");
    // !(radius > 0.0) also rejects a NaN radius, which a plain radius <= 0 test would let through.
    if (!recordio::parse_real(r, radius) || !(radius > 0.0)) {
        recordio::usage_fail("--radius wants a radius in metres, not " + recordio::quoted_name(r));
    }
    const int n = ncircle_of(a);
    const std::vector<std::string> methods = methods_of(a);
    const std::string dir = need(a, "--curves");
    std::vector<std::pair<std::string, std::vector<mtsurvey::curve_point>>> curves;
    // Files are read in the order of --methods, and make_dispersion keeps that order for the
    // table's columns and the summary.
    for (const std::string& m : methods) {
        curves.emplace_back(m, mtsurvey::read_curve(dir + "/" + m + ".txt"));
    }
    // Without --lambdalim, an empty curve is passed, which make_dispersion takes to mean lambdalim
    // was not run.
    const std::string lambdalim = given(a, "--lambdalim");
    const mtsurvey::xy_curve lmax =
        lambdalim.empty() ? mtsurvey::xy_curve{} : mtsurvey::read_lambda_max(lambdalim);
    const std::string expected = given(a, "--expected");
    mtsurvey::xy_curve g;
    // Here a faulty expected curve ends the table command through io_fail, rather than giving
    // check's status 1.
    if (!expected.empty()) {
        const std::string why = mtsurvey::read_expected(expected, g);
        if (!why.empty()) recordio::io_fail(recordio::quoted_name(expected) + ": " + why);
    }
    // All input is read and checked before any output is opened, so bad bands, windows or curve
    // files end the tool before TABLE is replaced.
    const mtsurvey::dispersion d =
        mtsurvey::make_dispersion(radius, n, mtsurvey::read_bands(dir + "/bands.txt"), curves, lmax,
                                  g, mtsurvey::read_window_count(dir + "/windows.txt"));

    recordio::sink tab;
    // A missing -o is found only here, after all input has been read.
    tab.open_replace(need(a, "-o"));
    mtsurvey::write_file(tab, d);
    tab.close();
    if (const std::string plot = given(a, "--plot"); !plot.empty()) {
        for (const mtsurvey::method_result& m : d.methods) {
            recordio::sink out;
            out.open_replace(plot + "/usable_" + m.method + ".txt");
            mtsurvey::write_usable(out, m);
            out.close();
        }
        recordio::sink top;
        top.open_replace(plot + "/top.txt");
        // top.txt holds a single number from picture_top, which is empty_top when no velocity was
        // read at all.
        top.write_line(recordio::real_text(mtsurvey::picture_top(d)));
        top.close();
        recordio::sink limits;
        limits.open_replace(plot + "/limits.txt");
        mtsurvey::write_limits(limits, d);
        limits.close();
        // g.x stays empty without --expected, so expected.txt is written only when an expected
        // curve was read.
        if (!g.x.empty()) {
            recordio::sink out;
            out.open_replace(plot + "/expected.txt");
            for (std::size_t i = 0; i < g.x.size(); ++i) out.write_list({g.x[i], g.y[i]});
            out.close();
        }
    }
    // The summary is written last, to standard output. lambda_source is forced to "" without
    // --lambdalim, so --lambda-source given alone is ignored. --shown may also be "" here.
    mtsurvey::write_summary(recordio::sink::std_out(), d, given(a, "--shown"),
                            lambdalim.empty() ? "" : given(a, "--lambda-source"));
    recordio::stop_normal();
}

}  // namespace

// check and table each end the tool themselves, so reaching the last line means the command was
// neither of them.
int main(int argc, char** argv) {
    recordio::set_tool("mtsurvey-dispersion");
    recordio::answer_info_args(argc, argv, usage);
    const args a = parse(argc, argv);
    if (a.command == "check") check(a);
    if (a.command == "table") table(a);
    recordio::usage_fail("unknown command " + recordio::quoted_name(a.command));
}
