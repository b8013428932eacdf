// arrayplan/setup.h: the control record of an analysis run, the quantities derived from it, the
// message list, and the array report at the head of that list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace arrayplan {

// The control record, in the order it is read.
struct setup {
    std::int32_t idrun = 0;    // 0: stop at once
    std::int32_t ncenter = 0;  // sensors at the centre of the circle
    std::int32_t ncircle = 0;  // sensors around the circle
    std::int32_t idcomp = 0;   // 1 vertical, 2 horizontal, 3 all three components
    float radius = 0.0f;       // radius of the circle in kilometres (32-bit, as recorded)
    std::int32_t idskip = 0;   // non-zero: the SPAC, H0, H1 and V estimates are never listed
};

// Quantities derived once from the control record.
struct derived {
    std::int32_t nstation = 0;    // ncenter + ncircle
    bool centered = false;        // exactly one sensor at the centre
    float display_radius = 0.0f;  // the radius in metres or centimetres, single precision
    std::string_view unit;        // "[m] " or "[cm]"
};

derived derive(const setup& s);

// The ordered lines shown to the user. Each entry is held as a 200-character text: the message,
// the end mark '@', then blanks; on output an entry is cut just before its first '@'.
struct message_list {
    static constexpr int max_entries = 100;  // the rules never append more than 25
    static constexpr char end_mark = '@';
    std::vector<std::string> entries;

    void append(std::string_view text);
    // The text of entry i as shown: cut before its first end mark.
    std::string_view shown(std::size_t i) const;
};

// Appends the array report (head lines, data line, closing line) for the control record.
void append_array_report(const setup& s, const derived& d, message_list& msgs);

}  // namespace arrayplan
