// State and data records: the column layout of a written state record and the free-form reads.
#include "runmean/records.h"

#include <span>

namespace runmean {

namespace {

// runmean's outcome for a free-form read, with the end of input inside a record told apart from
// the end of input before it.
record_read outcome_of(const recordio::read_result& r) {
    switch (r.outcome) {
    case recordio::read_status::ok: return {};
    case recordio::read_status::bad: return {outcome::bad, r.error};
    case recordio::read_status::end: break;
    }
    if (r.stored == 0) return {outcome::end, r.error};
    return {outcome::incomplete, "incomplete record: " + r.error};
}

// One field of the column layout: first column (from 0) and width.
struct column {
    std::size_t at;
    std::size_t width;
};
constexpr column col_x{0, 20}, col_sum{20, 20}, col_sum_sq{40, 20}, col_count{60, 5},
    col_v_min{65, 15}, col_v_max{80, 15}, col_half95{95, 15}, col_half99{110, 15};

// A right-justified real in its columns: the blanks that pad the field, then a number that ends
// at the field's last column.
bool column_real(std::string_view line, column c, double& v) {
    std::string_view f = line.substr(c.at, c.width);
    while (!f.empty() && f.front() == ' ') f.remove_prefix(1);
    return recordio::parse_real(f, v);
}

}  // namespace

std::string format_state(const state& st) {
    return recordio::format_line(state_format, {st.x, st.sum, st.sum_sq, st.count, st.v_min,
                                                st.v_max, st.half95, st.half99});
}

bool read_full_count(std::string_view line, state& st) {
    line = recordio::trim_trailing_blanks(line);
    if (line.size() != state_width) return false;
    // The count fills its field: no padding before it (the sign of a negative count included).
    const std::string_view count_field = line.substr(col_count.at, col_count.width);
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

record_read read_state(recordio::source& in, state& st) {
    // A written record whose count fills its field is read by its columns; every other line is
    // read free-form, the read beginning on that line.
    std::string_view line;
    const recordio::line_status status = in.next_line(line);
    if (status == recordio::line_status::ok && read_full_count(line, st)) return {};
    const recordio::item items[] = {st.x, st.sum, st.sum_sq, st.count, st.v_min, st.v_max};
    return outcome_of(recordio::read_list_on(in, status, line, items));
}

record_read read_data(recordio::source& in, double& x, double& v) {
    const recordio::item items[] = {x, v};
    return outcome_of(recordio::read_list(in, items));
}

}  // namespace runmean
