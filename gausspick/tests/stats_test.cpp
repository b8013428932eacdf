// Unit tests of moment, cjb and jbtest (and of moment on a series that dtrd leaves exactly zero)
// against worked values and the table of critical values.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "gausspick/cjb.h"
#include "gausspick/jbtest.h"
#include "gausspick/moment.h"
#include "windowlist/dtrd.h"

namespace gausspick {
namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();

// Expected bits of dtrd and moment: gfortran, the steps of dtrd.h and moment.h in double
// precision (sums in index order, the written grouping), printed with write(*,'(es25.17)').

TEST(Dtrd, StraightLineInPlaceLeavesExactZeros) {
    // x = (1, 2, 3, 4): a = 2.5, b = 1, y = 0 exactly; y overwrites x.
    double x[] = {1.0, 2.0, 3.0, 4.0};
    double a = 0.0;
    double b = 0.0;
    windowlist::dtrd(x, 4, x, 1, b, a);
    EXPECT_EQ(a, 2.5);
    EXPECT_EQ(b, 1.0);
    for (double v : x) {
        EXPECT_EQ(v, 0.0);
    }
    double mean = 7.0, sdev = 7.0, var = 7.0, skew = 7.0, kurt = 7.0;
    moment(4, x, mean, sdev, var, skew, kurt);
    EXPECT_EQ(mean, 0.0);
    EXPECT_EQ(var, 0.0);
    EXPECT_EQ(sdev, 0.0);
    EXPECT_TRUE(std::isnan(skew));
    EXPECT_TRUE(std::isnan(kurt));
}

TEST(Moment, ValuesToTheLastBit) {
    struct moment_case {
        int n;
        double x[4];
        double mean, sdev, var, skew, kurt;
        const char* from;
    };
    constexpr moment_case cases[] = {
        {4,
         {1.0, 2.0, 3.0, 4.0},
         2.5,
         1.29099444873580560e+00,
         1.66666666666666674e+00,
         0.0,
         -2.07750000000000012e+00,
         "worked series: mean 2.5, var 5/3, skew 0, kurt 369/400 - 3"},
        {3,
         {0.1, 0.2, 0.4, 0.0},
         2.33333333333333365e-01,
         1.52752523165194692e-01,
         2.33333333333333379e-02,
         2.07826562129516307e-01,
         -2.33333333333333348e+00,
         "mean 7/30 not exact"},
        // The sum of the deviations is -4.47034835815429688e-08 (gfortran); without the
        // correction ep*ep/n the variance would be 2.33333350221319735e-02.
        {3,
         {100000000.1, 100000000.2, 100000000.4, 0.0},
         1.00000000233333349e+08,
         1.52752528693084616e-01,
         2.33333350221316405e-02,
         2.07826349109996089e-01,
         -2.33333341442803999e+00,
         "the two-pass correction moves the variance"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        double mean, sdev, var, skew, kurt;
        moment(c.n, c.x, mean, sdev, var, skew, kurt);
        EXPECT_EQ(mean, c.mean);
        EXPECT_EQ(sdev, c.sdev);
        EXPECT_EQ(var, c.var);
        EXPECT_EQ(skew, c.skew);
        EXPECT_EQ(kurt, c.kurt);
    }
}

TEST(Moment, TooFewSamplesWritesTwoLinesAndNothingElse) {
    const double x[] = {1.0};
    double mean = 1.5, sdev = 2.5, var = 3.5, skew = 4.5, kurt = 5.5;
    testing::internal::CaptureStdout();
    moment(1, x, mean, sdev, var, skew, kurt);
    moment(0, x, mean, sdev, var, skew, kurt);
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out,
              " ERROR moment(): n < 2:  1\n RETURN (nothing done)\n"
              " ERROR moment(): n < 2:  0\n RETURN (nothing done)\n");
    EXPECT_EQ(mean, 1.5);
    EXPECT_EQ(sdev, 2.5);
    EXPECT_EQ(var, 3.5);
    EXPECT_EQ(skew, 4.5);
    EXPECT_EQ(kurt, 5.5);
}

// The table of critical values, given to 12 significant digits: the tolerance is half a unit
// of the 12th digit, since the table is rounded, not because the result may vary.
struct cjb_case {
    int n;
    double z;
    double want;  // to 12 significant digits
};
constexpr cjb_case cjb_table[] = {
    {10, 1.645, 0.808939641609},   {10, 2.326, 1.07619870415},     {100, 1.645, 0.618637703205},
    {100, 2.326, 0.857462925704},  {1000, 1.645, 0.445617970875},  {1000, 2.326, 0.485042135764},
    {4096, 2.326, 0.424166385418}, {10000, 1.645, 0.395870968042}, {10000, 2.326, 0.405360819574},
};

TEST(Cjb, ReproducesTheTableTo12Digits) {
    for (const auto& c : cjb_table) {
        SCOPED_TRACE("n = " + std::to_string(c.n) + ", z = " + std::to_string(c.z));
        const double v = cjb(c.n, c.z);
        EXPECT_NEAR(v, c.want, 0.5e-12 * std::pow(10.0, std::floor(std::log10(c.want)) + 1.0));
    }
}

TEST(Cjb, IntermediatesOfThe1000SampleCase) {
    // beta = 0.6430532169571, A = 85.33570725035, u = 2.802068731381, sigma and mu as given:
    // cjb = mu + sigma * u to the precision of the worked values.
    const double sigma = 0.03909968192099;
    const double mu = 0.3754821396467;
    const double u = 2.802068731381;
    EXPECT_NEAR(cjb(1000, 2.326), mu + sigma * u, 1e-12);
}

TEST(Cjb, FiniteForEveryCountAndApproachesTheLargeSampleMean) {
    double prev = cjb(100, z_99);
    for (int n = 1; n <= 65536; ++n) {
        const double v = cjb(n, z_99);
        ASSERT_TRUE(std::isfinite(v)) << "n = " << n;
        if (n > 100) {
            // Above some tens of samples the value falls toward 0.375 from above.
            ASSERT_LE(v, prev) << "n = " << n;
            ASSERT_GT(v, 0.375) << "n = " << n;
            prev = v;
        }
    }
    EXPECT_EQ(cjb(2, z_99), 1.0 / 24.0);  // sigma = 0 at n = 2; mu = (24+4+7)*1/(8*105)
}

TEST(Jbtest, EqualityAcceptsOneUlpAboveRejects) {
    const double crit = cjb(1000, 2.326);
    int ok = -1;
    jbtest(2, 2, 1000, crit, ok);
    EXPECT_EQ(ok, 1);
    jbtest(2, 2, 1000, std::nextafter(crit, 1.0e300), ok);
    EXPECT_EQ(ok, 0);
    jbtest(2, 1, 1000, cjb(1000, 1.645), ok);
    EXPECT_EQ(ok, 1);
    jbtest(2, 1, 1000, std::nextafter(cjb(1000, 1.645), 1.0e300), ok);
    EXPECT_EQ(ok, 0);
}

TEST(Jbtest, FixedChiSquareValueWhateverTheCount) {
    struct row {
        int iconf;
        int n;
        double jb;
        int want;
    };
    const row rows[] = {
        {1, 1, 5.991, 1}, {1, 1000, 5.991, 1}, {1, 0, 5.991, 1}, {1, 10, 5.9911, 0},
        {2, 50, 9.21, 1}, {2, 50, 9.2101, 0},  {1, 10, -1.0, 1}, {2, 10, nan, 0},
    };
    for (const auto& r : rows) {
        int ok = -1;
        jbtest(1, r.iconf, r.n, r.jb, ok);
        EXPECT_EQ(ok, r.want) << "iconf " << r.iconf << " n " << r.n << " jb " << r.jb;
    }
}

TEST(Jbtest, NotANumberRejects) {
    int ok = -1;
    jbtest(2, 2, 64, nan, ok);
    EXPECT_EQ(ok, 0);
    // cjb of a degenerate count is not tested: n = 0 gives a NaN critical value, which rejects.
    jbtest(2, 2, 0, 0.1, ok);
    EXPECT_EQ(ok, 0);
}

using JbtestDeathTest = testing::Test;

// Runs jbtest with standard output sent to standard error, where the death test sees it.
void jbtest_to_stderr(int itype, int iconf) {
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    int ok = 0;
    jbtest(itype, iconf, 100, 0.1, ok);
    std::fprintf(stderr, "returned\n");
}

TEST_F(JbtestDeathTest, UndefinedSelectorStopsNormallyWithTwoLines) {
    // iconf is tested before itype: both wrong reports iconf.
    EXPECT_EXIT(jbtest_to_stderr(3, 0), testing::ExitedWithCode(0),
                "^ ERROR jbtest\\(\\): iconf not defined: 0\n STOP\n$");
    EXPECT_EXIT(jbtest_to_stderr(2, 3), testing::ExitedWithCode(0),
                "^ ERROR jbtest\\(\\): iconf not defined: 3\n STOP\n$");
    EXPECT_EXIT(jbtest_to_stderr(0, 2), testing::ExitedWithCode(0),
                "^ ERROR jbtest\\(\\): itype not defined: 0\n STOP\n$");
    EXPECT_EXIT(jbtest_to_stderr(-7, 1), testing::ExitedWithCode(0),
                "^ ERROR jbtest\\(\\): itype not defined: -7\n STOP\n$");
}

}  // namespace
}  // namespace gausspick
