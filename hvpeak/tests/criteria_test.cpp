// The criteria: on whole sets of window curves worked by hand (a clear peak, a flat curve, a
// double peak, windows whose peaks scatter), each criterion on both sides of its threshold, and
// the thresholds' frequency bands at their edges.
#include "hvpeak/criteria.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "hvpeak/thresholds.h"

namespace {

// An expected value of nan means the quantity must be undefined; expect_value checks it with
// isnan, since NaN never compares equal.
const double nan = std::numeric_limits<double>::quiet_NaN();

// 0.625 * sqrt(2)^k Hz, k = 0 .. 10: f0 / 4, f0 and 4 f0 of a peak at 2.5 Hz are grid points.
const std::vector<double> grid = {0.625, 0.8838834764831844, 1.25, 1.7677669529663689,
                                  2.5,   3.5355339059327378, 5.0,  7.0710678118654755,
                                  10.0,  14.142135623730951, 20.0};

// Keeps the curve, the station peak and the verdicts of one run together, so a case can check
// values from all three stages.
struct outcome {
    hvpeak::lognormal_curve c;
    hvpeak::station_peak p;
    hvpeak::verdicts v;
};

// Runs the whole chain on one set of windows: each window goes into the accumulator and gets its
// own peak, then finish builds the curve, peak_of_station finds the peak and judge applies the
// criteria. finish must wait until every window has been added.
outcome judge_windows(const std::vector<std::vector<double>>& windows, double lw) {
    hvpeak::log_accumulator acc(grid.size());
    std::vector<hvpeak::window_peak> peaks;
    // The search band spans the whole grid, both end frequencies included, so a peak on the first
    // or last point is still found and counts as on the edge.
    const hvpeak::band b = hvpeak::band_of(grid, grid.front(), grid.back());
    for (const auto& w : windows) {
        acc.add(w);
        peaks.push_back(hvpeak::peak_of_window(grid, w, b));
    }
    outcome o;
    o.c = hvpeak::finish(grid, acc);
    o.p = hvpeak::peak_of_station(o.c, b, peaks);
    // The window count passed to judge is the number of windows, so nc = lw * nw * f0; for the
    // clear peak that is 40 * 3 * 2.5 = 300.
    o.v = hvpeak::judge(o.c, o.p, lw, static_cast<int>(windows.size()));
    return o;
}

// The shape b times 10^0.1, 1 and 10^-0.1: log10 values b + 0.1, b, b - 0.1, so A = b and
// s = 0.1 everywhere (sample standard deviation of -0.1, 0, 0.1), sigma_A = 10^0.1.
std::vector<std::vector<double>> spread(const std::vector<double>& b) {
    // All three windows start as copies of b; the middle one stays b, and the loop scales only the
    // first and third.
    std::vector<std::vector<double>> w(3, b);
    for (std::size_t i = 0; i < b.size(); ++i) {
        w[0][i] = b[i] * 1.2589254117941673;  // 10^0.1 (python3)
        w[2][i] = b[i] * 0.7943282347242815;  // 10^-0.1
    }
    return w;
}

// One set of windows with its expected peak values and the expected pass of each of the nine
// criteria; f_minus and f_plus are the frequencies where A drops below A0 / 2, NaN when it never
// does.
struct hand_case {
    const char* what;
    std::vector<std::vector<double>> windows;
    double f0, a0, sigma_f, sigma_a_f0, f_minus, f_plus;
    bool on_edge;
    bool pass[9];  // reliable_i .. iii, clear_i .. vi
    const char* from;
};

// The tolerance is relative for large values and absolute for small ones: wanting 300 allows
// 3e-10, and wanting 0 (sigma_f of identical peaks) allows 1e-12.
void expect_value(double have, double want) {
    if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(have)) << have;
    } else {
        EXPECT_NEAR(have, want, 1e-12 * std::max(1.0, std::fabs(want)));
    }
}

TEST(Criteria, CurvesWorkedByHand) {
    const hand_case cases[] = {
        {"a clear peak at 2.5 Hz",
         spread({1, 1, 1.2, 2.5, 4, 2.5, 1.2, 1, 1, 1, 1}),
         2.5,
         4.0,
         0.0,
         1.2589254117941673,
         1.25,
         5.0,
         false,
         {true, true, true, true, true, true, true, true, true},
         "by hand: symmetric top, so f0 = 2.5 and A0 = 4; every window peaks at 2.5; nc = 40*3*2.5 "
         "= 300; A falls to 1.2 < 2 at 1.25 and 5 Hz; sigma_A = 10^0.1 < 1.58"},
        {"a flat curve",
         spread({1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5}),
         0.625,
         1.5,
         0.0,
         1.2589254117941673,
         nan,
         nan,
         true,
         {true, false, true, false, false, false, true, true, true},
         "by hand: equal values, the first (0.625 Hz, the band's edge) is the peak; nc = 40*3*"
         "0.625 = 75; A never falls below 0.75; A0 = 1.5 < 2; sigma_f 0 < 0.094"},
        {"a double peak, 2.5 and 10 Hz",
         {{1, 1, 1.2, 2.5, 4.2, 2.6, 2.2, 2.8, 3.3, 1.5, 1},
          {1, 1, 1.2, 2.5, 4.2, 2.6, 2.2, 2.8, 3.3, 1.5, 1},
          {1, 1, 1.2, 2.5, 3.2, 2.6, 2.2, 2.8, 4.5, 1.5, 1}},
         2.520881662304597,
         3.8369404209399796,
         4.330127018922194,
         1.1655963977061112,
         1.25,
         nan,
         false,
         {true, true, true, true, false, true, true, false, true},
         "numpy (tests/numpy_reference.py's reference()); by hand: peaks at 2.5, 2.5, 10 Hz give "
         "sigma_f = sqrt(18.75); between the peaks A stays above 2.2 > A0/2 = 1.92"},
        {"windows whose peaks scatter",
         {{1, 1, 1.5, 4.0, 3.0, 1.5, 1, 1, 1, 1, 1},
          {1, 1, 1.2, 3.0, 4.0, 3.0, 1.2, 1, 1, 1, 1},
          {1, 1, 1.0, 1.5, 3.0, 4.0, 1.5, 1, 1, 1, 1}},
         2.5,
         3.3019272488946267,
         0.8882094071317931,
         1.1806832802730753,
         1.25,
         5.0,
         false,
         {true, true, true, true, true, true, false, false, true},
         "by hand: A symmetric about 2.5 Hz, A0 = 36^(1/3); sigma_A(f0) = 10^(log10(4/3)/sqrt(3)); "
         "numpy: sigma_f of 2.5/sqrt(2), 2.5, 2.5*sqrt(2); A*sigma_A peaks off f0 (by 19 %)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const outcome o = judge_windows(c.windows, 40.0);
        expect_value(o.p.f0, c.f0);
        expect_value(o.p.a0, c.a0);
        expect_value(o.p.sigma_f, c.sigma_f);
        expect_value(o.p.sigma_a_f0, c.sigma_a_f0);
        expect_value(o.v.f_minus, c.f_minus);
        expect_value(o.v.f_plus, c.f_plus);
        // Only the flat curve peaks on the band's edge, because equal values leave the first grid
        // point, 0.625 Hz, as the peak.
        EXPECT_EQ(o.p.mean.on_edge, c.on_edge);
        int reliable = 0;
        int clear = 0;
        // The first three verdicts are the reliability criteria and the other six the clarity
        // criteria; the loop counts the expected passes of each group separately.
        for (std::size_t i = 0; i < 9; ++i) {
            SCOPED_TRACE(o.v.c[i].name);
            EXPECT_EQ(o.v.c[i].pass, c.pass[i]);
            (i < 3 ? reliable : clear) += c.pass[i] ? 1 : 0;
        }
        EXPECT_EQ(o.v.reliable_passed, reliable);
        EXPECT_EQ(o.v.clear_passed, clear);
        // Reliability needs all three to pass and clarity at least five of six; the double peak
        // passes only four clarity criteria, so it is reliable but not clear.
        EXPECT_EQ(o.v.reliable, reliable == 3);
        EXPECT_EQ(o.v.clear, clear >= 5);
    }
}

TEST(Criteria, FlatCurveRangesLeaveTheGrid) {
    // f0 = 0.625 Hz, the first frequency: f0/4 and 0.5 f0 lie below the grid.
    const outcome o = judge_windows(spread(std::vector<double>(grid.size(), 1.5)), 40.0);
    // Only reliability (iii), whose range starts at 0.5 f0 = 0.3125 Hz, and clarity (i), starting
    // at f0 / 4 = 0.156 Hz, reach below the first grid point; every other range stays on the grid.
    const bool want[9] = {false, false, true, true, false, false, false, false, false};
    for (std::size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(o.v.c[i].name);
        EXPECT_EQ(o.v.c[i].outside_grid, want[i]);
    }
}

// A station judged around a peak at 2.5 Hz with every criterion passing; each case changes one
// input to bring one criterion to its threshold or just past it.
struct station {
    hvpeak::lognormal_curve c;
    hvpeak::station_peak p;
    double lw = 40.0;
    int nw = 3;
};

// Every criterion passes here: 10 / lw = 0.25 < 2.5, nc = 300 > 200, sigma_A = 1.2 < 2, A drops to
// 1.2 < 2 at 1.25 and 5 Hz, A0 = 4 > 2, both shifted peaks sit at f0, sigma_f = 0.05 < 0.125, and
// sigma_A(f0) = 1.2 < 1.58.
station baseline() {
    station s;
    s.c.f = grid;
    s.c.a = {1, 1, 1.2, 2.5, 4, 2.5, 1.2, 1, 1, 1, 1};
    s.c.sigma_a.assign(grid.size(), 1.2);
    s.p.mean.found = true;
    s.p.f0 = 2.5;
    s.p.a0 = 4.0;
    // epsilon for f0 = 2.5 Hz is 0.05 * 2.5 = 0.125, well above 0.05.
    s.p.sigma_f = 0.05;
    s.p.sigma_a_f0 = 1.2;
    s.p.f_peak_above = 2.5;
    s.p.f_peak_below = 2.5;
    return s;
}

// For positive x these give the neighbouring doubles just below and just above it, so each case
// sits one representable step from its threshold and tests whether the comparison is strict.
double below(double x) { return std::nextafter(x, 0.0); }
double above(double x) { return std::nextafter(x, 1e9); }

struct threshold_case {
    const char* what;
    // Applied to a fresh baseline, so each case changes exactly one input and checks only the
    // criterion at that index.
    void (*change)(station&);
    std::size_t criterion;
    bool pass;
    double value, threshold;  // NaN: undefined; the value `unchecked`: not compared
};

constexpr double unchecked = -1.0;  // no criterion's value is negative

TEST(Criteria, EachCriterionAtItsThreshold) {
    const threshold_case cases[] = {
        {"f0 = 10/lw", [](station& s) { s.lw = 4.0; }, 0, false, 2.5, 2.5},
        {"f0 just above 10/lw",
         [](station& s) {
             // With lw = 4 s, 10 / lw = 2.5 equals f0, and the strict test f0 > 10 / lw fails.
             s.lw = 4.0;
             s.p.f0 = above(2.5);
         },
         0, true, above(2.5), 2.5},
        {"nc = 40*2*2.5 = 200", [](station& s) { s.nw = 2; }, 1, false, 200.0, 200.0},
        {"nc just above 200",
         [](station& s) {
             // nc = 40 * 2 * 2.5 = 200 equals the minimum exactly, so the strict test fails.
             s.nw = 2;
             s.p.f0 = above(2.5);
         },
         1, true, 200.00000000000003, 200.0},
        {"sigma_A = 2 at 3.54 Hz, inside 0.5 f0 .. 2 f0", [](station& s) { s.c.sigma_a[5] = 2.0; },
         2, false, 2.0, 2.0},
        {"sigma_A just below 2 at 3.54 Hz", [](station& s) { s.c.sigma_a[5] = below(2.0); }, 2,
         true, below(2.0), 2.0},
        {"sigma_A of 2.5 at 0.5 f0 and 2 f0, outside the open range",
         [](station& s) { s.c.sigma_a[2] = s.c.sigma_a[6] = 2.5; }, 2, true, 1.2, 2.0},
        {"sigma_A undefined inside the range", [](station& s) { s.c.sigma_a[3] = nan; }, 2, false,
         nan, 2.0},
        {"f0 = 0.5 Hz takes the limit 2",
         [](station& s) {
             // With f0 = 0.5 the range is 0.25 to 1 Hz, which holds the 0.625 Hz point; the limit
             // is 2, so 2.5 there fails.
             s.p.f0 = 0.5;
             s.c.sigma_a[0] = 2.5;
         },
         2, false, 2.5, 2.0},
        {"f0 just below 0.5 Hz takes the limit 3",
         [](station& s) {
             // Just below 0.5 Hz the limit becomes 3, so the same 2.5 passes.
             s.p.f0 = below(0.5);
             s.c.sigma_a[0] = 2.5;
         },
         2, true, 2.5, 3.0},
        {"A = A0/2 at f0/4 and above it", [](station& s) { s.c.a[0] = s.c.a[1] = s.c.a[2] = 2; }, 3,
         false, 2.0, 2.0},
        {"A just below A0/2 at f0/4, an end of the range",
         [](station& s) {
             // Grid point 0 is 0.625 Hz = f0 / 4, the range's lower end, which is included; A0 / 2
             // = 2.
             s.c.a[1] = s.c.a[2] = 2;
             s.c.a[0] = below(2.0);
         },
         3, true, below(2.0), 2.0},
        {"the drop just below f0/4",
         [](station& s) {
             s.c.a[1] = s.c.a[2] = 2;
             s.c.a[0] = below(2.0);
             // Moving f0 up by one step moves f0 / 4 just above 0.625 Hz, so that point leaves the
             // range; the remaining points hold exactly 2, none below it, and the criterion fails.
             s.p.f0 = above(2.5);
         },
         3, false, 2.0, 2.0},
        {"A = A0/2 up to 4 f0", [](station& s) { s.c.a[6] = s.c.a[7] = s.c.a[8] = 2; }, 4, false,
         2.0, 2.0},
        {"A just below A0/2 at 4 f0",
         [](station& s) {
             // Grid point 8 is 10 Hz = 4 f0, the upper end of the range, which is included.
             s.c.a[6] = s.c.a[7] = 2;
             s.c.a[8] = below(2.0);
         },
         4, true, below(2.0), 2.0},
        {"A0 = 2", [](station& s) { s.p.a0 = 2.0; }, 5, false, 2.0, 2.0},
        {"A0 just above 2", [](station& s) { s.p.a0 = above(2.0); }, 5, true, above(2.0), 2.0},
        {"peak of A*sigma_A at f0 + 5 %", [](station& s) { s.p.f_peak_above = 2.625; }, 6, true,
         0.05, 0.05},
        {"peak of A/sigma_A at f0 - 5 %", [](station& s) { s.p.f_peak_below = 2.375; }, 6, true,
         0.05, 0.05},
        {"peak of A*sigma_A just beyond f0 + 5 %",
         [](station& s) { s.p.f_peak_above = above(2.625); }, 6, false, unchecked, 0.05},
        {"no peak of A/sigma_A", [](station& s) { s.p.f_peak_below = nan; }, 6, false, nan, 0.05},
        {"sigma_f = epsilon = 0.05 f0", [](station& s) { s.p.sigma_f = 0.125; }, 7, false, 0.125,
         0.125},
        {"sigma_f just below epsilon", [](station& s) { s.p.sigma_f = below(0.125); }, 7, true,
         below(0.125), 0.125},
        {"sigma_f undefined (one window)", [](station& s) { s.p.sigma_f = nan; }, 7, false, nan,
         0.125},
        {"sigma_A(f0) = theta = 1.58", [](station& s) { s.p.sigma_a_f0 = 1.58; }, 8, false, 1.58,
         1.58},
        {"sigma_A(f0) just below theta", [](station& s) { s.p.sigma_a_f0 = below(1.58); }, 8, true,
         below(1.58), 1.58},
    };
    {
        // Confirms the baseline passes all nine criteria; otherwise a failing case could come from
        // the baseline rather than from its one change.
        const station s = baseline();
        const hvpeak::verdicts v = hvpeak::judge(s.c, s.p, s.lw, s.nw);
        ASSERT_EQ(v.reliable_passed, 3);
        ASSERT_EQ(v.clear_passed, 6);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        station s = baseline();
        c.change(s);
        const hvpeak::criterion k = hvpeak::judge(s.c, s.p, s.lw, s.nw).c[c.criterion];
        EXPECT_EQ(k.pass, c.pass);
        // The unchecked cases skip the value comparison, but their threshold is still checked.
        if (c.value != unchecked) expect_value(k.value, c.value);
        expect_value(k.threshold, c.threshold);
    }
}

TEST(Criteria, NoPeakFailsEveryCriterion) {
    station s = baseline();
    // A default station_peak has mean.found false; the NaN fields then stand for a curve without
    // any peak in the band.
    s.p = hvpeak::station_peak{};
    s.p.f0 = s.p.a0 = s.p.sigma_f = s.p.sigma_a_f0 = nan;
    s.p.f_peak_above = s.p.f_peak_below = nan;
    const hvpeak::verdicts v = hvpeak::judge(s.c, s.p, s.lw, s.nw);
    for (const auto& k : v.c) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(k.pass);
        // With no peak, every criterion's value is undefined as well as failing.
        EXPECT_TRUE(std::isnan(k.value));
    }
    EXPECT_EQ(v.reliable_passed + v.clear_passed, 0);
}

struct band_case {
    double f0;
    double epsilon_factor, theta, sigma_limit;
};

TEST(Thresholds, BandsOfF0HoldTheirLowerEdge) {
    // The guidelines' table; on an edge the band above it.
    const band_case cases[] = {
        {0.1, 0.25, 3.0, 3.0},        {below(0.2), 0.25, 3.0, 3.0},  {0.2, 0.20, 2.5, 3.0},
        {below(0.5), 0.20, 2.5, 3.0}, {0.5, 0.15, 2.0, 2.0},         {below(1.0), 0.15, 2.0, 2.0},
        {1.0, 0.10, 1.78, 2.0},       {below(2.0), 0.10, 1.78, 2.0}, {2.0, 0.05, 1.58, 2.0},
        {40.0, 0.05, 1.58, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f0);
        // Exact equality holds because band_of returns entries of the constant table directly,
        // without arithmetic; an f0 on an edge such as 0.2 or 2.0 must take the band above it.
        EXPECT_EQ(hvpeak::band_of(c.f0).epsilon_factor, c.epsilon_factor);
        EXPECT_EQ(hvpeak::band_of(c.f0).theta, c.theta);
        EXPECT_EQ(hvpeak::sigma_limit(c.f0), c.sigma_limit);
    }
}

}  // namespace
