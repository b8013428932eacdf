// lambdalim/amos.h: the routines of the AMOS library of Bessel functions of complex argument
// (D. E. Amos, ACM TOMS Algorithm 644, 1986), single precision, that this tool calls or
// supplies. The library itself is installed on the system and linked as the imported target
// AMOS::amos (cmake/FindAMOS.cmake); nothing of it is part of this tool.
//
// Order of operations: the library's own; nothing here computes. Its results depend on the
// installed build and on the machine constants that r1mach supplies.
//
// Calling convention: Fortran 77 as compiled by gfortran. Every argument is passed by
// reference, INTEGER is a 32-bit signed integer, REAL a float, and COMPLEX two floats (real,
// imaginary), laid out exactly as std::complex<float>. A REAL function returns a float.
#pragma once

#include <complex>
#include <cstdint>

extern "C" {

// cbesj: J of order fnu + k - 1, k = 1..n, at the complex argument z.
//   z     in:  the argument.
//   fnu   in:  the order of the first member, >= 0.
//   kode  in:  1 unscaled; 2 scaled by exp(-|Im z|) (a factor 1 for a real argument).
//   n     in:  number of members, >= 1.
//   cy    out: n values.
//   nz    out: number of values set to zero by underflow.
//   ierr  out: 0 success; 1 bad input; 2 overflow; 3 |z| or fnu + n - 1 large, fewer than half
//              the digits are right (the values are still computed); 4 |z| or fnu + n - 1 too
//              large, no value computed; 5 the algorithm did not terminate.
void cbesj_(const std::complex<float>* z, const float* fnu, const std::int32_t* kode,
            const std::int32_t* n, std::complex<float>* cy, std::int32_t* nz, std::int32_t* ierr);

// r1mach(i): the single-precision machine constants that AMOS reads (i = 1..5, see
// r1mach_values in cal_bsl.h). The library leaves this function to the installer; this tool
// defines it itself (cal_bsl.cpp) so that the library's limits are the ones the tool
// documents. A definition in the executable takes the place of the library's own, since the
// library calls r1mach_ through its symbol table.
float r1mach_(const std::int32_t* i);

}  // extern "C"
