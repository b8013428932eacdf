// windowlist/window_arith.h: where a window lies in a records file, from the numbers of a window
// list or a parameter stream.
//
// Record k of a records file (line k, from 1) stands for the time (k - 1) * dt. A window of length
// twin starting at time t covers the records start_record(t, dt) .. start_record(t, dt) + nlen - 1,
// nlen = window_samples(twin, dt). Both take the time over dt to the nearest whole number: the
// integer part (toward zero) of q + 0.5. The window screening, the H/V curves and the phase
// velocities all place their windows through these two functions, so that each reads the very
// records that were tested for the window.
#pragma once

#include <cstdint>

namespace windowlist {

// Fewer samples give no variance and no straight line to remove.
constexpr std::int32_t min_window = 2;

// Window length in samples: trunc(twin / dt + 0.5). false when that is not a 32-bit integer (the
// quotient not a number, or out of range); nlen is then not written.
bool window_samples(double twin, double dt, std::int32_t& nlen);

// Record number (from 1) of the first sample of a window starting at time t:
// trunc(t / dt + 0.5) + 1. false when that is not a 32-bit integer; istart is then not written.
bool start_record(double t, double dt, std::int32_t& istart);

}  // namespace windowlist
