/*
 * Turns the control record and its derived values into the driver's flags and the list of planned
 * analyses, and writes the shell fragment. The analysis table pairs each message line with a
 * condition over the setup, the derived values and the flags. plan_analyses sets the flags first
 * and then walks the table in order, so the conditions that read flags (hv, hv_partition) see
 * their finished values. planned_methods reruns the same plan into a scratch list and walks the
 * table again, keeping only the rows that name a method, so its list matches the lines the plan
 * shows. write_fragment only prints the flags and the messages already built.
 */
#include "arrayplan/plan.h"

namespace arrayplan {

namespace {

// One row of the analysis table: its line, the condition under which it is appended, and the name
// of the phasevel method that carries it out (nullptr for a row that no method carries out).
struct analysis_row {
    const char* line;
    // Called with the flags as they stand during the table walk; idspec2pv is not yet set then.
    bool (*applies)(const setup& s, const derived& d, const flags& f);
    // Only rows with a method name reach planned_methods; the power spectra, H/V and vertical
    // noise-to-signal rows have none.
    const char* method = nullptr;
};

// The component code as read: the notice that changes it changes the outcome of no condition.
bool spac(const setup& s, const derived& d, const flags&) {
    return d.centered && s.ncircle >= 1 && s.idcomp != 2 && s.idskip == 0;
}
// Unlike spac, cca and cca_r need no centre sensor, so a centerless array with three or more
// sensors on the circle still gets the CCA lines.
bool cca(const setup& s, const derived&, const flags&) { return s.ncircle >= 3 && s.idcomp != 2; }
bool nccca(const setup& s, const derived& d, const flags&) {
    return d.centered && s.ncircle >= 3 && s.idcomp != 2;
}
bool h0(const setup& s, const derived& d, const flags&) {
    return d.centered && s.ncircle >= 2 && s.idcomp != 2 && s.idskip == 0;
}
bool h1(const setup& s, const derived& d, const flags&) {
    return d.centered && s.ncircle >= 3 && s.idcomp != 2 && s.idskip == 0;
}
bool cca_r(const setup& s, const derived&, const flags&) { return s.ncircle >= 3 && s.idcomp != 1; }
bool spac_r(const setup& s, const derived& d, const flags&) {
    return d.centered && s.ncircle >= 3 && s.idcomp != 1;
}
bool always(const setup&, const derived&, const flags&) { return true; }
bool hv(const setup&, const derived&, const flags& f) { return f.idhv == 1; }
bool hv_partition(const setup& s, const derived&, const flags& f) {
    return f.idarray == 1 && s.ncircle >= 3 && s.idcomp == 3;
}
bool rl_partition(const setup& s, const derived& d, const flags&) {
    return d.centered && s.ncircle >= 3 && s.idcomp == 3;
}

// The table order is the order of the lines and of planned_methods. Several rows share a condition
// (the V row reuses h1, the vertical noise-to-signal row reuses nccca), so such rows always appear
// or vanish together.
constexpr analysis_row analysis_table[] = {
    {"Power spectral densities will be estimated.", always},
    {"horizontal-to-vertical spectral ratios will be estimated.", hv},
    {"Rayleigh wave phase velocities will be estimated (by SPAC).", spac, "spac"},
    {"Rayleigh wave phase velocities will be estimated (by CCA).", cca, "cca"},
    {"Rayleigh wave phase velocities will be estimated (by ncCCA).", nccca, "nccca"},
    {"Rayleigh wave phase velocities will be estimated (by H0).", h0, "h0"},
    {"Rayleigh wave phase velocities will be estimated (by H1).", h1, "h1"},
    {"Rayleigh wave phase velocities will be estimated (by V).", h1, "v"},
    {"Noise-to-signal ratios in the vertical component will be estimated.", nccca},
    {"Rayleigh wave phase velocities will be estimated (by CCA+R).", cca_r, "ccar"},
    {"Rayleigh wave phase velocities will be estimated (by SPAC+R).", spac_r, "spacpr"},
    {"Rayleigh wave phase velocities will be estimated (by SPAC-R).", spac_r, "spacmr"},
    {"Love wave phase velocities will be estimated (by CCA+L).", cca_r, "ccal"},
    {"Love wave phase velocities will be estimated (by SPAC+R).", spac_r, "spacpl"},
    {"Love wave phase velocities will be estimated (by SPAC-R).", spac_r, "spacml"},
    {"H/V power partition ratios of the Rayleigh waves will be estimated.", hv_partition, "hvpart"},
    {"Rayleigh-to-Love power partition ratios will be estimated.", rl_partition, "rlpart"},
    {"Noise-to-signal ratios in the horizontal components will be estimated.", spac_r, "nsrh"},
};

constexpr const char* error_block[] = {
    "cat <<EOF",
    ("ERROR: Centerless two-station array. Assign one of the sensors at the center and the other "
     "around the circle. Modify seismfile and execute run.sh again."),
    "STOP",
    "EOF",
    "exit 1",
};

}  // namespace

flags plan_analyses(const setup& s, const derived& d, message_list& msgs) {
    flags f;
    f.idcomp = s.idcomp;

    // Step 1: H/V ratios need all three components as recorded.
    f.idhv = s.idcomp == 3 ? 1 : 0;

    // Step 2: station-count check; the first case that applies wins.
    if (d.nstation == 1) {
        msgs.append("Only a single station defined in seismfile.");
    } else if (s.ncircle <= 2 && s.idcomp == 2) {
        // With idcomp 2 this line is appended even when ncircle is 0; with ncircle 0 and any other
        // code, more than one station matches no branch, and idarray stays 0 with only the step 4
        // line.
        msgs.append("Only one or two stations around the circle.");
    } else if (s.ncircle >= 1) {
        // An idcomp outside 1 to 3 never sets idarray here.
        if (s.idcomp == 1 || s.idcomp == 3 || (s.idcomp == 2 && s.ncircle >= 3)) f.idarray = 1;
    }

    // Step 3: a centered array with one or two sensors on the circle is analysed in the
    // vertical component only.
    if (d.centered && (s.ncircle == 1 || s.ncircle == 2) && s.idcomp == 3) {
        msgs.append("NOTICE: Array analysis will be conducted for the vertical component only.");
        // Only the written flag changes; the conditions keep reading s.idcomp, so ncenter 1,
        // ncircle 2, idcomp 3, idskip 0 still lists power spectra, H/V, SPAC and H0 while idcomp=1
        // goes to the driver.
        f.idcomp = 1;
    }

    // Step 4.
    if (f.idarray == 0) msgs.append("Any array analysis will not be conducted.");

    // Step 5: every row whose condition holds, in table order.
    for (const analysis_row& row : analysis_table)
        if (row.applies(s, d, f)) msgs.append(row.line);

    // Set after the table walk, so no condition sees it; it mirrors idarray in every case.
    f.idspec2pv = f.idarray;
    return f;
}

std::vector<std::string_view> planned_methods(const setup& s, const derived& d) {
    message_list scratch;
    // The messages are dropped: the run is needed only for the flags that hv and hv_partition
    // read. The returned views point at the table's string literals, which last for the whole
    // program.
    const flags f = plan_analyses(s, d, scratch);
    std::vector<std::string_view> out;
    for (const analysis_row& row : analysis_table)
        if (row.method != nullptr && row.applies(s, d, f)) out.emplace_back(row.method);
    return out;
}

bool needs_error_block(const setup& s, const derived& d) {
    // With nstation 2 and ncircle 2, ncenter is 0, so both sensors are on the circle.
    return d.nstation == 2 && s.ncircle == 2 && s.idcomp != 2;
}

void write_fragment(recordio::sink& out, const setup& s, const derived& d, const flags& f,
                    const message_list& msgs) {
    out.write_line("#!/bin/sh");
    // Placed right after the shebang, so the script prints the request and exits 1 before any flag
    // is set.
    if (needs_error_block(s, d))
        for (const char* line : error_block) out.write_line(line);
    // Each flag is written as an integer in a one-character field.
    out.write_fmt("(a,i1)", {"idpsd=", f.idpsd});
    out.write_fmt("(a,i1)", {"idhv=", f.idhv});
    out.write_fmt("(a,i1)", {"idarray=", f.idarray});
    out.write_fmt("(a,i1)", {"idcomp=", f.idcomp});
    out.write_fmt("(a,i1)", {"idspec2pv=", f.idspec2pv});
    // Written as a literal, not taken from f.warning_flag.
    out.write_line("warning_flag=1");
    out.write_line("cat<<EOF");
    // Each entry is cut at its first end mark, so the blanks that append pads with never reach the
    // script.
    for (std::size_t i = 0; i < msgs.entries.size(); ++i) out.write_line(msgs.shown(i));
    out.write_line("EOF");
}

}  // namespace arrayplan
