// Fuzz target: the edit-field writer.
//
// One input is one of: an Ew.d, Fw.d or Iw field of any 64-bit value (every bit pattern: NaNs,
// infinities, subnormals) with w and d in bounded ranges; a format text and a list of items for
// format_line; a list of items for list_line. The checks:
//   - a field is exactly w characters (nothing for w <= 0);
//   - a field that is not asterisks reads back, with the free-form reader, as the C library's
//     rounding of the value to the same digits (%.*e for E, %.*f for F), an integer as itself;
//   - a free-form line reads back, value by value, as the values written.
// Widths and digit counts stay in bounds (w up to 120, d up to 60, numbers in a format up to
// 300) so that no input can ask for an absurd allocation.
#include "fuzz/fuzz_support.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

constexpr int max_w = 120;
constexpr int max_d = 60;
constexpr int max_format_number = 300;

std::string show(double x) {
    char b[64];
    std::snprintf(b, sizeof b, "%a", x);
    return b;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

bool all_stars(std::string_view s) { return s.find_first_not_of('*') == std::string_view::npos; }

// The value of the C library's conversion with the given format and precision.
double c_rounding(const char* fmt, int prec, double x) {
    std::vector<char> b(static_cast<std::size_t>(std::snprintf(nullptr, 0, fmt, prec, x)) + 1);
    std::snprintf(b.data(), b.size(), fmt, prec, x);
    return std::strtod(b.data(), nullptr);
}

void check_real_field(char kind, double x, int w, int d) {
    std::string out;
    try {
        if (kind == 'E')
            recordio::put_e(out, x, w, d);
        else
            recordio::put_f(out, x, w, d);
    } catch (const fuzz::stopped&) {
        // Refused: E needs at least one digit, F no negative count.
        FUZZ_CHECK(w > 0 && (kind == 'E' ? d < 1 : d < 0), "a field refused");
        return;
    }
    const std::string what = std::string(1, kind) + std::to_string(w) + "." + std::to_string(d) +
                             " of " + show(x) + ": '" + out + "'";
    FUZZ_CHECK(out.size() == static_cast<std::size_t>(std::max(w, 0)), what);
    if (w <= 0 || all_stars(out)) return;
    const std::string_view text = trimmed(out);
    double back = 0.0;
    FUZZ_CHECK(recordio::parse_real(text, back), what);
    if (!std::isfinite(x)) {
        FUZZ_CHECK(std::isnan(x) ? std::isnan(back) : back == x, what);
        return;
    }
    const double want = kind == 'E' ? c_rounding("%.*e", d - 1, x) : c_rounding("%.*f", d, x);
    FUZZ_CHECK(back == want, what + " reads back as " + show(back) + ", want " + show(want));
    FUZZ_CHECK(std::signbit(x) == (text.front() == '-'), what);
}

void check_int_field(std::int64_t v, int w) {
    std::string out;
    recordio::put_i(out, v, w);
    const std::string what =
        "I" + std::to_string(w) + " of " + std::to_string(v) + ": '" + out + "'";
    FUZZ_CHECK(out.size() == static_cast<std::size_t>(std::max(w, 0)), what);
    if (w <= 0) return;
    const std::string s = std::to_string(v);
    if (s.size() > static_cast<std::size_t>(w))
        FUZZ_CHECK(all_stars(out), what);
    else
        FUZZ_CHECK(trimmed(out) == s, what);
}

// A format whose numbers all stay small enough; anything else in it is the fuzzer's choice.
bool bounded(std::string_view fmt) {
    int v = 0;
    for (const char c : fmt) {
        if (c >= '0' && c <= '9') {
            v = v * 10 + (c - '0');
            if (v > max_format_number) return false;
        } else if (c != ' ') {
            v = 0;
        }
    }
    return true;
}

std::vector<recordio::value> consume_items(FuzzedDataProvider& fdp,
                                           std::vector<std::string>& texts) {
    std::vector<recordio::value> items;
    const int n = fdp.ConsumeIntegralInRange(0, 8);
    texts.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        switch (fdp.ConsumeIntegralInRange(0, 2)) {
        case 0: items.emplace_back(fdp.ConsumeIntegral<std::int32_t>()); break;
        case 1:
            items.emplace_back(std::bit_cast<double>(fdp.ConsumeIntegral<std::uint64_t>()));
            break;
        default:
            texts.push_back(fdp.ConsumeRandomLengthString(16));
            items.emplace_back(std::string_view(texts.back()));
            break;
        }
    }
    return items;
}

void check_format_line(FuzzedDataProvider& fdp) {
    const std::string fmt = fdp.ConsumeRandomLengthString(48);
    if (!bounded(fmt)) return;
    std::vector<std::string> texts;
    const std::vector<recordio::value> items = consume_items(fdp, texts);
    try {
        const std::string line = recordio::format_line(fmt, items);
        (void)line;
    } catch (const fuzz::stopped& s) {
        FUZZ_CHECK(s.status == 2 && !s.what.empty(), "a format refused without a report");
    }
}

void check_list_line(FuzzedDataProvider& fdp) {
    std::vector<std::string> texts;
    std::vector<recordio::value> items = consume_items(fdp, texts);
    std::erase_if(items,
                  [](const recordio::value& v) { return v.t == recordio::value::type::text; });
    std::string line;
    switch (items.size()) {  // list_line takes an initializer list
    case 0: line = recordio::list_line({}); break;
    case 1: line = recordio::list_line({items[0]}); break;
    case 2: line = recordio::list_line({items[0], items[1]}); break;
    default:
        line = recordio::list_line({items[0], items[1], items[2]});
        items.erase(items.begin() + 3, items.end());
        break;
    }
    FUZZ_CHECK(!line.empty() && line.front() == ' ', "a free-form line begins with a blank");
    std::size_t pos = 1;
    for (const recordio::value& v : items) {
        const std::size_t end = std::min(line.find(' ', pos), line.size());
        const std::string_view tok = std::string_view(line).substr(pos, end - pos);
        pos = end + 1;
        if (v.t == recordio::value::type::integer) {
            std::int32_t back = 0;
            FUZZ_CHECK(recordio::parse_int(tok, back) && back == v.i,
                       "free-form integer '" + std::string(tok) + "'");
        } else {
            double back = 0.0;
            FUZZ_CHECK(recordio::parse_real(tok, back),
                       "free-form real '" + std::string(tok) + "'");
            FUZZ_CHECK(std::isnan(v.r) ? std::isnan(back)
                                       : back == v.r && std::signbit(back) == std::signbit(v.r),
                       "free-form real '" + std::string(tok) + "' of " + show(v.r));
        }
    }
    FUZZ_CHECK(pos >= line.size(), "a free-form line holds more than its items: '" + line + "'");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider fdp(data, size);
    switch (fdp.ConsumeIntegralInRange(0, 4)) {
    case 0:
    case 1: {
        const char kind = fdp.ConsumeBool() ? 'E' : 'F';
        const int w = fdp.ConsumeIntegralInRange(-2, max_w);
        const int d = fdp.ConsumeIntegralInRange(-2, max_d);
        check_real_field(kind, std::bit_cast<double>(fdp.ConsumeIntegral<std::uint64_t>()), w, d);
        break;
    }
    case 2:
        check_int_field(fdp.ConsumeIntegral<std::int64_t>(), fdp.ConsumeIntegralInRange(-2, 24));
        break;
    case 3: check_format_line(fdp); break;
    default: check_list_line(fdp); break;
    }
    return 0;
}
