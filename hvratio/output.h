// hvratio/output.h: the curve files and the listing of the windows.
//
// OUTDIR/hv_NNNN.txt for the window at position NNNN of the list (from 0001; four digits at
// least, more from window 10000 on): one line per output frequency, "f hv" written free-form by
// the record layer (a blank before each value; each real in the shortest form that reads back to
// the same value). OUTDIR/windows.txt: one line per window, "position start file", the start time
// as the list gives it. Every file is replaced only once complete (recordio::sink::open_replace);
// the listing is written after the curves, so a complete listing names complete curves.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "windowlist/window_list.h"

namespace hvratio {

// The name of the curve file of the window at position w (from 0): "hv_0001.txt" for w = 0.
std::string curve_name(std::size_t w);

// curve_text(freqs, hv, text): what a curve file holds, each line with its line end, to text (out:
// its earlier content replaced, its storage kept for the next curve). hv holds the curve's values
// at the output frequencies (freqs.size() values). Needs no state: any thread may call it.
void curve_text(const std::vector<double>& freqs, const double* hv, std::string& text);

// write_curves(outdir, wl, texts): one curve file per window of wl, with the text that texts holds
// for it (curve_text), then windows.txt.
void write_curves(std::string_view outdir, const windowlist::window_list& wl,
                  const std::vector<std::string>& texts);

}  // namespace hvratio
