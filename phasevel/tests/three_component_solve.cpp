// A test driver of the three-component estimates (three_component_rows.h) for the simulated
// arrays of three_component_test.py, which forms the window-averaged quantities itself from the
// simulated records with NumPy (not phasevel's pipeline) and hands them over here.
//
// Standard input: the number N of circle stations, then N lines "azimuth_degrees radius_over_r",
// then one line per frequency of 16 reals:
//     G_Z0 G_Z1 C_Z Re<Z0R0*> Im<Z0R0*> Re<Z+1U+1*> Im Re<Z-1U-1*> Im G_R0 G_T0 G_R1 G_T1 C_r C_t
//     G_H
// Standard output, one line per frequency (nan where a value is not formed):
//     v_ratio x_v  | CCA: x_R x_L P_R P_L | SPAC+: x_R x_L P_R P_L n | SPAC-: x_R x_L P_R P_L |
//     chi2 K(x_v) | alpha P_R/P_L | eps_H
// (without the bars). Status 2 with a message for input that does not read.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

#include "phasevel/three_component_response.h"
#include "phasevel/three_component_rows.h"
#include "recordio/recordio.h"

int main() {
    using namespace phasevel;
    recordio::set_tool("three_component_solve");
    recordio::source& in = recordio::source::std_in();
    std::int32_t n = 0;
    recordio::read_list_or_fail(in, {n}, "the number of stations");
    std::vector<double> theta, rho;
    for (std::int32_t j = 0; j < n; ++j) {
        double az = 0.0, r = 0.0;
        recordio::read_list_or_fail(in, {az, r}, "azimuth and radius");
        theta.push_back(az * std::numbers::pi / 180.0);
        rho.push_back(r);
    }
    const three_component_response resp(theta, rho);
    const v_branch vb(resp);
    constexpr int per_line = 16;
    double q[per_line];
    while (true) {
        const recordio::read_result r = recordio::read_reals(in, q, per_line);
        if (r == recordio::read_status::end) break;
        if (!(r == recordio::read_status::ok)) recordio::io_fail(r.error);
        const double vr = v_ratio(q[0], q[1], q[2]);
        const double xv = vb.kr_of(vr);
        const horizontal_powers g{q[9], q[10], q[11], q[12], q[13], q[14], q[15]};
        const horizontal_fit cca = solve_horizontal(horizontal_system::cca, resp, g);
        const horizontal_fit sp = solve_horizontal(horizontal_system::spac_plus, resp, g);
        const horizontal_fit sm = solve_horizontal(horizontal_system::spac_minus, resp, g);
        const auto shown = [](const horizontal_fit& f, double v) {
            return f.formed ? v : std::nan("");
        };
        const double alpha = rayleigh_share(resp, {q[5], q[6]}, {q[7], q[8]}, q[2], xv, q[15],
                                            sp.formed ? sp.n : std::nan(""));
        std::printf("%.17g %.17g", vr, xv);
        for (const horizontal_fit* f : {&cca, &sp, &sm}) {
            std::printf(" %.17g %.17g %.17g %.17g", shown(*f, f->xr), shown(*f, f->xl),
                        shown(*f, f->pr), shown(*f, f->pl));
            if (f == &sp) std::printf(" %.17g", shown(*f, f->n));
        }
        std::printf(" %.17g %.17g %.17g %.17g %.17g\n", hv_partition({q[3], q[4]}, q[0], q[1]),
                    hv_factor(resp, xv), alpha, rayleigh_to_love(alpha), horizontal_nsr(sp));
    }
    recordio::stop_normal();
}
