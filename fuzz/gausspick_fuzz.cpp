// Fuzz target: gausspick's parameter stream and its window screening over small data files.
//
// The input is the parameter stream, optionally followed by a line "%%" and the content of the
// data file d.txt; without it, d.txt is a fixed file of 64 three-component records. The scratch
// folder also holds e.txt, a fixed file of records on two lines each. Names in the stream are
// taken inside the scratch folder when they are plain names (letters, digits, '.', '_', '-');
// any other name becomes one that does not exist, so that no input reaches a file elsewhere.
//
// rpara reads the stream; when it accepts it, the windows are screened twice, by the streaming
// screen and by screen_reread, which reads every file again for every window. Both must give the
// same verdicts, the same warnings and the same end (a failure report, or none). (The second is
// left out for more than 1000 components, which it would set storage aside for at once.)
#include "fuzz/fuzz_support.h"

#include "gausspick/rpara.h"
#include "gausspick/screen.h"
#include "gausspick/screen_reread.h"

#include <cmath>
#include <vector>

namespace {

constexpr std::int32_t max_reread_components = 1000;

std::vector<std::string>* said = nullptr;
void collect(const std::string& w) { said->push_back(w); }

bool plain_name(const std::string& n) {
    if (n.empty() || n == "." || n == "..") return false;
    for (const char c : n) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Records "t z n e" with values that pass the test and some that do not.
std::string fixed_records(int n, bool split) {
    std::string s;
    char b[128];
    for (int k = 0; k < n; ++k) {
        const double a = std::sin(0.7 * k) + 0.3 * std::cos(2.3 * k);
        const double c = k % 9 == 0 ? 5.0 : std::cos(1.1 * k);
        std::snprintf(b, sizeof b, split ? "%d %.4f\n%.4f %.4f\n" : "%d %.4f %.4f %.4f\n", k, a, c,
                      a * c);
        s += b;
    }
    return s;
}

struct outcome {
    std::vector<std::int32_t> iflag;
    std::vector<std::string> warnings;
    int status = -1;  // -1: the screening ended normally; else the status of its stop
    std::string report;
};

template <class Screen>
outcome run(Screen screen, gausspick::parablock pb, const gausspick::flblock& fb) {
    outcome o;
    said = &o.warnings;
    try {
        screen(pb, fb, collect);
    } catch (const fuzz::stopped& s) {
        o.status = s.status;
        o.report = s.what;
    }
    said = nullptr;
    o.iflag = pb.iflag;
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::put_file("e.txt", fixed_records(48, true));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view stream = input;
    const std::size_t sep = input.find("\n%%\n");
    if (sep != std::string_view::npos) {
        stream = input.substr(0, sep + 1);
        fuzz::put_file("d.txt", input.substr(sep + 4));
    } else {
        static const std::string fixed = fixed_records(64, false);
        fuzz::put_file("d.txt", fixed);
    }
    const std::string path = fuzz::put_file("params.txt", stream);

    recordio::source in;
    if (!in.open_old(path)) fuzz::broken("cannot open the scratch file");
    gausspick::parablock pb;
    gausspick::flblock fb;
    try {
        gausspick::rpara(in, pb, fb);
    } catch (const fuzz::stopped& s) {
        FUZZ_CHECK(s.status == 2 && !s.what.empty(), "rpara stopped without a report");
        return 0;
    }
    FUZZ_CHECK(pb.nlen >= 2, "rpara accepted a window of fewer than 2 samples");
    FUZZ_CHECK(pb.dt > 0.0 && std::isfinite(pb.dt), "rpara accepted a sampling interval");
    FUZZ_CHECK(pb.istart.size() == static_cast<std::size_t>(std::max(pb.nwin, 0)), "start count");
    FUZZ_CHECK(fb.fname.size() == static_cast<std::size_t>(std::max(pb.nfile, 0)), "name count");
    for (std::string& n : fb.fname)
        n = (fuzz::scratch() / (plain_name(n) ? n : std::string("no-such-file"))).string();

    const outcome streamed = run([](auto&&... a) { gausspick::screen(a...); }, pb, fb);
    // The reread reference sets aside a record of 1 + ncomp values before it reads a line (the
    // streaming screen only ever holds what the files hold): compared for counts it can hold.
    if (pb.ncomp > max_reread_components) return 0;
    const outcome reread = run([](auto&&... a) { gausspick::screen_reread(a...); }, pb, fb);
    FUZZ_CHECK(
        streamed.status == reread.status && streamed.report == reread.report,
        "the two screenings end differently: '" + streamed.report + "' / '" + reread.report + "'");
    FUZZ_CHECK(streamed.warnings == reread.warnings, "the two screenings warn differently");
    if (streamed.status == -1) {
        FUZZ_CHECK(streamed.iflag == reread.iflag, "the two screenings judge differently");
        FUZZ_CHECK(streamed.iflag.size() == pb.istart.size(), "a verdict per window");
    }
    return 0;
}
