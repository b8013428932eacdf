# shellcheck shell=sh disable=SC2154,SC2034  # variables of mtsurvey.sh, and those the steps use
# run.sh: `mtsurvey run DIR`, read in by mtsurvey (it defines functions only; mtsurvey.sh sets
# mts_libexec, mts_share and mts_tool before calling mts_run).
#
# The run is its steps, in the order of mts_steps, each in a file of its own named for it,
# steps/STEP.sh, which defines mts_step_STEP (and the functions it alone uses) and says at its
# head what it hands on to the later steps; steps/common.sh holds what they share (messages, the
# end of a failed run, running a tool, the options that survey.conf gives the tools). The steps
# run one after the other in the survey's temporary folder DIR/.mtsurvey-run.XXXXXX (WORK), each
# deciding by itself whether it has work (the H/V step, for one, when arrayplan plans H/V ratios
# and a window was accepted) and saying why when it has none; a step that has done its work
# writes "== WHAT done after N s" in the log. Any failure stops the run: WORK is removed,
# DIR/results is left as it was.
#
# A step is added by its file steps/NAME.sh (defining mts_step_NAME), its name in mts_steps at
# its place, and its name in mtsurvey_steps of CMakeLists.txt (which installs the file).
#
# The status of the survey, for programs, is DIR/mtsurvey.status (steps/common.sh, mts_status):
# "running" from the start, then "complete" or "failed", with the step, the wall time and the
# windows; the log (DIR/mtsurvey.log) ends on a line that says the same for people.
#
# Nothing that a tool owns is computed here: windows and verdicts come from mtsurvey-windows
# (windowlist's arithmetic), the records' span and segments from mseed2rec's description, the
# plan from arrayplan's fragment as a shell runs it and its methods from arrayplan's analysis
# table (mtsurvey-plan), lambdalim's answer from its data lines, the methods that an array
# allows from phasevel --check, each curve's usable band from phasevel's bands.txt.
#
# The tools read file names from their control streams as text that ends at a blank, so they
# run inside WORK with short relative names; the survey folder's own path (which may hold any
# character) is only ever passed as a quoted argument.
#
# Every text result is the same whatever machine, folder, time or engine: the names inside them
# are relative, and nothing of the host, the clock or the number of CPUs is written into them.
# The log (DIR/mtsurvey.log) holds times, paths and every tool's standard error.

mts_steps='settings arrayplan methods records windows hv phasevel lambdalim dispersion pictures
summary place'

mts_run() {
    [ $# -eq 1 ] || mts_fail_usage "run takes one survey folder"
    [ -d "$1" ] || { echo "mtsurvey: no survey folder '$1'" >&2; exit 1; }
    mts_name=$1
    mts_dir=$(cd -P -- "$1" && pwd -P) || exit 1
    mts_t0=$(date +%s)
    mts_log=$mts_dir/mtsurvey.log
    exec 3> "$mts_log" || { echo "mtsurvey: $mts_name: cannot write the log $mts_log" >&2; exit 1; }
    printf 'mtsurvey %s: run %s on %s, started %s\n' "$mts_version" "$mts_dir" \
        "$(hostname 2>/dev/null || uname -n)" "$(date -u +%Y-%m-%dT%H:%M:%SZ)" >&3

    # The steps, and what they share.
    mts_part "$mts_libexec/steps/common.sh"
    # shellcheck source=steps/common.sh
    . "$mts_libexec/steps/common.sh"
    mts_step=
    mts_accepted=
    mts_ncand=
    mts_status running
    for mts_s in $mts_steps; do
        mts_part "$mts_libexec/steps/$mts_s.sh"
        # shellcheck source=/dev/null  # each step's file, checked by itself
        . "$mts_libexec/steps/$mts_s.sh"
    done

    # The helpers and the tools.
    for mts_f in mtsurvey-conf mtsurvey-windows mtsurvey-envelope mtsurvey-exchange \
        mtsurvey-dispersion mtsurvey-plan; do
        mts_part "$mts_libexec/$mts_f"
    done
    mts_conf=$mts_libexec/mtsurvey-conf
    mts_windows_helper=$mts_libexec/mtsurvey-windows
    mts_envelope=$mts_libexec/mtsurvey-envelope
    mts_dispersion=$mts_libexec/mtsurvey-dispersion
    mts_plan=$mts_libexec/mtsurvey-plan
    if ! { mts_arrayplan=$(mts_tool arrayplan) && mts_mseed2rec=$(mts_tool mseed2rec) &&
        mts_gausspick=$(mts_tool gausspick) && mts_hvratio=$(mts_tool hvratio) &&
        mts_hvpeak=$(mts_tool hvpeak) &&
        mts_meancurve=$(mts_tool meancurve runmean) && mts_lambdalim=$(mts_tool lambdalim) &&
        mts_phasevel=$(mts_tool phasevel); }; then
        mts_end failed
        exit 2
    fi

    mts_work=$(mktemp -d "$mts_dir/.mtsurvey-run.XXXXXX") ||
        { echo "mtsurvey: $mts_name: cannot create a temporary folder in $mts_dir" >&2; mts_end failed; exit 1; }
    trap mts_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM HUP
    cd "$mts_work" || mts_die "cannot enter $mts_work"
    mkdir results || mts_die "cannot create $mts_work/results"
    mts_clear_previous

    for mts_step in $mts_steps; do
        "mts_step_$mts_step"
    done
    mts_step=end
    mts_end complete
    echo "results in $mts_name/results (summary.txt); log $mts_name/mtsurvey.log"
    exit 0
}
