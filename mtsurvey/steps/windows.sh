# shellcheck shell=sh disable=SC2154,SC2034  # variables shared by the steps: set in one, read in others
# steps/windows.sh: the candidate windows inside the segments (mtsurvey-windows), gausspick's
# screening of them, and the verdict of each (results/windows.txt).
# Hands on: results/gausspick.out (the accepted windows, the list that hvratio and phasevel
# read), mts_accepted and mts_ncand (the windows accepted, the candidates).

# The candidate windows inside the segments, gausspick's screening of them, and the
# verdict of each. mtsurvey-windows lays them by windowlist's rule and writes them as a window
# list: the windows part of gausspick's stream (and what hvratio checks its frequencies against);
# afterwards it maps gausspick's list of accepted windows back to the candidates.
mts_windows() {
    mts_run_tool "no candidate window can be laid over the records (survey.conf: window $cf_window s, overlap $cf_overlap %)" \
        "$mts_windows_helper" lay --window "$cf_window" --overlap "$cf_overlap" survey.txt > candidates.txt
    if [ "$mts_idhv" -eq 1 ]; then
        set --
        eval "set -- $(mts_tool_args "$mts_hv_keys")"
        mts_run_tool "survey.conf: the H/V settings do not suit the windows" \
            "$mts_hvratio" --check "$@" -w candidates.txt
    fi
    if [ -n "$mts_pv_methods" ]; then
        set --
        eval "set -- $(mts_tool_args "$mts_pv_keys")"
        mts_run_tool "survey.conf: the phase velocities' settings do not suit the windows" \
            "$mts_phasevel" --check "$@" -w candidates.txt
    fi
    {
        echo "$mts_nst"
        echo 3
        for mts_s in $cf_stations; do echo "$mts_s.txt"; done
        cat candidates.txt
    } > results/gausspick.in
    (cd records && "$mts_gausspick") < results/gausspick.in > results/gausspick.out 2> "$mts_work/err" ||
        { mts_tool_err; mts_tool_fail "gausspick failed"; }
    mts_tool_err
    mts_run_tool "the verdicts do not fit the candidate windows" \
        "$mts_windows_helper" verdicts --window "$cf_window" --overlap "$cf_overlap" survey.txt \
        results/gausspick.out > results/windows.txt
    mts_ncand=$(wc -l < results/windows.txt | tr -d ' ')
    mts_accepted=$(awk '$4 == 1' results/windows.txt | wc -l | tr -d ' ')
    mts_say "windows: $mts_accepted of $mts_ncand accepted"
}

mts_step_windows() {
    mts_windows
    mts_step_done "windows (gausspick)"
}
