/*
 * Derives the station count, the centring and a display radius from the control record, keeps the
 * user's messages as fixed-width entries, and builds the array report from both. derive must run
 * before append_array_report, which takes from the derived values whether to print the head lines,
 * their wording and the radius unit.
 */
#include "arrayplan/setup.h"

#include "recordio/recordio.h"

namespace arrayplan {

namespace {

// Below this radius (kilometres) the array is reported in centimetres: the single-precision
// value nearest to 0.01.
constexpr float cm_threshold = 0.01f;
// Example: 0.005 km lies below the threshold and shows as 500 [cm], while 0.5 km shows as 500 [m].
constexpr float cm_per_km = 100000.0f;
constexpr float m_per_km = 1000.0f;

// Opens and closes the report, and only when it has a radius.
const std::string rule(49, '-');

}  // namespace

derived derive(const setup& s) {
    derived d;
    d.nstation = s.ncenter + s.ncircle;
    // Only exactly one centre sensor counts as centered; two or more are reported as centerless.
    d.centered = s.ncenter == 1;
    // A negative radius is below the threshold too and shows in centimetres.
    if (s.radius < cm_threshold) {
        d.display_radius = s.radius * cm_per_km;
        d.unit = "[cm]";
    } else {  // 0.01 itself, larger values and NaN
        d.display_radius = s.radius * m_per_km;
        d.unit = "[m] ";
    }
    return d;
}

void message_list::append(std::string_view text) {
    // At max_entries the run ends through io_fail, and the list does not grow.
    if (entries.size() >= static_cast<std::size_t>(max_entries))
        recordio::io_fail("message list full");
    // The text is cut to field_len - 1 characters so the end mark always fits; the entry is then
    // padded with blanks to exactly field_len.
    std::string e(text.substr(0, recordio::field_len - 1));
    e.push_back(end_mark);
    e.resize(recordio::field_len, ' ');
    entries.push_back(std::move(e));
}

std::string_view message_list::shown(std::size_t i) const {
    std::string_view e = entries.at(i);
    // A text that itself holds '@' is shown only up to that character.
    return e.substr(0, e.find(end_mark));
}

void append_array_report(const setup& s, const derived& d, message_list& msgs) {
    using recordio::format_line;
    // A NaN radius is not zero: the report is written.
    const bool has_radius = !(d.display_radius == 0.0f);
    if (has_radius) {
        msgs.append(rule);
        if (d.centered) {
            // nstation is written in a one-character field.
            msgs.append(format_line("(a,i1,a)",
                                    {"Array geometry: centered ", d.nstation, "-station array."}));
            // Centered arrays show the radius with no decimals, centerless ones with two.
            msgs.append(
                format_line("(a,f4.0,a,a)", {"Array radius: ", d.display_radius, " ", d.unit}));
        } else {
            msgs.append(format_line("(a,i1,a)",
                                    {"Array geometry: centerless ", d.nstation, "-station array"}));
            msgs.append(
                format_line("(a,f8.2,a,a)", {"Array radius: ", d.display_radius, " ", d.unit}));
        }
        msgs.append(format_line("(a,i1)", {"Number of sensors at the center: ", s.ncenter}));
        msgs.append(format_line("(a,i1)", {"Number of sensors around the circle: ", s.ncircle}));
    }
    // Any other component code adds no data line.
    switch (s.idcomp) {
    case 1: msgs.append("Data: vertical component only"); break;
    case 2: msgs.append("Data: horizontal components only"); break;
    case 3: msgs.append("Data: all three components"); break;
    default: break;
    }
    if (has_radius) msgs.append(rule);
}

}  // namespace arrayplan
