// hvpeak/curves.h: reading the H/V curves of the windows.
//
// A curve file holds one line per frequency, "f hv", read free-form (the values of a line after
// its second are not examined), the frequencies positive, finite and increasing: the files that
// hvratio writes, hv_0001.txt ... Every curve of a station must lie on the grid of the first, the
// same frequencies to the last bit (hvratio writes each in the shortest form that reads back to
// the same value, so curves of one run read back equal).
//
// The values: 999 marks a ratio that could not be formed; 0 (a horizontal motion of nothing) has
// no logarithm; both are missing values, which take no part in any statistic or peak (the running
// average's log mode skips the same). A value that is negative, or not a finite number, is no
// ratio of amplitudes: the file is refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "recordio/marks.h"

namespace hvpeak {

constexpr double missing = recordio::missing_value;  // the curves' mark of no ratio (marks.h)

// Whether a value of a curve takes part in the statistics (not missing, not 0).
bool is_value(double hv);

struct curve {
    std::vector<double> f;   // Hz, increasing
    std::vector<double> hv;  // the ratio at f; missing or 0 where there is none
};

// read_curve(name, c): the curve of the file `name` into c (out; its earlier content replaced).
// A file that cannot be opened or read, that holds no line, a line without two numbers, a
// frequency that is not positive and finite or not above the one before, or a value that is
// negative or not finite, ends the tool (status 2) with a message that names the file and the
// line.
void read_curve(std::string_view name, curve& c);

// check_same_grid(first, first_name, c, name): ends the tool (status 2) unless c has the
// frequencies of `first`, naming both files and the first line where they differ.
void check_same_grid(const curve& first, std::string_view first_name, const curve& c,
                     std::string_view name);

// read_name_list(list, names): appends to names the curve names of the file `list`, one per line
// (a line's trailing blanks are not part of the name; blank lines are skipped). A list that
// cannot be opened or read ends the tool.
void read_name_list(std::string_view list, std::vector<std::string>& names);

// Ends the tool (status 2) when a name stands twice in names: the curve would count twice.
void check_distinct(const std::vector<std::string>& names);

}  // namespace hvpeak
