# shellcheck shell=sh disable=SC2154,SC2034  # variables shared by the steps: set in one, read in others
# steps/summary.sh: results/summary.txt.
# Hands on: results/summary.txt.

# The summary, from the description of the records and the result files.
# Texts that may hold any character (survey.conf's file names) go to awk in its environment,
# which awk takes as it stands (-v would read backslashes as escapes).
mts_summary() {
    mts_run_tool "the summary failed" env MTS_LAMBDA_SOURCE="$mts_lambda_source" \
        MTS_LAMBDA_WHY="$mts_lambda_why" MTS_PV_WHY="$mts_pv_why" \
        awk -v stations="$cf_stations" -v ncenter="$cf_ncenter" \
        -v ncircle="$cf_ncircle" -v radius="$cf_radius" -v window="$cf_window" \
        -v overlap="$cf_overlap" -v dispersion="$mts_pv_summary" -v idhv="$mts_idhv" \
        -v expected_peak="$cf_hv_expected_peak" -v logmean="$cf_runmean_log" \
        -f "$mts_share/summary.awk" survey.txt \
        > results/summary.txt
    sed 's/^/  /' results/summary.txt >&3
}

mts_step_summary() {
    # The records are read no more (no step from here on reads them): gone at once, before the
    # system writes them to disk.
    rm -rf records
    mts_summary
}
