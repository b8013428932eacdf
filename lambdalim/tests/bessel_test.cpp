// Tests of the Bessel evaluation through the installed AMOS library with this tool's machine
// constants, and of the bias function and the search on the worked case.
#include "lambdalim/cal_bsl.h"
#include "lambdalim/rkmin4nsr2.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <complex>
#include <cstdint>
#include <cstdio>

#include "lambdalim/amos.h"
#include "lambdalim/dfzero.h"

namespace {

std::int32_t ierr_at(float x, float order) {
    const std::complex<float> z(x, 0.0f);
    const std::int32_t kode = 2;
    const std::int32_t n = 1;
    std::complex<float> cy[1];
    std::int32_t nz = -1;
    std::int32_t ierr = -1;
    cbesj_(&z, &order, &kode, &n, cy, &nz, &ierr);
    EXPECT_EQ(nz, 0);
    return ierr;
}

// The library calls r1mach through its symbol table, so the tool's definition is the one in
// use. Had the library kept its own constants (unit roundoff 2^-23), the limits would be 2048
// and 4194304, and 2049.7 and 4201680 would fall on the wrong side (LimitsOfTheArgument).
TEST(Amos, UsesTheToolsMachineConstants) {
    // The decimals of the tool's documentation rounded to REAL; the bits are those gfortran
    // stores for the same REAL constants (write(*,'(z8.8)') transfer(c, 0)).
    struct r1mach_case {
        std::int32_t i;
        float want;
        const char* from;
    };
    constexpr r1mach_case cases[] = {
        {1, 0x1.00fb32p-126f, "1.18e-38, Z'00807D99'"},
        {2, 0x1.ff933cp+127f, "3.40e38, Z'7F7FC99E'"},
        {3, 0x1.ff19e2p-25f, "0.595e-7, Z'337F8CF1'"},
        {4, 0x1.ff19e2p-24f, "1.19e-7, Z'33FF8CF1'"},
        {5, 0x1.344136p-2f, "0.30102999566, Z'3E9A209B'"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.from);
        EXPECT_EQ(r1mach_(&k.i), k.want);
    }
}

TEST(Amos, LimitsOfTheArgument) {
    struct limit_case {
        float x;
        std::int32_t ierr;
        const char* from;
    };
    constexpr limit_case cases[] = {
        {2048.5f, 0, "above the library's own half-accuracy limit 2048"},
        {2049.7f, 0, "below sqrt(4201680.5) = 2049.8"},
        {2049.9f, 3, "above sqrt(4201680.5): half the digits lost"},
        {4194305.0f, 3, "above the library's own limit 4194304"},
        {4201680.0f, 3, "below 0.5 / 1.19e-7 = 4201680.5"},
        {4201681.0f, 4, "above 0.5 / 1.19e-7: no value"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.from);
        EXPECT_EQ(ierr_at(k.x, 0.0f), k.ierr);
        EXPECT_EQ(ierr_at(-k.x, 1.0f), k.ierr);  // |z| counts, for either order
    }
}

// Values at sample points, against J0 and J1 to the accuracy of single precision.
TEST(CalBsl, ValuesInSinglePrecision) {
    struct value_case {
        double order, x, want;
        const char* from;
    };
    constexpr value_case cases[] = {
        {0.0, 0.0, 1.0, "J0(0)"},
        {1.0, 0.0, 0.0, "J1(0)"},
        {0.0, 1.0, 0.7651976865579666, "J0(1), tables"},
        {1.0, 1.0, 0.4400505857449335, "J1(1), tables"},
        {0.0, 2.404825557695773, 0.0, "first zero of J0"},
        {1.0, 10.0, 0.04347274616886144, "J1(10), tables"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.from);
        double v = -99.0;
        lambdalim::cal_bsl(k.order, k.x, v);
        EXPECT_NEAR(v, k.want, 3e-7);
    }
}

// Runs cal_bsl with standard output sent to standard error, where the death test sees it.
void cal_bsl_to_stderr(double x) {
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    double v = 0.0;
    lambdalim::cal_bsl(0.0, x, v);
    std::fprintf(stderr, "returned\n");
}

using CalBslDeathTest = testing::Test;

// The line holds the text, nz and ierr, one blank between the items: the free-form line of the
// program cases alpha_past_half_accuracy (ierr 3) and alpha_one (ierr 4). (gfortran's own
// list-directed write would give each integer a field of 12: "...cbesj()           0           3".)
TEST_F(CalBslDeathTest, FailureWritesTheErrorLineAndStopsNormally) {
    struct fail_case {
        double x;
        const char* line;  // a regular expression for the whole of standard output
        const char* from;
    };
    constexpr fail_case cases[] = {
        {2049.9, "^ Error:nz or ierr in cbesj\\(\\) 0 3\n$", "ierr 3: half the digits lost"},
        {4201681.0, "^ Error:nz or ierr in cbesj\\(\\) 0 4\n$", "ierr 4: no value"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.from);
        EXPECT_EXIT(cal_bsl_to_stderr(k.x), testing::ExitedWithCode(0), k.line);
    }
    // Just below the limit the call returns and sets the value: J0 at 2049.7 rounded to REAL,
    // 0.01458427179 by octave's besselj in double precision, to the accuracy of single precision.
    double v = 0.0;
    lambdalim::cal_bsl(0.0, 2049.7, v);
    EXPECT_NEAR(v, 0.01458427179, 3e-7);
}

// r = 10, N = 10, alpha = 0.05, f = 1, eps = 0.1: kr_min 0.57391 and v 109.48, the worked
// case's figures, rounded to five digits (hence the tolerances).
TEST(Rkmin4nsr2, WorkedCase) {
    using namespace lambdalim;
    param = {0.1, 1.0 - 0.05, 10};
    double b = kr_lower;
    double c = kr_upper;
    std::int32_t status = 0;
    dfzero(rkmin4nsr2, b, c, kr_guess, re, ae, status);
    EXPECT_NEAR(b, 0.57391, 0.000005);
    const double r = 10.0;
    const double f = 1.0;
    const double v = (r * f) * (two_pi / b);
    EXPECT_NEAR(v, 109.48, 0.005);
    EXPECT_NEAR(rkmin4nsr2(b), 0.0, 1e-5);
}

}  // namespace
