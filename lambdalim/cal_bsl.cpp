// lambdalim/cal_bsl.cpp: the Bessel values through the AMOS routine cbesj (ACM TOMS Algorithm
// 644), and the machine constants AMOS takes.
#include "lambdalim/cal_bsl.h"

#include <complex>
#include <cstdint>
#include <cstdlib>

#include "lambdalim/amos.h"
#include "recordio/recordio.h"

// The machine constants of AMOS. They are defined in this file, next to the one caller of the
// library, on purpose: the installed library defines r1mach_ as well, so an object file of its
// own in the tool's static library would never be pulled into the link, and the library would
// silently go on with its own constants. Here it comes with cal_bsl, which the tool needs.
extern "C" float r1mach_(const std::int32_t* i) {
    // AMOS asks for 1 to 5 only; anything else is a fault of the caller.
    if (*i < 1 || *i > static_cast<std::int32_t>(lambdalim::r1mach_values.size())) std::abort();
    return lambdalim::r1mach_values[static_cast<std::size_t>(*i - 1)];
}

namespace lambdalim {

namespace {
constexpr std::int32_t kode_scaled = 2;  // values times exp(-|Im z|), which is 1 for real z
constexpr std::int32_t one_member = 1;
}  // namespace

void cal_bsl(double order, double x, double& value) {
    // Step 1: the single-precision boundary.
    const float fnu = static_cast<float>(order);
    const std::complex<float> z(static_cast<float>(x), 0.0f);

    // Step 2.
    std::complex<float> cy[one_member];
    std::int32_t nz = 0;
    std::int32_t ierr = 0;
    cbesj_(&z, &fnu, &kode_scaled, &one_member, cy, &nz, &ierr);

    // Step 3: every non-zero code ends the tool, the warning code 3 included.
    if (nz != 0 || ierr != 0) {
        recordio::sink::std_out().write_list({"Error:nz or ierr in cbesj()", nz, ierr});
        recordio::stop_normal();
    }

    // Step 4.
    value = static_cast<double>(cy[0].real());
}

}  // namespace lambdalim
