// Tests of the bracketing root finder: the start-phase order of evaluations, each status code,
// the tolerance floors and NaN handling, with a recorder that counts and keeps every call.
#include "lambdalim/dfzero.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using lambdalim::dfzero;

constexpr int max_kept = 600;  // more than the evaluation budget, so every call is kept
int n_eval;
double at[max_kept];

void record(double x) {
    if (n_eval < max_kept) at[n_eval] = x;
    ++n_eval;
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

double line(double x) {
    record(x);
    return x - 1.0;
}
double falling(double x) {
    record(x);
    return 1.0 - x;
}  // +0.0 at 1
double falling_neg0(double x) {
    record(x);
    return (x - 1.0) * -1.0;
}  // -0.0 at 1
double square(double x) {
    record(x);
    return (x - 1.0) * (x - 1.0);
}
double pole(double x) {
    record(x);
    return 1.0 / (x - 1.1);
}
double zero(double x) {
    record(x);
    return 0.0;
}
double always_nan(double x) {
    record(x);
    return nan;
}
// Jumps from -1 to +1 at 0: no secant step ever helps, the search only bisects towards 0.
double step_at_0(double x) {
    record(x);
    return std::copysign(1.0, x);
}
// NaN at 1, negative NaN below, 1 elsewhere.
double nan_at_1(double x) {
    record(x);
    return x == 1.0 ? nan : x < 1.0 ? -nan : 1.0;
}

struct run {
    double b, c;
    std::int32_t status;
};

run search(double (*f)(double), double b, double c, double guess, double re, double ae) {
    n_eval = 0;
    std::int32_t status = -1;
    dfzero(f, b, c, guess, re, ae, status);
    return {b, c, status};
}

// Where the search starts: at c unless the guess is strictly inside, then b, then c if needed.
TEST(Dfzero, StartsAtCUnlessGuessIsStrictlyInside) {
    struct start_case {
        double guess;
        double first, second;
        const char* from;
    };
    constexpr start_case cases[] = {
        {2.0, 2.0, 0.0, "guess equal to c"},
        {0.0, 2.0, 0.0, "guess equal to b"},
        {5.0, 2.0, 0.0, "guess above the interval"},
        {-1.0, 2.0, 0.0, "guess below the interval"},
        {0.5, 0.5, 0.0, "guess strictly inside: the guess, then b"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.from);
        search(line, 0.0, 2.0, k.guess, 1e-9, 1e-9);
        ASSERT_GE(n_eval, 2);
        EXPECT_EQ(at[0], k.first);
        EXPECT_EQ(at[1], k.second);
    }
}

// Whole calls whose outcome is derived by hand from the steps: status, the ends returned and
// the number of evaluations.
TEST(Dfzero, HandDerivedOutcomes) {
    struct whole_case {
        double (*f)(double);
        double b, c, guess, re, ae;
        std::int32_t status;
        double want_b, want_c;
        int evals;
        const char* from;
    };
    const whole_case cases[] = {
        // F(2) = 1, F(0) = -1: the secant point is the midpoint, m*q == p, so the step is the
        // bisection to 1 where F is exactly zero.
        {line, 0.0, 2.0, 5.0, 1e-9, 1e-9, 2, 1.0, 0.0, 3, "x - 1, guess outside"},
        // b == c: m = 0 is within any tolerance, even though F(b) is zero.
        {zero, 1.5, 1.5, 1.5, 1e-9, 1e-9, 4, 1.5, 1.5, 2, "b == c, F zero"},
        {line, 3.0, 3.0, 0.0, 1e-9, 1e-9, 4, 3.0, 3.0, 2, "b == c, F not zero"},
        // F(b) = +0.0 on a wide interval, guess not inside: nothing moves.
        {line, 1.0, 3.0, 3.0, 1e-9, 1e-9, 2, 1.0, 3.0, 2, "F(b) = +0 at entry"},
        // F(b) = +0.0 and F(guess) < 0: opposite signs by the sign bit, so the guess becomes c.
        {falling, 1.0, 3.0, 2.0, 1e-9, 1e-9, 2, 1.0, 2.0, 2, "F(b) = +0, guess inside"},
        // F(b) = -0.0 and F(guess) < 0: the same sign, so c is evaluated and kept.
        {falling_neg0, 1.0, 3.0, 2.0, 1e-9, 1e-9, 2, 1.0, 3.0, 3, "F(b) = -0, guess inside"},
        // A NaN at 1, of either sign: the NaN end is exchanged away, and the interval is
        // already within the tolerance, so signs alone decide.
        {nan_at_1, 1.0, 1.0 + 1e-12, 0.0, 1e-9, 1e-9, 4, 1.0 + 1e-12, 1.0, 2,
         "NaN at b, +1 at c: same sign"},
        {nan_at_1, 1.0 - 1e-12, 1.0 + 1e-12, 0.0, 1e-9, 1e-9, 1, 1.0 + 1e-12, 1.0 - 1e-12, 2,
         "-NaN at b, +1 at c: opposite signs, |F(b)| <= fx"},
        // F NaN everywhere: every step exchanges, the secant quantities are NaN, so b moves by
        // one tolerance (2e-9 at 1) from 1 towards 0, and the next exchange ends it. The end:
        // gfortran, 1d0 + sign(1d-9 * 1d0 + 1d-9, -0.5d0) = 9.99999997999999946E-01.
        {always_nan, 0.0, 1.0, 1.0, 1e-9, 1e-9, 4, 1.0, 0.999999998, 3, "F NaN everywhere"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.from);
        const run r = search(k.f, k.b, k.c, k.guess, k.re, k.ae);
        EXPECT_EQ(r.status, k.status);
        EXPECT_EQ(r.b, k.want_b);
        EXPECT_EQ(r.c, k.want_c);
        EXPECT_EQ(n_eval, k.evals);
    }
}

TEST(Dfzero, NoSignChangeEndsWithStatus4NearTheExtremum) {
    const run r = search(square, 0.0, 3.0, 3.0, 1e-9, 1e-9);
    EXPECT_EQ(r.status, 4);
    EXPECT_NEAR(r.b, 1.0, 2e-9);
    EXPECT_LE(std::fabs(r.c - r.b), 2.0 * (1e-9 * std::fabs(r.b) + 1e-9));
    EXPECT_LE(square(r.b), square(r.c));
}

TEST(Dfzero, PoleEndsWithStatus3) {
    const run r = search(pole, 0.0, 2.0, 2.0, 1e-9, 1e-9);
    EXPECT_EQ(r.status, 3);
    EXPECT_NEAR(r.b, 1.1, 1e-8);
    EXPECT_NE(std::signbit(pole(r.b)), std::signbit(pole(r.c)));
}

// A simple root of a smooth function: bracketed throughout, |F| shrinks, so status 1 within
// the tolerance of the root.
double parabola(double x) {
    record(x);
    return x * x - 2.0;
}

TEST(Dfzero, SimpleRootConvergesWithStatus1) {
    const run r = search(parabola, 0.0, 2.0, 2.0, 1e-9, 1e-9);
    EXPECT_EQ(r.status, 1);
    const double tol = 1e-9 * std::sqrt(2.0) + 1e-9;
    EXPECT_NEAR(r.b, std::sqrt(2.0), 2.0 * tol);
    EXPECT_LE(std::fabs(r.c - r.b), 2.0 * tol);
    EXPECT_LT(n_eval, 20);
}

// Bisecting towards 0 with a purely relative tolerance never converges before the budget.
TEST(Dfzero, BudgetEndsAfterExactly500EvaluationsWithStatus5) {
    const run r = search(step_at_0, -1e300, 1e300, 1e300, 0.0, 0.0);
    EXPECT_EQ(r.status, 5);
    EXPECT_EQ(n_eval, lambdalim::max_evals);
    EXPECT_NE(std::signbit(r.b), std::signbit(r.c));
}

// re below the floor, or NaN, is raised to 4.44e-16; ae negative or NaN counts as 0. Each pair
// of calls must agree in every result and every point evaluated.
TEST(Dfzero, ToleranceFloors) {
    struct tol_case {
        double re, ae, re_same, ae_same;
        const char* from;
    };
    const tol_case cases[] = {
        {0.0, 0.0, 4.44e-16, 0.0, "re = 0"},
        {nan, 0.0, 4.44e-16, 0.0, "re NaN"},
        {1e-9, -1.0, 1e-9, 0.0, "ae = -1"},
        {1e-9, nan, 1e-9, 0.0, "ae NaN"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.from);
        const run r = search(square, 0.3, 3.0, 3.0, k.re, k.ae);
        const int n = n_eval;
        double first[max_kept];
        std::copy(at, at + n, first);
        const run s = search(square, 0.3, 3.0, 3.0, k.re_same, k.ae_same);
        EXPECT_EQ(r.status, s.status);
        EXPECT_EQ(r.b, s.b);
        EXPECT_EQ(r.c, s.c);
        ASSERT_EQ(n, n_eval);
        for (int i = 0; i < n; ++i) EXPECT_EQ(first[i], at[i]) << "evaluation " << i;
    }
}

// The floor is the decimal 4.44e-16, not 2^-51 = 4.4409e-16: bisecting onto a jump at 0.75,
// the slightly larger floor stops one evaluation earlier, one unit of the last place away.
double step_at_075(double x) {
    record(x);
    return x < 0.75 ? -1.0 : 1.0;
}

TEST(Dfzero, ToleranceFloorIsTheDecimalValue) {
    const run r = search(step_at_075, 0.375, 3.0, 3.0, 0.0, 0.0);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(n_eval, 55);
    EXPECT_EQ(r.b, std::nextafter(0.75, 1.0));

    const run s = search(step_at_075, 0.375, 3.0, 3.0, std::ldexp(1.0, -51), 0.0);
    EXPECT_EQ(n_eval, 54);
    EXPECT_NE(s.b, r.b);
}

}  // namespace
