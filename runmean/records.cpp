// State and data records: the column layout of a written state record, and free-form reads that
// begin with a line already taken from the source.
#include "runmean/records.h"

#include <span>

namespace runmean {

namespace {

// Separators of free-form values, as recordio's reader takes them.
bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_comma(char c) { return c == ',' || c == ';'; }
bool ends_token(char c) { return is_blank(c) || is_comma(c) || c == '/'; }

std::string where(long line_no, const recordio::source& in) {
    return "line " + std::to_string(line_no) + " of " + in.name();
}

// The end of input before a record, worded as recordio words it.
std::string end_of_input(const recordio::source& in) {
    if (in.line_no() == 0) return "end of input: " + in.name() + " is empty";
    return "end of input after " + where(in.line_no(), in);
}

std::string quoted(std::string_view tok) {
    constexpr std::size_t shown = 40;  // enough to recognise the value; recordio shows as many
    std::string s = "'";
    s.append(tok.substr(0, shown));
    if (tok.size() > shown) s.append("...");
    s.push_back('\'');
    return s;
}

// Reads the items free-form from `line` (the source's current line) on into the following
// lines, as recordio::read_list would read them had `line` not been taken yet.
outcome read_items(recordio::source& in, std::string_view line,
                   std::span<const recordio::item> items) {
    std::size_t pos = 0;
    bool comma_open = true;  // a comma before the first value is an empty value
    long first_value_line = 0;
    for (std::size_t n = 0; n < items.size(); ++n) {
        // The next value, over as many lines as it takes.
        std::string_view tok;
        for (;;) {
            while (pos < line.size() && is_blank(line[pos])) ++pos;
            if (pos == line.size()) {
                if (!in.next_line(line)) {
                    if (n == 0) {
                        in.set_error(end_of_input(in));
                        return outcome::end;
                    }
                    in.set_error("incomplete record at " + where(first_value_line, in));
                    return outcome::incomplete;
                }
                pos = 0;
                continue;
            }
            const char c = line[pos];
            if (is_comma(c)) {
                if (comma_open) {
                    in.set_error("empty value at " + where(in.line_no(), in));
                    return outcome::bad;
                }
                comma_open = true;
                ++pos;
                continue;
            }
            if (c == '/') {
                in.set_error("list ended by '/' at " + where(in.line_no(), in));
                return outcome::bad;
            }
            const std::size_t start = pos;
            while (pos < line.size() && !ends_token(line[pos])) ++pos;
            tok = line.substr(start, pos - start);
            comma_open = false;
            break;
        }
        if (n == 0) first_value_line = in.line_no();

        const recordio::item& it = items[n];
        bool read = false;
        const char* kind = "real";
        switch (it.t) {
            case recordio::item::type::i32:
                read = recordio::parse_int(tok, *static_cast<std::int32_t*>(it.p));
                kind = "integer";
                break;
            case recordio::item::type::f32:
                read = recordio::parse_real(tok, *static_cast<float*>(it.p));
                break;
            case recordio::item::type::f64:
                read = recordio::parse_real(tok, *static_cast<double*>(it.p));
                break;
        }
        if (!read) {
            in.set_error(std::string("unreadable ") + kind + " " + quoted(tok) + " at " +
                         where(in.line_no(), in));
            return outcome::bad;
        }
    }
    return outcome::ok;
}

// Takes the next line of the source; `end` when there is none.
bool first_line(recordio::source& in, std::string_view& line) {
    if (in.next_line(line)) return true;
    in.set_error(end_of_input(in));
    return false;
}

// One field of the column layout: first column (from 0) and width.
struct column {
    std::size_t at;
    std::size_t width;
};
constexpr column col_x{0, 20}, col_sum{20, 20}, col_sum_sq{40, 20}, col_count{60, 5},
    col_v_min{65, 15}, col_v_max{80, 15}, col_half95{95, 15}, col_half99{110, 15};

// A right-justified number in its columns: blanks, then one token that ends at the field's last
// column.
bool column_token(std::string_view line, column c, std::string_view& tok) {
    std::string_view f = line.substr(c.at, c.width);
    std::size_t start = 0;
    while (start < f.size() && f[start] == ' ') ++start;
    tok = f.substr(start);
    if (tok.empty()) return false;
    for (char ch : tok)
        if (ends_token(ch)) return false;
    return true;
}

bool column_real(std::string_view line, column c, double& v) {
    std::string_view tok;
    return column_token(line, c, tok) && recordio::parse_real(tok, v);
}

}  // namespace

std::string format_state(const state& st) {
    return recordio::format_line(state_format, {st.x, st.sum, st.sum_sq, st.count, st.v_min,
                                                st.v_max, st.half95, st.half99});
}

bool read_full_count(std::string_view line, state& st) {
    if (line.size() != state_width) return false;
    // The count fills its field: no blank in it (the sign of a negative count included).
    const std::string_view count_field = line.substr(col_count.at, col_count.width);
    for (char ch : count_field)
        if (ends_token(ch)) return false;
    state r = st;
    double half95 = 0.0, half99 = 0.0;  // read only to make sure the line has the layout
    if (!column_real(line, col_x, r.x) || !column_real(line, col_sum, r.sum) ||
        !column_real(line, col_sum_sq, r.sum_sq) || !recordio::parse_int(count_field, r.count) ||
        !column_real(line, col_v_min, r.v_min) || !column_real(line, col_v_max, r.v_max) ||
        !column_real(line, col_half95, half95) || !column_real(line, col_half99, half99))
        return false;
    st = r;
    return true;
}

outcome read_state(recordio::source& in, state& st) {
    std::string_view line;
    if (!first_line(in, line)) return outcome::end;
    if (read_full_count(line, st)) return outcome::ok;
    const recordio::item items[] = {st.x, st.sum, st.sum_sq, st.count, st.v_min, st.v_max};
    return read_items(in, line, items);
}

outcome read_data(recordio::source& in, double& x, double& v) {
    std::string_view line;
    if (!first_line(in, line)) return outcome::end;
    const recordio::item items[] = {x, v};
    return read_items(in, line, items);
}

}  // namespace runmean
