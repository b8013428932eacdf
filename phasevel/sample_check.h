// phasevel/sample_check.h: what the raw samples of one station's window show of a recorder's
// faults: clipping (the samples held at the window's largest or smallest value, as a digitiser
// holds its limit while the ground moves beyond it) and a constant stretch (a dead or stuck
// channel, or a gap filled with one value).
//
// Per window, in one pass over its samples as read (before the line is removed): the longest
// stretch of consecutive samples of one value, and how many samples equal the window's largest
// and its smallest value. A live record of ambient noise reaches its extreme in one excursion and
// holds it for a sample or a few (the top of a swing spans few quantisation steps only where the
// record is a few counts strong), so that
//   clipped   at least clip_share of the window's samples, and at least clip_least, hold its
//             largest value, or its smallest, the window not being one value throughout: such a
//             pile-up comes from a limit, not from the motion;
//   constant  a stretch of at least constant_share of the window holds one value: a recorder
//             that samples moving ground does not repeat one value that long (a record a few
//             counts strong repeats one for a few samples).
// A record only a few counts strong piles up at its extremes too, its digitiser's steps being a
// noise of their own: of 200 windows of 2048 samples of Gaussian noise smoothed as ground motion
// is (a running mean over 5 or 20 samples), rounded to whole counts, none is named clipped at 3
// counts RMS or more, up to 3 % at 2 counts, up to a quarter at 1 (NumPy). No figure here depends
// on the samples' units.
#pragma once

namespace phasevel {

constexpr double clip_share = 0.01;     // of the window's samples, at one extreme
constexpr int clip_least = 8;           // ... and at least these (short windows)
constexpr double constant_share = 0.1;  // of the window, one value throughout a stretch

struct window_samples {
    int n = 0;            // samples in the window; 0: not described
    int longest_run = 0;  // the longest stretch of consecutive samples of one value
    int at_max = 0;       // samples equal to the window's largest value
    int at_min = 0;       // samples equal to its smallest value

    bool clipped() const;
    bool constant() const;
};

// describe_samples(z, n): the statistic of the n samples z (n >= 1). A NaN sample (which the
// records reader refuses before this) would count as a value of its own.
window_samples describe_samples(const double* z, int n);

}  // namespace phasevel
