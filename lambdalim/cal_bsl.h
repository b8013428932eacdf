// lambdalim/cal_bsl.h: Bessel functions of the first kind of order 0 or 1 at a real argument by
// the AMOS routine cbesj (D. E. Amos, ACM TOMS Algorithm 644, 1986; amos.h), evaluated in single
// precision, and the machine constants that AMOS works with in this tool.
//
// cal_bsl(order, x, value)
//   order  in:  0.0 or 1.0.
//   x      in:  the argument.
//   value  out: J_order(x), computed from order and x rounded to 32-bit reals, z = (x, 0),
//               scaling option 2, one member; the real part of the result, widened.
//   Ends the tool when cbesj reports nz != 0 or ierr != 0, every code counted, the warning
//   code 3 too: writes the free-form line "Error:nz or ierr in cbesj()" nz ierr to standard
//   output, then a normal stop (exit status 0). value is then never set.
//
// With the constants below cbesj gives ierr 4 when |z| exceeds 0.5 / r1mach(4) = 4201680.5
// and ierr 3 when it exceeds the single-precision square root of that, about 2049.8 (the same
// for the order, which stays at most 1 here). The library's own constants (a unit roundoff of
// exactly 2^-23) would put these limits at 4194304 and 2048.
//
// Order of operations: none of its own. The arithmetic here is the rounding of order and x to
// 32-bit reals at one boundary and the exact widening of the result; the order of the
// evaluation is the library's. What this file decides is the machine constants, and with them
// the limits above.
#pragma once

#include <array>

namespace lambdalim {

// r1mach(1..5): smallest positive magnitude, largest magnitude, smallest relative spacing,
// largest relative spacing (the unit roundoff AMOS derives its limits from), log10 of the base.
// Decimal values rounded to float, not the exact powers of 2 of IEEE single precision: the
// limits above follow from 1.19e-7.
constexpr std::array<float, 5> r1mach_values = {1.18e-38f, 3.40e38f, 0.595e-7f, 1.19e-7f,
                                                0.30102999566f};

void cal_bsl(double order, double x, double& value);

}  // namespace lambdalim
