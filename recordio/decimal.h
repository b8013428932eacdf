// recordio/decimal.h: the fast conversion of plain decimals, shared by the token parser and the
// line scanner of the record layer. Not part of the tools' interface.
#pragma once

namespace recordio {

// Converts the plain decimal that begins at p (an optional sign, at most 19 digits with an
// optional point, an optional exponent of at most three digits) when its value is exactly
// m * 10^e with m below 2^53 and |e| at most 22, and so correctly rounded by one operation.
// Returns the end of the number, or nullptr (v untouched) when the text is not such a decimal;
// the general conversion decides then. The caller checks what follows the number.
const char* fast_decimal(const char* p, const char* end, double& v);

}  // namespace recordio
