// phasevel/quantities.h: the spectral quantities kept for each window at each output frequency,
// from which every method's ratio, the noise estimate and the power spectra are formed.
//
// For the spectra X_s of the stations of one window (s in the order of the ARRAY file; c the
// centre, j = 1 .. N the circle stations in the order of the file, th_j their azimuths) at one
// frequency, each a one-sided cross-spectrum smoothed at the output frequency:
//     power[s]   |X_s|^2 for every station
//     cross[j]   Re(X_c conj(X_j)) for every circle station (only with a centre)
//     z0         |Z0|^2,  Z0 = (1/N) sum_j X_j
//     z1         |Z1|^2,  Z1 = (1/N) sum_j X_j exp(-i th_j)
//     resid      |Q X|^2, the power of the circle spectra outside the azimuthal modes 0 and +-1
//                (array_response.h); 0 with three circle stations
// Each is linear in the cross-spectral matrix of the window, so the sum over windows is the sum
// of the windows' values, and leaving a window out subtracts its values.
#pragma once

#include "phasevel/array_file.h"

namespace phasevel {

struct quantity_layout {
    int stations = 0;  // all stations
    int ncircle = 0;   // circle stations
    int centre = -1;   // index of the centre among the stations, -1 for none
    int power = 0;     // offset of power[0]
    int cross = 0;     // offset of cross[0] (with a centre)
    int z0 = 0, z1 = 0, resid = 0;
    int size = 0;  // values per window and frequency

    quantity_layout() = default;
    explicit quantity_layout(const array_layout& a)
        : stations(static_cast<int>(a.stations.size())),
          ncircle(static_cast<int>(a.circle.size())),
          centre(a.centre),
          power(0),
          cross(stations),
          z0(stations + (a.centre >= 0 ? ncircle : 0)),
          z1(z0 + 1),
          resid(z0 + 2),
          size(z0 + 3) {}
};

}  // namespace phasevel
