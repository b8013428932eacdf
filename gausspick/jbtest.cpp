// gausspick/jbtest.cpp: the Jarque-Bera normality decision against a fixed or a small-sample
// critical value.
#include "gausspick/jbtest.h"

#include <cstdint>

#include "gausspick/cjb.h"
#include "recordio/recordio.h"

namespace gausspick {

namespace {

[[noreturn]] void undefined_selector(const char* text, int value) {
    recordio::sink& out = recordio::sink::std_out();
    out.write_list({text, std::int32_t{value}});
    out.write_list({"STOP"});
    recordio::stop_normal();
}

}  // namespace

void jbtest(int itype, int iconf, int n, double jb, int& ok) {
    // Step 1: the level is checked before the kind of critical value.
    if (iconf != 1 && iconf != 2) undefined_selector("ERROR jbtest(): iconf not defined:", iconf);
    double crit = 0.0;
    if (itype == 1) {
        // Step 2.
        crit = iconf == 1 ? chi2_95 : chi2_99;
    } else if (itype == 2) {
        // Step 3.
        crit = cjb(n, iconf == 1 ? z_95 : z_99);
    } else {
        // Step 4.
        undefined_selector("ERROR jbtest(): itype not defined:", itype);
    }
    // Step 5: equality accepts; a NaN in jb or crit fails the comparison and rejects.
    ok = jb <= crit ? 1 : 0;
}

}  // namespace gausspick
