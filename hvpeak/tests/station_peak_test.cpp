// The windows' peaks, sigma_f and sigma_A at a frequency between grid points.
#include "hvpeak/station_peak.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(StationPeak, WindowPeakSkipsMissingValuesAndKeepsToTheBand) {
    const std::vector<double> f = {1.0, 2.0, 4.0, 8.0, 16.0};
    const std::vector<double> hv = {5.0, 999.0, 0.0, 2.5, 9.0};
    // Whole grid: 999 is no value, so the highest is 9 at 16 Hz.
    hvpeak::window_peak w = hvpeak::peak_of_window(f, hv, hvpeak::band_of(f, 0.0, 100.0));
    EXPECT_TRUE(w.found);
    EXPECT_EQ(w.f, 16.0);
    EXPECT_EQ(w.a, 9.0);
    // Band 2 to 8 Hz: 999 and 0 skipped, 2.5 at 8 Hz.
    w = hvpeak::peak_of_window(f, hv, hvpeak::band_of(f, 2.0, 8.0));
    EXPECT_EQ(w.f, 8.0);
    EXPECT_EQ(w.a, 2.5);
    // Band 2 to 4 Hz: nothing.
    EXPECT_FALSE(hvpeak::peak_of_window(f, hv, hvpeak::band_of(f, 2.0, 4.0)).found);
}

TEST(StationPeak, SigmaFIsTheSampleStandardDeviationOfThePeakFrequencies) {
    using wp = hvpeak::window_peak;
    // 2.5, 2.5, 10: mean 5, squared deviations 6.25 + 6.25 + 25 = 37.5, / (3 - 1) = 18.75, by
    // hand; sqrt(18.75) = 4.330127018922194 (python3). A window without a peak takes no part.
    EXPECT_NEAR(hvpeak::sigma_of_peaks(
                    {wp{true, 2.5, 4.0}, wp{true, 2.5, 3.0}, wp{false, 0, 0}, wp{true, 10.0, 4.5}}),
                4.330127018922194, 1e-15);
    EXPECT_TRUE(std::isnan(hvpeak::sigma_of_peaks({wp{true, 2.5, 4.0}, wp{false, 0, 0}})));
}

TEST(StationPeak, SigmaAIsInterpolatedInLogFrequency) {
    hvpeak::lognormal_curve c;
    c.f = {1.0, 10.0, 100.0};
    c.s = {0.1, 0.3, std::nan("")};
    // sqrt(10) lies half-way between 1 and 10 in log10 f: s = 0.2 (by hand), 10^0.2 =
    // 1.5848931924611136 (python3); at 1 Hz s = 0.1, 10^0.1 = 1.2589254117941673.
    EXPECT_NEAR(hvpeak::sigma_a_at(c, std::sqrt(10.0)), 1.5848931924611136, 1e-15);
    EXPECT_NEAR(hvpeak::sigma_a_at(c, 1.0), 1.2589254117941673, 1e-15);  // on the grid
    EXPECT_TRUE(std::isnan(hvpeak::sigma_a_at(c, 20.0)));  // beside an undefined value
}

}  // namespace
