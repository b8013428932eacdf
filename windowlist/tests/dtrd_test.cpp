// Unit tests of dtrd against worked values.
#include "windowlist/dtrd.h"

#include <gtest/gtest.h>

#include <cmath>

namespace windowlist {
namespace {

// Expected bits: gfortran, the steps of dtrd.h in double precision (sums in index order, the
// written grouping), printed with write(*,'(es25.17)').

TEST(Dtrd, LineFitOfWorkedSeries) {
    // Worked example: x = (1, 2, 4): S = 7, C = 11, tmid = 2, a = 7/3, b = 1.5, and
    // y = (1/6, -1/3, 1/6) up to rounding.
    const double x[] = {1.0, 2.0, 4.0};
    double y[3];
    double a = 0.0;
    double b = 0.0;
    dtrd(x, 3, y, 1, b, a);
    EXPECT_EQ(b, 1.5);
    EXPECT_EQ(a, 2.33333333333333348e+00);
    EXPECT_EQ(y[0], 1.66666666666666519e-01);
    EXPECT_EQ(y[1], -3.33333333333333481e-01);
    EXPECT_EQ(y[2], 1.66666666666666519e-01);
}

TEST(Dtrd, MeanModeAndNoneModeMarkTheSlope) {
    const double x[] = {1.0, 2.0, 4.0};
    double y[3] = {9.0, 9.0, 9.0};
    double a = -1.0;
    double b = 0.0;
    dtrd(x, 3, y, 0, b, a);
    EXPECT_EQ(b, 12345.0);
    // y = x - 7/3 = (-4/3, -1/3, 5/3) up to rounding; the bits from gfortran.
    EXPECT_EQ(a, 2.33333333333333348e+00);
    EXPECT_EQ(y[0], -1.33333333333333348e+00);
    EXPECT_EQ(y[1], -3.33333333333333481e-01);
    EXPECT_EQ(y[2], 1.66666666666666652e+00);

    double y2[3] = {9.0, 9.0, 9.0};
    double a2 = -1.0;
    double b2 = 0.0;
    dtrd(x, 3, y2, -1, b2, a2);
    EXPECT_EQ(b2, 12345.0);
    EXPECT_EQ(a2, -1.0);  // not written
    EXPECT_EQ(y2[0], 9.0);
    EXPECT_EQ(y2[2], 9.0);
}

TEST(Dtrd, DegenerateCounts) {
    // n = 1 in line mode: b = 0/0 and y(1) not-a-number; n = 0 writes nothing.
    double x[] = {5.0};
    double y[] = {1.0};
    double a = 0.0;
    double b = 0.0;
    dtrd(x, 1, y, 1, b, a);
    EXPECT_TRUE(std::isnan(b));
    EXPECT_TRUE(std::isnan(y[0]));
    EXPECT_EQ(a, 5.0);
    double z[] = {3.0};
    dtrd(x, 0, z, 1, b, a);
    EXPECT_EQ(z[0], 3.0);
}

}  // namespace
}  // namespace windowlist
