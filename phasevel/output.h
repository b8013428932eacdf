// phasevel/output.h: the files of a run.
//
// In OUTDIR (created when missing), each line written free-form by the record layer (a blank
// before each value; each real in the shortest form that reads back to the same value), "nan"
// (recordio::not_formed) where a value cannot be formed; every file but nsr.txt opens with a '#'
// line naming its columns and their units, which every reader of these files skips:
//   METHOD.txt   for each method run (spac.txt, cca.txt, nccca.txt, h0.txt, h1.txt), one line per
//                output frequency: f c c_low c_high ratio;
//   nsr.txt      f eps for each output frequency at which the noise-to-signal ratio is a positive
//                number (the data lines that lambdalim reads, which a '#' line would end: no
//                header; no line where it cannot be formed, or where the noise was not found
//                above zero, which lambdalim could not use);
//   psd.txt      f and the power spectral density of each station, in the order of the ARRAY file;
//   bands.txt    the usable band of each method run for the array's n circle stations
//                (bands.h, write_bands);
//   stations.txt the station check, one line per station (station_check.h, write_stations);
//   windows.txt  one line per window used: its position in the list (from 1) and its start time
//                as the list gives it.
// Every file is replaced only once complete (recordio::sink::open_replace), and all are written
// after every value is formed, windows.txt last, so that a complete windows.txt names complete
// results; a run that fails leaves the earlier results as they were.
#pragma once

#include <string_view>
#include <vector>

#include "phasevel/curves.h"
#include "windowlist/window_list.h"

namespace phasevel {

// The header lines.
constexpr std::string_view method_header =
    "# f_Hz c_m/s c_low_m/s c_high_m/s ratio (nan: not formed)";
constexpr std::string_view psd_header =
    "# f_Hz, then each station's power spectral density in counts^2/Hz, in the order of the "
    "ARRAY file (nan: no window)";
constexpr std::string_view windows_header = "# position start_s (as the window list gives it)";
constexpr std::string_view stations_header =
    "# index kind power_ratio clipped_windows constant_windows windows verdict file "
    "(nan: no window)";

// A value as the files write it: the number, or the mark of a value not formed.
recordio::value shown(double v);

// Ends the tool when something that is not a folder stands under the name outdir, as
// recordio::make_folder would, but before the records are read, so that such a run fails at once
// (the folder itself is made only once every value is formed).
void check_outdir(std::string_view outdir);

// write_results(outdir, r, freqs, wl, n): every file, n the number of circle stations.
void write_results(std::string_view outdir, const array_curves& r, const std::vector<double>& freqs,
                   const windowlist::window_list& wl, int n);

}  // namespace phasevel
