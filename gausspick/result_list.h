// gausspick/result_list.h: the result list that ends a run of the window screening.
#pragma once

#include "gausspick/rpara.h"
#include "recordio/recordio.h"

namespace gausspick {

// Writes, one value per line: the number of accepted windows (I14), the window length in whole
// samples nlen * dt (F14.8), dt (F14.8), and for each accepted window, in the order of the
// parameter stream, its start time on the sampling grid (istart - 1) * dt (F14.8).
void write_result_list(recordio::sink& out, const parablock& pb);

}  // namespace gausspick
