// phasevel/station_check.h: a station that departs from the others: its power, its clipped and
// its constant windows; named on standard error and in stations.txt, so that a survey may leave
// it out (an ARRAY file without the station: each method then uses the places of the others).
//
// Power. Every station of one array stands in one wavefield (the premise of every method of
// methods.h), so that the power spectral densities of their vertical records (psd.txt) agree, up
// to the sensors' gains (a few per cent), the ground under each and the scatter of the estimate.
// For each station, at each output frequency, its density over the median of every station's
// density (itself among them, so that with few stations the one that departs does not move the
// yardstick of the others: of three stations at 1, 1 and 10 only the third departs; for an even
// count the geometric mean of the middle two); its power ratio is the median of these over the
// frequencies where every density is a number and their median is positive (a dead station's
// ratio is 0). A station whose power
// ratio exceeds power_factor, or lies below 1 / power_factor, departs: its records do not hold
// the wavefield the others hold at the same scale (a wrong gain, a loose or tilted sensor, a
// source at the station, a saturated or offset channel, a dead one). Why 2 (3 dB, 1.41 in
// amplitude): sensors' gains agree to a few per cent and the ground under the stations of one
// array moves their power by tens of per cent, and SPAC does not see a station's scale at all
// (each coherence is normalised by the stations' own powers); but the ring methods average the
// circle's raw spectra, where a station of g times the others' amplitude weighs g, and H0 and H1
// set that average against the centre's power. On simulated arrays of a centre and six stations
// (30 minutes, three seeds), one station at 1.44 times the others' power moves H0 and H1 by 3 to
// 9 % (median over their bands; 1 to 4 % with every station alike), at 2 times by 9 to 17 %, CCA
// by 2 to 6 %: beyond 2 a station spoils them more than the scatter of a survey does.
//
// Clipped and constant windows (sample_check.h), counted per station over the windows used. A
// station with either in at least bad_share of the windows departs: a window in which a station
// holds one value adds nothing to its cross-spectra with the others but its share of the
// windows, p, lowers its coherence with them by sqrt(1 - p), as incoherent noise of a
// noise-to-signal ratio of about p / 2 would: 5 % of the windows, the noise of a good array.
//
// The verdict of a station is `ok`, or the reasons it departs joined by commas: `power`,
// `clipped`, `constant` (in that order). phasevel runs on with every station; the check only
// names them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "phasevel/array_file.h"
#include "phasevel/sample_check.h"

namespace phasevel {

constexpr double power_factor = 2.0;  // a station's power over the stations' median, either way
constexpr double bad_share = 0.05;    // of the windows, clipped or constant

// The statistic of every station's every window, filled from the records as they are read (hook:
// safe from several threads at once for different windows and stations).
class station_samples {
public:
    station_samples(std::size_t stations, std::size_t windows);
    std::function<void(std::size_t window, std::size_t station, const double* z, int n)> hook();
    const window_samples& at(std::size_t window, std::size_t station) const;
    std::size_t stations() const { return stations_; }
    std::size_t windows() const { return windows_; }

private:
    std::size_t stations_, windows_;
    std::vector<window_samples> d_;  // window after window, station after station
};

struct station_verdict {
    double power_ratio = 0.0;  // NaN when no frequency has every density positive
    int clipped = 0;           // windows clipped
    int constant = 0;          // windows with a constant stretch
    int windows = 0;           // windows used
    std::string verdict;       // "ok", or the reasons joined by commas
    bool departs() const { return verdict != "ok"; }
};

// check_stations(psd, samples): the verdict of each station (in the order of the ARRAY file),
// psd per output frequency per station (NaN where not formed).
std::vector<station_verdict> check_stations(const std::vector<std::vector<double>>& psd,
                                            const station_samples& samples);

// warn_stations(a, v): one warning on standard error for each station that departs, naming it,
// its place in the array and why.
void warn_stations(const array_layout& a, const std::vector<station_verdict>& v);

// write_stations(outdir, a, v): OUTDIR/stations.txt, replaced once complete, one line per station
// in the order of the ARRAY file, free-form:
//     index kind power_ratio clipped constant windows verdict file
// after the header line (output.h); index from 1; kind center, circle or other; power_ratio nan
// (shown, output.h) where it cannot be
// formed; file the records file as phasevel reads it (its name last, blanks and all).
void write_stations(std::string_view outdir, const array_layout& a,
                    const std::vector<station_verdict>& v);

}  // namespace phasevel
