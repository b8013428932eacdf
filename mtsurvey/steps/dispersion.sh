# shellcheck shell=sh disable=SC2154,SC2034  # variables shared by the steps: set in one, read in others
# steps/dispersion.sh: the dispersion curves' usable ranges, their table (results/dispersion.txt)
# and the summary's lines on them (mtsurvey-dispersion), when phasevel ran.
# Hands on: results/dispersion.txt; WORK/dispersion_summary.txt (mts_pv_summary names it, empty
# when there is none); WORK/pvplot/ (the points and limits of the picture).

# The dispersion curves for the results: each method's usable range marked, the table of
# the usable velocities (results/dispersion.txt), the summary's lines on them
# (WORK/dispersion_summary.txt) and the points for the picture (WORK/pvplot/).
mts_dispersion() {
    mkdir pvplot || mts_die "cannot create $mts_work/pvplot"
    set --
    [ -z "$mts_lambda_source" ] || set -- --lambdalim results/lambdalim.out --lambda-source "$mts_lambda_source"
    [ -z "$cf_expected_dispersion" ] ||
        set -- "$@" --expected "$(mts_in_dir "$cf_expected_dispersion")" --shown "$cf_expected_dispersion"
    mts_run_tool "the dispersion curves' table failed" "$mts_dispersion" table --radius "$cf_radius" \
        --ncircle "$cf_ncircle" --methods "$mts_pv_methods" --curves results/phasevel \
        -o results/dispersion.txt --plot pvplot "$@" > dispersion_summary.txt
}

mts_step_dispersion() {
    mts_pv_summary=
    if [ -d results/phasevel ]; then
        mts_dispersion
        mts_pv_summary=dispersion_summary.txt
        mts_step_done "dispersion curves"
    fi
}
