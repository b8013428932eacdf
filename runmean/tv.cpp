// Student-t critical values from the standard three-decimal table and straight lines between its
// coarser nodes, each point in the order of operations tv.h fixes.
#include "runmean/tv.h"

#include <limits>

namespace runmean {

namespace {

// Two-sided critical values rounded to three decimals, rows 1 to 30 (index n - 1), ten a line as
// the table's rows 1-10, 11-20 and 21-30.
constexpr int table_rows = 30;
// clang-format off
constexpr double t95_row[table_rows] = {
    12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228,
    2.201,  2.179, 2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093, 2.086,
    2.080,  2.074, 2.069, 2.064, 2.060, 2.056, 2.052, 2.048, 2.045, 2.042};
constexpr double t99_row[table_rows] = {
    63.657, 9.925, 5.841, 4.604, 4.032, 3.707, 3.499, 3.355, 3.250, 3.169,
    3.106,  3.055, 3.012, 2.977, 2.947, 2.921, 2.898, 2.878, 2.861, 2.845,
    2.831,  2.819, 2.807, 2.797, 2.787, 2.779, 2.771, 2.763, 2.756, 2.750};
// clang-format on

// The coarser nodes above the table, used only as ends of the interpolation lines.
constexpr double t95_40 = 2.021, t99_40 = 2.704;
constexpr double t95_60 = 2.000, t99_60 = 2.660;
constexpr double t95_120 = 1.980, t99_120 = 2.617;

// The limit row: the normal distribution. Taken as it is from n = 1000 on, and the upper end of
// the line from node 120.
constexpr std::int32_t limit_n = 1000;
constexpr double t95_limit = 1.960, t99_limit = 2.576;

// The straight line through (lower, v_lower) and (upper, v_upper), evaluated at n, in the order
// of operations the values depend on: the slope first, then slope * (n - lower) + v_lower.
double line(std::int32_t n, std::int32_t lower, double v_lower, std::int32_t upper,
            double v_upper) {
    const double slope = (v_upper - v_lower) / static_cast<double>(upper - lower);
    return slope * static_cast<double>(n - lower) + v_lower;
}

}  // namespace

void tv(std::int32_t n, double& t95, double& t99) {
    if (n < 1) {
        t95 = t99 = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    // The tests in this order; the first that holds decides.
    if (n <= table_rows) {  // 1. a row of the table
        t95 = t95_row[n - 1];
        t99 = t99_row[n - 1];
    } else if (n >= limit_n) {  // 2. the limit row
        t95 = t95_limit;
        t99 = t99_limit;
    } else if (n <= 40) {  // 3. from node 30 to node 40
        t95 = line(n, 30, t95_row[table_rows - 1], 40, t95_40);
        t99 = line(n, 30, t99_row[table_rows - 1], 40, t99_40);
    } else if (n <= 60) {  // 4. from node 40 to node 60
        t95 = line(n, 40, t95_40, 60, t95_60);
        t99 = line(n, 40, t99_40, 60, t99_60);
    } else if (n <= 120) {  // 5. from node 60 to node 120
        t95 = line(n, 60, t95_60, 120, t95_120);
        t99 = line(n, 60, t99_60, 120, t99_120);
    } else {  // 6. 121 to 999: from node 120 to the limit row at n = 1000
        t95 = line(n, 120, t95_120, limit_n, t95_limit);
        t99 = line(n, 120, t99_120, limit_n, t99_limit);
    }
}

}  // namespace runmean
