// Format interpreter and free-form lines. (Being written.)
#include "recordio/recordio.h"

namespace recordio {

std::string format_line(std::string_view, std::span<const value>) { return {}; }
std::string format_line(std::string_view fmt, std::initializer_list<value> items) {
    return format_line(fmt, std::span<const value>(items.begin(), items.size()));
}
std::string format_field(std::string_view fmt, std::initializer_list<value> items) {
    std::string s = format_line(fmt, items);
    s.resize(field_len, ' ');
    return s;
}
std::string list_line(std::initializer_list<value>) { return " "; }

}  // namespace recordio
