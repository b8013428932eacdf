// recordio/number.h: the grammar of a number in free-form input, and its conversion. Internal to
// the record layer: the tools use parse_real, parse_int and the line scanner of recordio.h.
//
// A real constant, as the reference reader takes it:
//   real     = [sign] ( mantissa [exponent] | inf | infinity | nan [ "(" name-chars ")" ] )
//   mantissa = digits [ "." [digits] ] | "." digits
//   exponent = letter [sign] digits | sign digits        letter: e E d D q Q
// The words in any case; name-chars are letters, digits and "_". An integer constant is
// [sign] digits. Nothing else (no blanks, no kind suffix, no hexadecimal, no repeat count).
//
// Conversion: correctly rounded to the type (round to nearest, ties to even, a 32-bit real
// rounded once from the decimal); a value too large for its type gives a signed infinity, one too
// small a signed zero. The digits are converted by fast_float.
#pragma once

#include <cstdint>

namespace recordio::detail {

// Scans the longest real constant that begins at p (and ends at `end` at the latest) and
// converts it. Returns the end of the constant, or nullptr (v untouched) when none begins at p.
// The caller checks that a separator or the end of the text follows.
const char* scan_real(const char* p, const char* end, double& v);
const char* scan_real(const char* p, const char* end, float& v);

// The same for a 32-bit integer constant; nullptr also when the value is out of range.
const char* scan_int(const char* p, const char* end, std::int32_t& v);

}  // namespace recordio::detail
