// runmean/records.h: the state record that one pass hands to the next, and the data record.
//
// A state record is written as one line of 125 characters with the edit fields
// "(3e20.10,i5,4e15.6)":
//   columns   1-20  x        abscissa of the data record
//            21-40  sum      sum of the accepted values (after the last pass: their mean, or 999)
//            41-60  sum_sq   sum of their squares (after the last pass: the standard deviation)
//            61-65  count    number of accepted values
//            66-80  v_min    smallest value seen (1e10 while none)
//            81-95  v_max    largest value seen (-1e10 while none)
//           96-110  half95   half-width of the 95% confidence interval of the mean (0 before the
//          111-125  half99   half-width of the 99% interval                          last pass)
// The next pass reads back the first six fields free-form and ignores half95 and half99.
//
// A count of 10000 to 99999 fills its I5 field and touches the last exponent digit of sum_sq,
// so that a free-form read would take the two as one number. A line of exactly this layout
// (trailing blanks aside) whose count field is full is therefore read by its columns; every other
// line (a count with a blank before it, or a state record written by hand with any spacing) is
// read free-form.
//
// A data record is one free-form read of two reals, x then v; further values on its last line
// are ignored.
#pragma once

#include "recordio/recordio.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace runmean {

// One record of the state file.
struct state {
    double x = 0.0;
    double sum = 0.0;
    double sum_sq = 0.0;
    std::int32_t count = 0;
    double v_min = 0.0;
    double v_max = 0.0;
    double half95 = 0.0;
    double half99 = 0.0;
};

constexpr std::string_view state_format = "(3e20.10,i5,4e15.6)";
constexpr std::size_t state_width = 125;  // characters of a state record as written

// The state record as one line, without its line end.
std::string format_state(const state& st);

// Outcome of reading one record.
//   ok          the record is read.
//   end         end of input before the record's first value.
//   incomplete  end of input after some of its values: the file ends inside a record.
//   bad         a value that does not read as its type (also an empty value or a slash, and a
//               line longer than 16 MiB).
enum class outcome { ok, end, incomplete, bad };

// What a read did; on every outcome but ok, `error` says what happened and at which line of
// which file ("unreadable real 'x1' at line 3 of 'data.txt'").
struct record_read {
    outcome what = outcome::ok;
    std::string error;
};

// Reads the next state record: x, sum, sum_sq, count, v_min and v_max. half95 and half99 are
// not read and keep their values.
record_read read_state(recordio::source& in, state& st);

// Reads the next data record.
record_read read_data(recordio::source& in, double& x, double& v);

// Reads `line` by the columns of the state record when it is a written state record whose count
// fills its field: 125 characters (and blanks after them), every field a number that ends at its
// last column, the count field without a blank. Returns false (st untouched) for every other
// line.
bool read_full_count(std::string_view line, state& st);

}  // namespace runmean
