# shellcheck shell=sh disable=SC2154,SC2034  # variables shared by the steps: set in one, read in others
# steps/common.sh: what every step of `mtsurvey run` uses: the messages, the end of a failed
# run, running a tool with its standard error in the log, the paths and the options that
# survey.conf gives the tools.

# Messages: to standard output and the log.
mts_say() {
    printf '%s\n' "$*"
    printf '%s\n' "$*" >&3
}

# The end of a failed run: the reason on standard error and in the log, with the log's last line
# "status: failed after N s", and the survey's status (mts_status) failed. WORK goes with the exit
# (the trap).
mts_die() {
    printf 'mtsurvey: %s: %s\n' "$mts_name" "$*" >&2
    printf 'mtsurvey: %s\n' "$*" >&3
    mts_end failed
    exit 1
}

# The end of a run: the log's last line "status: STATUS after N s" and the survey's status
# DIR/mtsurvey.status, for programs (mtsurvey campaign): one "KEY VALUE" line each of
#   status              running (written at the start), complete or failed
#   step                the step that was running when the run ended (or "none" before the
#                       first, "end" after the last)
#   wall_s              the seconds since the start
#   windows_accepted    the windows accepted, "-" before the windows step
#   windows_candidates  the candidate windows, "-" before the windows step
# replaced in one step (a new file renamed over the old one). Usage: mts_status STATUS.
mts_status() {
    {
        printf 'status %s\n' "$1"
        printf 'step %s\n' "${mts_step:-none}"
        printf 'wall_s %s\n' "$(($(date +%s) - mts_t0))"
        printf 'windows_accepted %s\n' "${mts_accepted:--}"
        printf 'windows_candidates %s\n' "${mts_ncand:--}"
    } > "$mts_dir/.mtsurvey.status.new" &&
        mv -f "$mts_dir/.mtsurvey.status.new" "$mts_dir/mtsurvey.status" ||
        printf 'mtsurvey: cannot write %s/mtsurvey.status\n' "$mts_dir" >&3
}

mts_end() {
    printf 'status: %s after %s s\n' "$1" "$(($(date +%s) - mts_t0))" >&3
    mts_status "$1"
}

# The time since the start of the run, in the log after each step.
mts_step_done() {
    printf '== %s done after %s s\n' "$1" "$(($(date +%s) - mts_t0))" >&3
}

# A tool's standard error, kept in the log; its last line (or the last LINES lines) joins the
# message when it fails: mts_tool_fail WHAT [LINES]. The tools end on one line that says why,
# after their notes for people (mseed2rec's summary); gnuplot says it in three.
mts_tool_err() {
    if [ -s "$mts_work/err" ]; then
        sed 's/^/  /' "$mts_work/err" >&3
    fi
}

mts_tool_fail() {
    mts_what=$1
    mts_last=$(tail -n "${2:-1}" "$mts_work/err" 2>/dev/null)
    if [ -n "$mts_last" ]; then
        mts_die "$mts_what:
$mts_last"
    fi
    mts_die "$mts_what"
}

# Runs a tool with its standard error in WORK/err (and then in the log); WHAT names it when it
# fails. Usage: mts_run_tool WHAT COMMAND...
mts_run_tool() {
    mts_what=$1
    shift
    "$@" 2> "$mts_work/err" || { mts_tool_err; mts_tool_fail "$mts_what"; }
    mts_tool_err
}

# The path of a file that survey.conf names: relative to the survey folder, or absolute.
mts_in_dir() {
    case $1 in
        /*) printf '%s\n' "$1" ;;
        *) printf '%s\n' "$mts_dir/$1" ;;
    esac
}

# The option of hvratio or phasevel for one of their settings (hv_KEY, pv_KEY) and its value:
# --KEY, or --no-smoothing for a bandwidth of none (an option without a value).
mts_option() {
    case ${1#??_} in
        bandwidth) if [ "$2" = none ]; then echo --no-smoothing; else echo --bandwidth; fi ;;
        *) echo "--${1#??_}" ;;
    esac
}
mts_hv_keys='hv_fmin hv_fmax hv_nfreq hv_bandwidth hv_taper hv_horizontal'
mts_pv_keys='pv_fmin pv_fmax pv_nfreq pv_bandwidth pv_taper'

# A value of survey.conf that a tool checks (TOOL --check OPTIONS...), its reason added to the
# settings' errors when the tool refuses it. Usage: mts_tool_check KEY COMMAND...
mts_tool_check() {
    mts_key=$1
    shift
    "$@" > /dev/null 2> "$mts_work/check" && return 0
    eval "mts_at=\$cf_line_$mts_key"
    printf '%s/survey.conf:%s: %s: %s\n' "$mts_name" "$mts_at" "$mts_key" \
        "$(cat "$mts_work/check")" >> "$mts_work/conf_err"
    return 1
}

# The settings that a tool owns (PREFIX hv_ or pv_, the tool, its KEYS), each by itself, then
# PREFIXfmin and PREFIXfmax together (fmin below fmax) when each of them passed.
# Usage: mts_check_options PREFIX TOOL KEYS
mts_check_options() {
    mts_lo=''
    mts_hi=''
    for mts_k in $3; do
        eval "mts_v=\$cf_$mts_k; mts_ok=\$cf_ok_$mts_k"
        if [ -z "$mts_v" ] || [ "$mts_ok" != 1 ]; then continue; fi
        mts_o=$(mts_option "$mts_k" "$mts_v")
        if [ "$mts_o" = --no-smoothing ]; then
            mts_tool_check "$mts_k" "$2" --check "$mts_o"
        elif mts_tool_check "$mts_k" "$2" --check "$mts_o" "$mts_v"; then
            [ "$mts_k" != "${1}fmin" ] || mts_lo=$mts_v
            [ "$mts_k" != "${1}fmax" ] || mts_hi=$mts_v
        fi
    done
    if [ -n "$mts_lo" ] && [ -n "$mts_hi" ]; then
        mts_tool_check "${1}fmax" "$2" --check --fmin "$mts_lo" --fmax "$mts_hi"
    fi
}

# The options of hvratio or phasevel from their settings (KEYS: mts_hv_keys or mts_pv_keys), in
# "$@" of the caller: call as
#   eval "set -- $(mts_tool_args "$mts_hv_keys")"
# which sets the caller's positional parameters to the options; the values are quoted by the
# setting's name (cf_KEY), never pasted into the text.
mts_tool_args() {
    for mts_k in $1; do
        eval "mts_v=\$cf_$mts_k"
        [ -n "$mts_v" ] || continue
        mts_o=$(mts_option "$mts_k" "$mts_v")
        if [ "$mts_o" = --no-smoothing ]; then
            printf ' %s' "$mts_o"
        else
            # shellcheck disable=SC2016  # the variable's name, expanded by the caller's eval
            printf ' %s "$cf_%s"' "$mts_o" "$mts_k"
        fi
    done
}

# The array as phasevel reads it (WORK/array.txt, and results/array.txt when phasevel runs): the
# radius, the station at the centre when there is exactly one (arrayplan's centred array), each
# station on the circle with its azimuth, in the order of survey.conf. The records files are
# named as the run writes them, relative to the run's folder (WORK), where phasevel runs and
# where it looks for them when they are not beside the array file.
mts_array_file() {
    {
        echo "# the array of the survey, from survey.conf"
        printf 'radius %s\n' "$cf_radius"
        [ "$cf_ncenter" -ne 1 ] || printf 'center records/%s.txt\n' "$cf_center"
        set -f
        # shellcheck disable=SC2086  # the azimuths, one word each
        set -- $cf_azimuths
        for mts_s in $cf_circle; do
            printf 'circle records/%s.txt %s\n' "$mts_s" "$1"
            shift
        done
        set +f
    } > array.txt || mts_die "cannot write $mts_work/array.txt"
}
