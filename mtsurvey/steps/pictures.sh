# shellcheck shell=sh disable=SC2154,SC2034  # variables shared by the steps: set in one, read in others
# steps/pictures.sh: gnuplot's pictures (the records drawn from their envelope, mtsurvey-envelope;
# the H/V curves, lambda_max, the dispersion curves, the spectra).
# Hands on: results/*.png.

# Pictures (only when gnuplot is there: its absence is said, not a failure). The records
# are drawn from their envelope per pixel column (mtsurvey-envelope: the lowest and highest value
# of each column, a break at each gap), with the segments of common data and the windows; the
# H/V curves one by one up to mts_curves_drawn windows per station (a few hundred grey lines
# still show as lines), as the band they cover beyond.
mts_curves_drawn=300
mts_pictures() {
    if ! command -v gnuplot > /dev/null 2>&1; then
        mts_say "no gnuplot: no pictures (Debian: apt-get install gnuplot-nox)"
        return 0
    fi
    mkdir plot || mts_die "cannot create $mts_work/plot"
    set --
    for mts_s in $cf_stations; do set -- "$@" "records/$mts_s.txt"; done
    mts_run_tool "the envelope of the records failed" \
        "$mts_envelope" --columns 1800 --survey survey.txt -d plot "$@"
    # The H/V picture: each station's single-window curves in one file, an empty line between two
    # curves (one plot item per station); beyond mts_curves_drawn curves, their band instead.
    mts_curved=
    mts_banded=
    if [ -d results/hv ]; then
        for mts_s in $cf_stations; do
            [ -f "results/hv/$mts_s/mean.txt" ] || continue
            if [ "$(awk 'NF >= 3' "results/hv/$mts_s/windows.txt" | wc -l)" -gt "$mts_curves_drawn" ]; then
                mts_banded="$mts_banded $mts_s"
                continue
            fi
            set -- "results/hv/$mts_s"/hv_*.txt
            awk 'FNR == 1 && NR > 1 { print "" } { print }' "$@" > "plot/$mts_s.curves" ||
                mts_die "cannot gather the curves of $mts_s"
            mts_curved="$mts_curved $mts_s"
        done
    fi
    (
        cd results || exit 1
        gnuplot -e "stations='$cf_stations'; twin=$cf_window" "$mts_share/plot_records.gp" &&
        if [ -d hv ]; then
            gnuplot -e "stations='$cf_stations'; curved='$mts_curved'; banded='$mts_banded'" \
                -e "logmean=$cf_runmean_log; expected='$cf_hv_expected_peak'" "$mts_share/plot_hv.gp"
        fi &&
        if [ -f lambdalim.out ]; then
            gnuplot -e "radius=$cf_radius; nsensor=$cf_ncircle; alpha=$cf_bias" \
                "$mts_share/plot_lambdamax.gp"
        fi &&
        if [ -d phasevel ]; then
            gnuplot -e "methods='$(echo "$mts_pv_methods" | tr ',' ' ')'; radius=$cf_radius" \
                -e "top=$(cat ../pvplot/top.txt)" \
                -e "limits='$(tr '\n' ' ' < ../pvplot/limits.txt)'" \
                -e "lambda=$([ -n "$mts_lambda_source" ] && echo 1 || echo 0)" \
                -e "expected=$([ -n "$cf_expected_dispersion" ] && echo 1 || echo 0)" \
                "$mts_share/plot_dispersion.gp" &&
            gnuplot -e "stations='$mts_pv_stations'" "$mts_share/plot_psd.gp"
        fi
    ) > "$mts_work/err" 2>&1 || { mts_tool_err; mts_tool_fail "gnuplot failed" 4; }
    mts_tool_err
}

mts_step_pictures() {
    mts_pictures
    mts_step_done "pictures (gnuplot)"
}
