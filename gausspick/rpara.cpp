// gausspick/rpara.cpp: reading the parameter stream.
#include "gausspick/rpara.h"

#include "windowlist/window_arith.h"

#include <cmath>

namespace gausspick {

std::string cut_name(std::string_view field) {
    const std::size_t blank = field.find(' ');
    return std::string(field.substr(0, blank));
}

void rpara(recordio::source& in, parablock& pb, flblock& fb) {
    // Step 1.
    recordio::read_list_or_fail(in, {pb.nfile}, "the number of data files");
    recordio::read_list_or_fail(in, {pb.ncomp}, "the number of components per record");
    // Step 2: names, each cut at its first blank; the field is not shifted, so a line that
    // begins with a blank gives an empty name.
    fb.fname.clear();
    std::string field;
    for (std::int32_t i = 0; i < pb.nfile; ++i) {
        recordio::read_field_or_fail(in, field, "a data-file name");
        fb.fname.push_back(cut_name(field));
    }
    // Step 3.
    double twin = 0.0;
    recordio::read_list_or_fail(in, {pb.nwin}, "the number of windows");
    recordio::read_list_or_fail(in, {twin}, "the window length");
    recordio::read_list_or_fail(in, {pb.dt}, "the sampling interval");
    // Written as !(>) so that a NaN is refused.
    if (!(pb.dt > 0.0) || !std::isfinite(pb.dt)) {
        recordio::io_fail("sampling interval " + recordio::real_text(pb.dt) +
                          " is not a positive finite number");
    }
    // Step 4.
    const std::string window = "window length " + recordio::real_text(twin) +
                               " at sampling interval " + recordio::real_text(pb.dt);
    if (!windowlist::window_samples(twin, pb.dt, pb.nlen)) {
        recordio::io_fail(window + " gives no 32-bit count of samples");
    }
    if (pb.nlen < windowlist::min_window) {
        recordio::io_fail(window + " gives " + std::to_string(pb.nlen) + " samples, fewer than 2");
    }
    // Step 5.
    pb.istart.clear();
    for (std::int32_t iw = 1; iw <= pb.nwin; ++iw) {
        double t = 0.0;
        recordio::read_list_or_fail(in, {t}, "a window start time");
        std::int32_t k = 0;
        if (!windowlist::start_record(t, pb.dt, k)) {
            recordio::io_fail("start time " + recordio::real_text(t) + " of window " +
                              std::to_string(iw) + " gives no record number at sampling interval " +
                              recordio::real_text(pb.dt));
        }
        pb.istart.push_back(k);
    }
}

}  // namespace gausspick
