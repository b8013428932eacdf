// spectral/smoothing.h: the value of an amplitude spectrum at each output frequency, as a
// weighted mean over the FFT bins near it.
//
// A table holds, for each output frequency fc(i), the bins k = first(i) .. first(i) + count(i) - 1
// and their weights W(i, k) (bin k at frequency k * df). Applied to an amplitude spectrum A:
//     S(i) = sum_k W(i, k) A(k) / sum_k W(i, k),
// the sums taken in order of k from 0. The weights depend only on the frequencies, so one table
// serves every window and every component of a run. Two tables are made: the Konno-Ohmachi
// smoothing window (konno_ohmachi.h), and, for a run without smoothing, linear interpolation
// between the two bins around fc (this file).
#pragma once

#include <cstddef>
#include <vector>

namespace spectral {

struct bin_weights {
    std::vector<int> first;           // per output frequency: its first bin
    std::vector<int> count;           // per output frequency: its number of bins (0: none)
    std::vector<std::size_t> offset;  // per output frequency: where its weights begin in w
    std::vector<double> w;            // the weights, frequency after frequency
    std::vector<double> wsum;         // per output frequency: the sum of its weights
};

// smooth(t, amp, s): s(i) for every output frequency of t. amp holds the spectrum's bins (at
// least up to the last bin named in t). A frequency without bins, or whose weights sum to 0,
// gets a NaN: a value that cannot be formed.
void smooth(const bin_weights& t, const double* amp, double* s);

// smooth_zne(t, z, n, e, sz, sn, se): smooth() of the three spectra of a window at once, sz from
// z, sn from n, se from e. Each sum is taken in the same order as smooth() takes it, so the values
// are the same to the last bit; the three sums run side by side, so that each addition need not
// wait for the one before it.
void smooth_zne(const bin_weights& t, const double* z, const double* n, const double* e, double* sz,
                double* sn, double* se);

// smooth_many(t, v, k, s): smooth() of k spectra at once, held interleaved: v(b * k + j) is bin b
// of spectrum j, and s(i * k + j) gets its value at output frequency i. Each sum is taken in the
// same order as smooth() takes it, so the values are the same to the last bit; the k sums of a bin
// run side by side.
void smooth_many(const bin_weights& t, const double* v, int k, double* s);

// linear_weights(fc, df, nbins): the table of linear interpolation of the spectrum at each fc,
// between bin k = floor(fc / df) (weight 1 - u) and bin k + 1 (weight u), u = fc / df - k; a
// frequency on a bin takes that bin alone. Every fc must lie in [df, (nbins - 1) * df].
bin_weights linear_weights(const std::vector<double>& fc, double df, int nbins);

}  // namespace spectral
