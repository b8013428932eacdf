# shellcheck shell=sh disable=SC2154,SC2034  # variables shared by the steps: set in one, read in others
# steps/hv.sh: hvratio's H/V curves of each station on the accepted windows, their mean
# (meancurve) and their peak with its statistics and criteria (hvpeak), each station's row of
# hvpeak's table gathered in results/hv_peaks.csv; when arrayplan plans H/V ratios and a window
# was accepted.
# Hands on: results/hv/NET.STA.LOC/, results/hv_peaks.csv.

# hvratio per station on the accepted windows, each station's mean curve and its peak,
# and the table of the peaks.
mts_hv() {
    mkdir results/hv || mts_die "cannot create results/hv"
    # The windows' length as gausspick took it (whole samples times dt): the length of the
    # curves' windows, which the criteria count cycles in.
    mts_lw=$(sed -n '2{s/[[:space:]]//g;p;q;}' results/gausspick.out)
    set --
    eval "set -- $(mts_tool_args "$mts_hv_keys")"
    for mts_s in $cf_stations; do
        mts_run_tool "hvratio failed for station $mts_s" \
            "$mts_hvratio" "$@" -w results/gausspick.out -o "results/hv/$mts_s" "records/$mts_s.txt"
        mts_mean_curve "$mts_s"
        mts_hv_peak "$mts_s"
    done
    mts_hv_table
}

# The mean of a station's curves: meancurve over the curves in the order of hvratio's list
# (windows.txt: position, start, file), the same bytes as runmean's chain of one pass per curve
# would write.
mts_mean_curve() {
    mts_hvdir=results/hv/$1
    awk -v d="$mts_hvdir/" 'NF >= 3 { print d $3 }' "$mts_hvdir/windows.txt" > "$mts_work/curves"
    [ -s "$mts_work/curves" ] || return 0
    set --
    [ "$cf_runmean_log" != 1 ] || set -- --log
    mts_run_tool "meancurve failed for the curves of $mts_hvdir" "$mts_meancurve" "$@" \
        --x-limit "$cf_runmean_xlimit" -o "$mts_hvdir/mean.txt" --list "$mts_work/curves"
}

# A station's H/V peak: hvpeak over the same list of curves (mts_mean_curve's), writing beside
# them its lognormal statistics (stats.txt), each window's peak (window_peaks.txt), f0 +/- sigma_f,
# A0 and the criteria of the SESAME H/V guidelines (peak.txt) and its table row (peak.csv). The
# peaks are searched in hv_peak_band when it is set, else over the whole curve.
mts_hv_peak() {
    mts_hvdir=results/hv/$1
    [ -s "$mts_work/curves" ] || return 0
    mts_what="hvpeak failed for station $1"
    set -- --window-length "$mts_lw" --station "$1" -o "$mts_hvdir" --curve-list "$mts_work/curves"
    if [ -n "$cf_hv_peak_band" ]; then
        # Two frequencies, one blank between them (mtsurvey-conf checked them).
        set -- --fmin "${cf_hv_peak_band% *}" --fmax "${cf_hv_peak_band#* }" "$@"
        mts_what="$mts_what (survey.conf: hv_peak_band = $cf_hv_peak_band)"
    fi
    mts_run_tool "$mts_what" "$mts_hvpeak" "$@"
}

# The table of the stations' peaks, results/hv_peaks.csv: hvpeak's header once, then each
# station's row, in the order of the stations; a header that differs from the first is no row of
# the same table.
mts_hv_table() {
    set --
    for mts_s in $cf_stations; do
        [ -f "results/hv/$mts_s/peak.csv" ] && set -- "$@" "results/hv/$mts_s/peak.csv"
    done
    [ $# -gt 0 ] || return 0
    awk 'FNR == 1 { if (NR == 1) { head = $0; print } else if ($0 != head) { exit 1 } next }
        { print }' "$@" > results/hv_peaks.csv ||
        mts_die "the stations' peak tables (hvpeak's peak.csv) have different columns"
}

mts_step_hv() {
    if [ "$mts_idhv" -eq 1 ] && [ "$mts_accepted" -gt 0 ]; then
        mts_hv
        mts_step_done "H/V curves, their means and peaks (hvratio, meancurve, hvpeak)"
    else
        mts_say "no H/V curves: $([ "$mts_idhv" -eq 1 ] && echo 'no window accepted' || echo 'arrayplan plans no H/V analysis')"
    fi
}
