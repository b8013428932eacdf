# shellcheck shell=sh disable=SC2154,SC2034  # variables shared by the steps: set in one, read in others
# steps/phasevel.sh: phasevel's phase velocities, noise-to-signal ratio and spectra of the array
# (results/phasevel/), with the methods of the plan (steps/methods.sh), when a window was
# accepted.
# Hands on: results/phasevel/ (with bands.txt, the usable band of each method), results/array.txt;
# mts_pv_why (why there are no phase velocities, or empty).

# phasevel on the array's vertical records over the accepted windows, with the methods
# of mts_pv_plan.
mts_phasevel() {
    mts_pv_stations=$cf_circle
    [ "$cf_ncenter" -ne 1 ] || mts_pv_stations="$cf_center $cf_circle"
    cp array.txt results/array.txt || mts_die "cannot write results/array.txt"
    set --
    eval "set -- $(mts_tool_args "$mts_pv_keys")"
    mts_run_tool "phasevel failed" "$mts_phasevel" "$@" --methods "$mts_pv_methods" \
        -w results/gausspick.out -a results/array.txt -o results/phasevel
}

mts_step_phasevel() {
    if [ -n "$mts_pv_methods" ] && [ "$mts_accepted" -gt 0 ]; then
        mts_phasevel
        mts_step_done "phase velocities (phasevel)"
    elif [ -n "$mts_pv_methods" ]; then
        mts_pv_why="no window accepted"
    fi
    if [ -n "$mts_pv_why" ]; then
        mts_say "no phase velocities: $mts_pv_why"
    fi
}
