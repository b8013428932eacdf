// gausspick_reread: gausspick with the straightforward reading pattern (every data file reread
// from its first line for every window), for the benchmark only. Same input, same output.
#include "gausspick/rpara.h"
#include "gausspick/screen.h"
#include "gausspick/screen_reread.h"
#include "recordio/recordio.h"
#include "windowlist/window_list.h"

int main() {
    recordio::set_tool("gausspick_reread");
    gausspick::parablock pb;
    gausspick::flblock fb;
    gausspick::rpara(recordio::source::std_in(), pb, fb);
    gausspick::screen_reread(pb, fb);

    windowlist::write_window_list(recordio::sink::std_out(), pb.nlen, pb.dt,
                                  gausspick::accepted_starts(pb));
    recordio::stop_normal();
}
