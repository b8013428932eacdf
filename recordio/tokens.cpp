// The free-form syntax: the tokens of a line, the values of a line scanned at once, and how a
// read goes on from one line into the next.
#include "recordio/recordio.h"

#include "recordio/number.h"

#include <algorithm>

namespace recordio {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool is_comma(char c) { return c == ',' || c == ';'; }  // the reference reader takes both
bool ends_value(char c) { return is_blank(c) || is_comma(c) || c == '/'; }

}  // namespace

line_tokens::kind line_tokens::seek() {
    const char* const end = line_.data() + line_.size();
    for (;;) {
        while (pos_ < end && is_blank(*pos_)) ++pos_;
        if (pos_ == end) return kind::end;
        if (is_comma(*pos_)) {
            if (comma_open_) return kind::empty;
            comma_open_ = true;
            ++pos_;
            continue;
        }
        if (*pos_ == '/') return kind::slash;
        return kind::value;
    }
}

std::string_view line_tokens::peek() const {
    const char* const end = line_.data() + line_.size();
    const char* p = pos_;
    while (p < end && !ends_value(*p)) ++p;
    return {pos_, static_cast<std::size_t>(p - pos_)};
}

template <class T>
bool line_tokens::take_as(T& v) {
    const char* const end = line_.data() + line_.size();
    T x{};
    const char* stop = nullptr;
    if constexpr (std::is_same_v<T, std::int32_t>) {
        stop = detail::scan_int(pos_, end, x);
    } else {
        stop = detail::scan_real(pos_, end, x);
    }
    if (stop == nullptr || (stop < end && !ends_value(*stop))) return false;
    v = x;
    pos_ = stop;
    comma_open_ = false;
    return true;
}

bool line_tokens::take_real(double& v) { return take_as(v); }
bool line_tokens::take_real(float& v) { return take_as(v); }
bool line_tokens::take_int(std::int32_t& v) { return take_as(v); }

std::string_view trim_trailing_blanks(std::string_view line) {
    std::size_t n = line.size();
    while (n > 0 && is_blank(line[n - 1])) --n;
    return line.substr(0, n);
}

line_values scan_line(std::string_view line, double* v, int max) {
    line_values lv;
    line_tokens tk(line, false);
    std::size_t first = 0;
    while (first < line.size() && is_blank(line[first])) ++first;
    if (first == line.size()) {
        lv.blank = true;
        return lv;
    }
    lv.lead_comma = is_comma(line[first]);
    while (lv.n < max) {
        const line_tokens::kind k = tk.seek();
        if (k == line_tokens::kind::end) break;
        if (k != line_tokens::kind::value || !tk.take_real(v[lv.n])) {
            lv.stopped = true;
            break;
        }
        ++lv.n;
    }
    lv.comma_open = tk.comma_open();
    return lv;
}

int scan_reals(std::string_view line, double* v, int max, bool& bad) {
    line_tokens tk(line, true);
    bad = false;
    int n = 0;
    while (n < max) {
        const line_tokens::kind k = tk.seek();
        if (k == line_tokens::kind::end) break;
        if (k != line_tokens::kind::value || !tk.take_real(v[n])) {
            bad = true;
            break;
        }
        ++n;
    }
    return n;
}

int scan_column(std::string_view line, int col, double& v, bool& bad) {
    // line_tokens' seek, a pass over each value before the column and take_real, in one pass,
    // for the records of long files.
    const char* p = line.data();
    const char* const end = p + line.size();
    bool comma_open = true;  // a read that begins on the line
    int seen = 0;
    bad = false;
    for (;;) {
        while (p < end && is_blank(*p)) ++p;
        if (p == end) return seen;
        if (is_comma(*p)) {
            if (comma_open) break;  // an empty value
            comma_open = true;
            ++p;
            continue;
        }
        if (*p == '/') break;
        if (seen == col) {
            double x = 0.0;
            const char* const stop = detail::scan_real(p, end, x);
            if (stop == nullptr || (stop < end && !ends_value(*stop))) break;
            v = x;
            return seen + 1;
        }
        while (p < end && !ends_value(*p)) ++p;
        comma_open = false;
        ++seen;
    }
    bad = true;
    return seen;
}

list_step continue_list(list_state& st, const line_values& lv, std::int64_t want, int& take) {
    take = 0;
    if (lv.blank) return list_step::more;  // a blank line adds nothing and changes nothing
    if (lv.lead_comma && st.comma_open) return list_step::bad;  // an empty value
    take = static_cast<int>(std::min<std::int64_t>(lv.n, want - st.have));
    st.have += take;
    if (st.have == want) {
        st = list_state{};  // the rest of the line is skipped; the next read begins afresh
        return list_step::done;
    }
    if (lv.stopped) return list_step::bad;
    st.comma_open = lv.comma_open;
    return list_step::more;
}

}  // namespace recordio
