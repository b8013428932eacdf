# shellcheck shell=sh disable=SC2154,SC2034  # variables shared by the steps: set in one, read in others
# steps/lambdalim.sh: the longest usable wavelength of CCA, when arrayplan plans an array analysis,
# from survey.conf's noise-to-signal file, else from phasevel's estimate.
# Hands on: results/lambdalim.in, results/lambdalim.out; mts_lambda_source (what lambdalim read)
# or mts_lambda_why (why it did not run).

# lambdalim, on the noise-to-signal ratio of survey.conf's nsr file, else on phasevel's
# estimate (results/phasevel/nsr.txt, when it holds a frequency). Its answer is its data lines,
# two E15.7 fields each (30 characters); any other line is its own message, on which it stopped.
# Sets mts_lambda_source (what lambdalim read, for the summary), or mts_lambda_why.
mts_lambdalim() {
    mts_lambda_source=
    if [ -n "$cf_nsr" ]; then
        mts_nsr=$(mts_in_dir "$cf_nsr")
        mts_lambda_source="survey.conf's nsr file $cf_nsr"
    elif [ -s results/phasevel/nsr.txt ]; then
        mts_nsr=results/phasevel/nsr.txt
        mts_lambda_source="phasevel's nsr.txt"
    else
        mts_lambda_why="no noise-to-signal ratio: no nsr file in survey.conf, and $([ -f results/phasevel/nsr.txt ] &&
            echo "phasevel's nsr.txt holds no frequency" || echo "no phase velocities")"
        return 1
    fi
    {
        echo "$cf_radius $cf_ncircle"
        echo "$cf_bias"
        cat "$mts_nsr"
    } > results/lambdalim.in || mts_die "cannot read the noise-to-signal ratio $mts_nsr"
    mts_run_tool "lambdalim failed" "$mts_lambdalim" < results/lambdalim.in > results/lambdalim.out
    mts_stop=$(awk 'length($0) != 30 || NF != 2 { print; exit }' results/lambdalim.out)
    [ -z "$mts_stop" ] || mts_die "lambdalim stopped: $mts_stop"
}

mts_step_lambdalim() {
    mts_lambda_source=
    mts_lambda_why="arrayplan plans no array analysis"
    if [ "$mts_idarray" -eq 1 ] && mts_lambdalim; then
        mts_step_done "lambdalim"
    fi
}
