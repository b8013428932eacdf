# shellcheck shell=sh disable=SC2154,SC2034  # variables shared by the steps: set in one, read in others
# steps/methods.sh: the phase-velocity methods that arrayplan's plan names and that phasevel can
# run on the array.
# Hands on: mts_pv_methods (comma-separated, empty for none), mts_pv_why (why there are none).

# The phase-velocity methods. arrayplan's fragment sets the flags but no variable per
# analysis: the methods of its plan come from its analysis table (mtsurvey-plan on the same
# control record, results/arrayplan.in), each row of which names the phasevel method that
# carries it out. phasevel then says which of them it computes at all (phasevel --check
# --methods M; the others are named in the log) and which it can run on the array (phasevel
# --check --methods M -a array.txt): one it refuses is left out, with its reason. Sets
# mts_pv_methods (comma-separated, empty for none) and mts_pv_why (why there are none).
mts_pv_plan() {
    mts_pv_methods=
    mts_pv_why=
    if [ "$mts_idarray" -ne 1 ]; then
        mts_pv_why="arrayplan plans no array analysis"
        return 0
    fi
    "$mts_plan" < results/arrayplan.in > "$mts_work/planned" 2> "$mts_work/err" ||
        { mts_tool_err; mts_tool_fail "mtsurvey-plan failed on the control record $(cat results/arrayplan.in)"; }
    mts_planned=
    mts_not_yet=
    while IFS= read -r mts_m; do
        case $mts_m in
            "" | *[!a-z0-9]*) mts_die "mtsurvey-plan wrote no method: '$mts_m'" ;;
        esac
        if "$mts_phasevel" --check --methods "$mts_m" > /dev/null 2>&1; then
            mts_planned="$mts_planned $mts_m"
        else
            mts_not_yet="$mts_not_yet $mts_m"
        fi
    done < "$mts_work/planned"
    [ -z "$mts_not_yet" ] ||
        echo "phase velocities: arrayplan also plans$mts_not_yet, which phasevel does not compute" >&3
    if [ -z "$mts_planned" ]; then
        mts_pv_why="arrayplan plans no phase velocities of the vertical records"
        return 0
    fi
    [ -f array.txt ] || mts_array_file
    if ! "$mts_phasevel" --check -a array.txt > /dev/null 2> "$mts_work/check"; then
        mts_pv_why="phasevel takes no array of these stations: $(cat "$mts_work/check")"
        return 0
    fi
    for mts_m in $mts_planned; do
        if "$mts_phasevel" --check --methods "$mts_m" -a array.txt > /dev/null 2> "$mts_work/check"; then
            mts_pv_methods=${mts_pv_methods:+$mts_pv_methods,}$mts_m
        else
            mts_say "phase velocities: $mts_m left out: $(cat "$mts_work/check")"
        fi
    done
    [ -n "$mts_pv_methods" ] || mts_pv_why="phasevel can run none of the methods that arrayplan plans ($mts_planned )"
}

mts_step_methods() {
    mts_pv_plan
}
