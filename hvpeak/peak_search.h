// hvpeak/peak_search.h: the search band, the highest point of a curve in it, and the peak
// refined between the grid's frequencies.
//
// The highest point: the grid frequency of the highest defined value inside the band (a NaN is
// undefined and skipped); of equal values the first, at the lowest frequency.
//
// The refinement: the parabola in x = log10 f and y = log10 A through the highest point and its
// two neighbours on the grid, p(x) = y1 + b (x - x1) + c (x - x1)^2, where with the steps
// h0 = x1 - x0, h2 = x2 - x1 and the slopes d0 = (y1 - y0) / h0, d2 = (y2 - y1) / h2
//     c = (d2 - d0) / (h0 + h2),  b = d0 + c h0;
// its vertex gives the peak: x_peak = x1 - b / (2c), p(x_peak) = y1 - b^2 / (4c),
//     f_peak = 10^x_peak, A_peak = 10^p(x_peak).
// A logarithmic abscissa because the grid of H/V curves is logarithmic and a resonance peak is
// nearly symmetric on it; a logarithmic ordinate because the mean curve is a mean of log10 H/V,
// and a single resonance (the amplitude of a damped oscillator) is nearer a parabola in log A
// than in A near its top: on a grid of 100 frequencies from 0.25 to 25 Hz (4.8 % steps) and
// quality factor 4 the vertex lies within 0.051 of a step of the true peak frequency and A
// within 0.36 % of the true maximum (0.054 steps and 0.43 % with A itself as ordinate; the grid
// point alone is up to half a step away). Since the middle point is the highest, the parabola
// opens downward (c < 0) and its vertex lies within half a step of the middle point
// (x1 - h0/2 to x1 + h2/2).
// No refinement (the grid point itself) when the highest point is the band's first or last
// frequency (then the curve may go on rising outside the band: the peak is flagged as lying on
// the band's edge) or when a neighbour is undefined. Of two equal highest values the vertex lies
// half-way between them.
#pragma once

#include <cstddef>
#include <vector>

namespace hvpeak {

// The grid frequencies from index lo to hi (both included) that lie in [fmin, fmax]; empty when
// lo > hi.
struct band {
    std::size_t lo = 1;
    std::size_t hi = 0;
    bool empty() const { return lo > hi; }
};
band band_of(const std::vector<double>& f, double fmin, double fmax);

constexpr std::size_t none = static_cast<std::size_t>(-1);

// The index of the highest defined value of y inside b, or `none` when there is none.
std::size_t highest(const std::vector<double>& y, band b);

struct peak {
    bool found = false;      // a defined value inside the band
    std::size_t index = 0;   // the highest grid point
    double f = 0.0;          // Hz, refined
    double log_value = 0.0;  // log10 of the value at f, refined
    bool refined = false;
    bool on_edge = false;  // the highest point is the band's first or last frequency
};

// refined_peak(f, logy, b): the peak of the curve whose log10 values are logy (NaN undefined)
// inside the band b.
peak refined_peak(const std::vector<double>& f, const std::vector<double>& logy, band b);

// The vertex of the parabola through (x0, y0), (x1, y1), (x2, y2) with x0 < x1 < x2 and
// y1 > y0, y1 >= y2: its abscissa and its value.
void parabola_vertex(double x0, double y0, double x1, double y1, double x2, double y2, double& xv,
                     double& yv);

}  // namespace hvpeak
