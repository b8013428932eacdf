// hvpeak/criteria.h: the reliability and clarity criteria of an H/V peak.
//
// Source: SESAME European research project (2004), "Guidelines for the implementation of the H/V
// spectral ratio technique on ambient vibrations: measurements, processing and interpretation",
// WP12, deliverable D23.12: criteria for a reliable H/V curve (all three should pass) and for a
// clear H/V peak (at least five of the six should pass). The thresholds are in thresholds.h;
// f0, A0, sigma_f, sigma_A(f0) and the peaks beside A in station_peak.h.
//
// Each criterion has a value, a relation and a threshold; it passes when the relation holds:
//   reliable_i    f0 > 10 / lw
//   reliable_ii   nc = lw * nw * f0 > 200 (nw: the windows averaged, every curve read)
//   reliable_iii  max of sigma_A(f) over the grid frequencies 0.5 f0 < f < 2 f0
//                 < 2 when f0 >= 0.5 Hz, < 3 when f0 < 0.5 Hz
//   clear_i       min of A(f) over the grid frequencies f0 / 4 <= f <= f0  < A0 / 2
//                 (f-: the highest of those frequencies where A < A0 / 2)
//   clear_ii      min of A(f) over the grid frequencies f0 <= f <= 4 f0  < A0 / 2
//                 (f+: the lowest of those frequencies where A < A0 / 2)
//   clear_iii     A0 > 2
//   clear_iv      max(|f_peak(A * sigma_A) - f0|, |f_peak(A / sigma_A) - f0|) / f0  <= 0.05
//                 (the two peaks within f0 +/- 5 %, edges included)
//   clear_v       sigma_f < epsilon(f0)
//   clear_vi      sigma_A(f0) < theta(f0)
// Frequencies where A (or sigma_A) is undefined take no part in a minimum or maximum.
//
// Undefined values fail: a criterion whose value cannot be formed (no peak in the band; sigma_f
// or sigma_A below two windows; no defined A in a range) fails, with the value NaN (written
// 999). So does reliable_iii when sigma_A is undefined at any frequency of its range: the
// curve's stability there is not shown.
//
// A range that leaves the grid (f0 / 4 below the first frequency, 4 f0 above the last, ...): the
// criterion is judged on the grid frequencies inside it, and it is marked (outside_grid). The
// curve is not known beyond the grid, so nothing is assumed about it: the existence of f- or f+
// must be shown by the curve (not found, the criterion fails), and reliable_iii's maximum is
// that of the frequencies the curve has. A range that holds no grid frequency at all fails.
#pragma once

#include <array>
#include <cstddef>

#include "hvpeak/lognormal_stats.h"
#include "hvpeak/station_peak.h"

namespace hvpeak {

enum class relation { above, below, within };  // value > threshold, value < threshold, <=

struct criterion {
    const char* name;      // "reliable_i"
    const char* quantity;  // what the value is: "f0", "nc", "max_sigma_A", ...
    double value = 0.0;    // NaN when it cannot be formed
    relation rel = relation::above;
    double threshold = 0.0;  // NaN when it cannot be formed (no f0)
    bool pass = false;
    bool outside_grid = false;  // its frequency range leaves the grid
};

constexpr std::size_t n_reliable = 3;
constexpr std::size_t n_clear = 6;

struct verdicts {
    std::array<criterion, n_reliable + n_clear> c;  // reliable_i .. iii, clear_i .. vi
    double f_minus = 0.0;                           // NaN when there is none
    double f_plus = 0.0;
    int reliable_passed = 0;
    int clear_passed = 0;
    bool reliable = false;  // all three
    bool clear = false;     // at least five of six
};

// judge(c, p, lw, nw): the nine criteria of the peak p of the statistics curve c, for windows of
// lw seconds, nw of them. Uses c.f, c.a and c.sigma_a, and p's f0, a0, sigma_f, sigma_a_f0 and
// the two peaks beside A.
verdicts judge(const lognormal_curve& c, const station_peak& p, double lw, int nw);

// The relation as the result file writes it: ">", "<", "<=".
const char* relation_text(relation r);

}  // namespace hvpeak
