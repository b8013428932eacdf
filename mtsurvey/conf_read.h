// mtsurvey/conf_read.h: reads a survey's settings (survey.conf) as data and checks them against
// the table of keys (conf_keys.h).
//
// The file: lines "key = value"; blanks around the key and the value do not count; empty lines
// and lines whose first non-blank character is '#' are skipped; a carriage return before the
// line end is not part of the line. Nothing in it is run or expanded.
//
// read_conf(in, shown)
//   in     in: the open file.
//   shown  in: the file's name as the messages show it ("./survey.conf").
// Returns every key of the table in the table's order, with its value (a list with single blanks
// between its words, the key's fallback when it is not given) and the line that gave it (0 for
// a fallback), and the values derived from them:
//   ncenter, ncircle   the number of stations at the centre and on the circle
//   stations           every station, those at the centre first, one blank between them
//   radius_km          the radius in kilometres (arrayplan's unit), written by moving the
//                      decimal point three places: the digits are the user's own, nothing rounds
// and azimuths, when survey.conf gives none, equally spaced from 0 over the stations on the
// circle in their order (360 j / N degrees for the j-th from 0, each in the shortest form that
// reads back as that number),
// and one message per wrong setting, in the order of the file's lines (a key that is missing
// first): "SHOWN:LINE: KEY: what is wrong", or "SHOWN: KEY: missing: ..."; a setting that a
// message names is marked not ok.
// Wrong: a line with no '=', an unknown key, a key given twice, a required key missing, a value
// that does not have its key's form or lies outside its range, a station listed twice, no
// station at all, azimuths that are not one per station on the circle, a peak band
// (hv_peak_band) that is not two frequencies above 0, the lower first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "recordio/recordio.h"

namespace mtsurvey {

struct setting {
    std::string key;
    std::string value;
    long line = 0;   // 0: the key was not given
    bool ok = true;  // no message names the key
};

struct survey_conf {
    std::vector<setting> settings;  // the table's keys, then ncenter, ncircle, stations, radius_km
    std::vector<std::string> errors;
};

survey_conf read_conf(recordio::source& in, std::string_view shown);

// The decimal point of a plain decimal number moved three places to the left ("30" -> "0.030",
// "12.5" -> "0.0125", "1500" -> "1.500", ".5" -> "0.0005").
std::string metres_to_km(std::string_view metres);

}  // namespace mtsurvey
