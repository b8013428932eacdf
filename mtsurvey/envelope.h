// mtsurvey/envelope.h: the picture of a long record drawn as oscilloscopes and audio editors draw
// one: per pixel column, the lowest and highest value of the samples that fall in it, instead of
// every sample.
//
// The time axis from 0 to `length` seconds is cut into `columns` equal columns; a sample at time
// t falls in column floor(t / length * columns) (times outside the axis in the first or last).
// A column's range also takes in the last sample before it, when that sample is part of the same
// continuous run of samples, so that the band drawn from column to column holds the line that
// joins every pair of neighbouring samples: a filled band between the lows and highs looks as
// the line through every sample does, however many samples fall in one column. Where the time
// jumps by more than 1.5 sampling intervals (a gap between two segments of the records), the run
// ends: the band is broken there.
//
// envelope_lines(records, columns, length, dt, text, peak)
//   records  in: a records file, one record per line: time (from the origin, jumping across
//            gaps), Z, N, E (values after the fourth are not examined).
//   text     out: one line per column that holds samples, " x zlo zhi nlo nhi elo ehi" (x the
//            column's middle; free-form reals), an empty line between runs: a file that gnuplot
//            draws with one filled band per run.
//   peak     out: the largest absolute value of each component (0 when there is no sample).
// Returns an empty string, or why the file could not be drawn (cannot be read, a line with fewer
// than four values or one that is not a number), naming the file and the line.
#pragma once

#include <array>
#include <string>

namespace mtsurvey {

std::string envelope_lines(const std::string& records, int columns, double length, double dt,
                           std::string& text, std::array<double, 3>& peak);

}  // namespace mtsurvey
