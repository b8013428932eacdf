// mtsurvey/conf_keys.h: the keys of survey.conf, declared once.
//
// One row per key: its name, its value when the key is left out, the form its value must have
// (a regular expression that the whole value, or each word of a list, must match, and for a
// number the range it must lie in), the words that say what a wrong value should have been, and
// the key's row of the README's table. The reader of survey.conf (conf_read.h) takes the known
// keys, their defaults, their checks and the order in which it lists the settings from this
// table, and `mtsurvey-conf --readme` prints the README's table from it (a test compares the two).
//
// Limits that a tool owns are not repeated here: the H/V keys go to `hvratio --check`, the
// records keys (start, end, channels and the stations) to `mseed2rec --check`, the phase
// velocities' keys and the azimuths (with the radius, in the array that phasevel reads) to
// `phasevel --check`, which the driver runs over the values read here; their patterns only keep
// each value one word.
#pragma once

#include <limits>
#include <span>
#include <string_view>

namespace mtsurvey {

// The value of a key: one text, or a list of words separated by blanks (written back with one
// blank between words).
enum class value_kind { one, words };

constexpr double unbounded = std::numeric_limits<double>::infinity();

struct conf_key {
    std::string_view key{};
    std::string_view fallback{};  // the value when the key is left out ("" for none)
    bool required = false;        // the key must be given
    value_kind kind = value_kind::one;
    bool empty_ok = false;       // "key =" with nothing after it is a value (an empty list)
    std::string_view pattern{};  // ECMAScript regular expression over the whole value (each word)
    // For a number: the range it must lie in, each end included or not (the value, which the
    // pattern has shown to be a decimal, read as a 64-bit real).
    bool numeric = false;
    double lo = -unbounded;
    bool lo_in = true;
    double hi = unbounded;
    bool hi_in = true;
    std::string_view wanted{};   // "'VALUE' is not <wanted>"
    std::string_view shown{};    // the README's default column
    std::string_view meaning{};  // the README's meaning column
};

// The table, in the order in which the settings are listed (and the README's rows).
std::span<const conf_key> conf_keys();

// The row of a key, or nullptr for a key that survey.conf does not know.
const conf_key* find_key(std::string_view key);

}  // namespace mtsurvey
