// State and data records: the column layout of a written state record and the free-form reads.
#include "runmean/records.h"

#include <span>

namespace runmean {

namespace {

bool ends_token(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '/'; }

// A free-form read of the items, with the end of input inside a record told apart from the end
// of input before it.
outcome read_items(recordio::source& in, std::span<const recordio::item> items) {
    switch (recordio::read_list(in, items)) {
    case recordio::got::ok: return outcome::ok;
    case recordio::got::bad: return outcome::bad;
    case recordio::got::end: break;
    }
    if (in.last_count() == 0) return outcome::end;
    in.set_error("incomplete record: " + in.last_error());
    return outcome::incomplete;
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
    // A written record whose count fills its field is read by its columns; every other line
    // goes back to the source for a free-form read.
    std::string_view line;
    if (in.next_line(line)) {
        if (read_full_count(line, st)) return outcome::ok;
        in.unread_line();
    }
    const recordio::item items[] = {st.x, st.sum, st.sum_sq, st.count, st.v_min, st.v_max};
    return read_items(in, items);
}

outcome read_data(recordio::source& in, double& x, double& v) {
    const recordio::item items[] = {x, v};
    return read_items(in, items);
}

}  // namespace runmean
