// recordio/marks.h: the marks of a value that cannot be formed, as the files write them. Every
// tool and script that writes or reads such a value takes its mark from here (the driver's
// awk and gnuplot scripts get missing_value written into them when they are built).
//
//   missing_value  999: the running average's mark. runmean and meancurve skip it when they
//                  average (a value within 1e-8 of it is not accepted) and write it for a result
//                  that is undefined; so do the files that they read or that are read with them:
//                  hvratio's curves, hvpeak's files (hv_peaks.csv, campaign.csv after it).
//   not_formed     "nan": phasevel's files and the survey's own tables (dispersion.txt), where a
//                  velocity of 999 m/s would be a value like any other. The record layer reads it
//                  as NaN (any case); so do gnuplot and numpy. awk does not agree with itself
//                  (mawk reads "nan" as NaN, gawk as 0): a script compares the text instead.
#pragma once

#include <string_view>

namespace recordio {

constexpr double missing_value = 999.0;
constexpr std::string_view not_formed = "nan";

}  // namespace recordio
