# shellcheck shell=sh disable=SC2154,SC2034  # variables shared by the steps: set in one, read in others
# steps/place.sh: mtsurvey-exchange puts WORK/results in the place of DIR/results in one step; the
# previous results are kept as DIR/.mtsurvey-previous, which the next run removes in the
# background while it works, and WORK is removed. The last step.

# The results in place, in one step. WORK/results then holds the previous results (none
# on a first run): they are kept as DIR/.mtsurvey-previous, which the next run removes while it
# works (mts_clear_previous), rather than now: on a file system that frees blocks slowly, removing
# a day's 10 000 curve files took longer than the run's last four steps.
mts_place() {
    cd "$mts_dir" || mts_die "cannot enter $mts_dir"
    "$mts_libexec/mtsurvey-exchange" "$mts_work/results" "$mts_dir/results" 2> "$mts_work/err" ||
        { mts_tool_err; mts_tool_fail "the results could not be put in place (the previous ones are as they were)"; }
    if [ -d "$mts_work/results" ] && [ ! -e "$mts_dir/.mtsurvey-previous" ]; then
        mv "$mts_work/results" "$mts_dir/.mtsurvey-previous" 2> /dev/null
    fi
    mts_cleanup
    trap - EXIT
}

# The results that the run before the last one replaced (DIR/.mtsurvey-previous): moved into
# WORK, where a background process removes them while this run works; mts_cleanup waits for it.
mts_clear_previous() {
    mts_clearing=
    if [ -d "$mts_dir/.mtsurvey-previous" ] &&
        mv "$mts_dir/.mtsurvey-previous" "$mts_work/previous" 2> /dev/null; then
        rm -rf "$mts_work/previous" &
        mts_clearing=$!
    fi
}

# The end of every run, complete or not: WORK removed once its background removal has ended.
mts_cleanup() {
    [ -z "${mts_clearing-}" ] || wait "$mts_clearing"
    rm -rf "$mts_work"
}

mts_step_place() {
    mts_place
}
