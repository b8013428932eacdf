# shellcheck shell=sh disable=SC2154  # the variables of mtsurvey.sh (mts_share, mts_libexec, ...)
# run.sh: `mtsurvey run DIR`, read in by mtsurvey (it defines functions only; mtsurvey.sh sets
# mts_libexec, mts_share and mts_tool before calling mts_run).
#
# The steps, each a function below, run in the survey's temporary folder DIR/.mtsurvey-run.XXXXXX
# (WORK):
#   mts_settings    survey.conf read and checked against the table of its keys (mtsurvey-conf),
#                   the files it names, and the values that a tool owns checked by the tool
#                   itself (hvratio --check, mseed2rec --check, phasevel --check on the array
#                   file made from the settings, WORK/array.txt): a wrong or missing setting
#                   stops the run before any tool runs, with a message naming the line and the key;
#   mts_arrayplan   arrayplan checks the array's control record, made from the settings; its
#                   fragment is read as a shell reads it, and a setup it turns away stops the run
#                   with the fragment's own words;
#   mts_pv_plan     the phase-velocity methods that arrayplan's plan names and that phasevel can
#                   run on the array;
#   mts_records     mseed2rec writes each station's records (WORK/records/NET.STA.LOC.txt) and
#                   the description of them (WORK/survey.txt: origin, segments, gaps);
#   mts_windows     the candidate windows inside the segments (mtsurvey-windows), gausspick's
#                   screening of them, and the verdict of each (results/windows.txt);
#   mts_hv          hvratio's H/V curves of each station on the accepted windows, their mean
#                   (meancurve) and their peak with its statistics and criteria (hvpeak), each
#                   station's row of hvpeak's table gathered in results/hv_peaks.csv;
#   mts_phasevel    phasevel's phase velocities, noise-to-signal ratio and spectra of the array
#                   (results/phasevel/);
#   mts_lambdalim   the longest usable wavelength of CCA, when arrayplan plans an array analysis,
#                   from survey.conf's noise-to-signal file, else from phasevel's estimate;
#   mts_dispersion  the dispersion curves' usable ranges, their table (results/dispersion.txt)
#                   and the summary's lines on them (mtsurvey-dispersion);
#   mts_pictures    gnuplot's pictures (the records drawn from their envelope, mtsurvey-envelope);
#   mts_summary     results/summary.txt;
#   mts_place       mtsurvey-exchange puts WORK/results in the place of DIR/results in one step;
#                   the previous results are kept as DIR/.mtsurvey-previous, which the next run
#                   removes in the background while it works, and WORK is removed.
# Any failure stops the run: WORK is removed, DIR/results is left as it was.
#
# Nothing that a tool owns is computed here: windows and verdicts come from mtsurvey-windows
# (windowlist's arithmetic), the records' span and segments from mseed2rec's description, the
# plan from arrayplan's fragment as a shell runs it, lambdalim's answer from its data lines, the
# methods that an array allows from phasevel --check. (arrayplan's fragment sets no variable
# per analysis, only its flags: the phase-velocity methods of its plan are derived from the
# flags and the array as its plan derives them, in mts_pv_plan.)
#
# The tools read file names from their control streams as text that ends at a blank, so they
# run inside WORK with short relative names; the survey folder's own path (which may hold any
# character) is only ever passed as a quoted argument.
#
# Every text result is the same whatever machine, folder, time or engine: the names inside them
# are relative, and nothing of the host, the clock or the number of CPUs is written into them.
# The log (DIR/mtsurvey.log) holds times, paths and every tool's standard error.

# Messages: to standard output and the log.
mts_say() {
    printf '%s\n' "$*"
    printf '%s\n' "$*" >&3
}

# The end of a failed run: the reason on standard error and in the log, with the log's last line
# "status: failed after N s". WORK goes with the exit (the trap).
mts_die() {
    printf 'mtsurvey: %s: %s\n' "$mts_name" "$*" >&2
    printf 'mtsurvey: %s\n' "$*" >&3
    printf 'status: failed after %s s\n' "$(($(date +%s) - mts_t0))" >&3
    exit 1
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

# Step 1: the settings. mtsurvey-conf checks them against the table of keys and writes one line
# "KEY LINE OK VALUE" per key, defaults filled in: each value goes into the shell variable cf_KEY
# as text (the eval assigns a variable named after one of the table's keys or derived values,
# checked here to hold letters and underscores only, and never expands the value), the line
# that gave it into cf_line_KEY, and whether mtsurvey-conf found it right into cf_ok_KEY (a
# tool checks only the values that passed their pattern).
mts_settings() {
    if [ ! -f "$mts_dir/survey.conf" ]; then
        mts_die "no survey.conf in $mts_dir (mtsurvey example DIR writes one to start from)"
    fi
    "$mts_conf" --shown "$mts_name/survey.conf" "$mts_dir/survey.conf" \
        > "$mts_work/conf" 2> "$mts_work/conf_err"
    mts_status=$?
    [ "$mts_status" -le 1 ] || { cat "$mts_work/conf_err" >&2; mts_die "survey.conf cannot be read"; }
    echo "settings (survey.conf, defaults filled in):" >&3
    while IFS= read -r mts_line; do
        mts_k=${mts_line%% *}
        mts_rest=${mts_line#* }
        mts_n=${mts_rest%% *}
        mts_rest=${mts_rest#* }
        mts_ok=${mts_rest%% *}
        mts_v=${mts_rest#* }
        case $mts_k in
            "" | *[!a-z_]*) mts_die "mtsurvey-conf wrote no setting: $mts_line" ;;
        esac
        case $mts_n$mts_ok in
            "" | *[!0-9]*) mts_die "mtsurvey-conf wrote no setting: $mts_line" ;;
        esac
        eval "cf_$mts_k=\$mts_v; cf_line_$mts_k=\$mts_n; cf_ok_$mts_k=\$mts_ok"
        printf '  %s = %s\n' "$mts_k" "$mts_v" >&3
    done < "$mts_work/conf"

    # The values that hvratio and phasevel own; and the array that phasevel will read, made from
    # the settings: the azimuths (their range, none twice) with the radius. phasevel takes arrays
    # of three circle stations or more; with fewer it never runs, and the azimuths are not used.
    mts_check_options hv_ "$mts_hvratio" "$mts_hv_keys"
    mts_check_options pv_ "$mts_phasevel" "$mts_pv_keys"
    if [ "$cf_ok_circle" = 1 ] && [ "$cf_ok_radius" = 1 ] && [ "$cf_ok_azimuths" = 1 ]; then
        mts_array_file
        [ "$cf_ncircle" -lt 3 ] || mts_tool_check azimuths "$mts_phasevel" --check -a array.txt
    fi
    # The values that mseed2rec owns: the stations of each list, the channels, the times (each by
    # itself, then start and end together, start before end).
    for mts_k in center circle; do
        eval "mts_v=\$cf_$mts_k; mts_ok=\$cf_ok_$mts_k"
        if [ -z "$mts_v" ] || [ "$mts_ok" != 1 ]; then continue; fi
        mts_tool_check "$mts_k" "$mts_mseed2rec" --check --survey "$(echo "$mts_v" | tr ' ' ',')"
    done
    [ -z "$cf_channels" ] || [ "$cf_ok_channels" != 1 ] ||
        mts_tool_check channels "$mts_mseed2rec" --check --channels "$cf_channels"
    mts_times_ok=1
    for mts_k in start end; do
        eval "mts_v=\$cf_$mts_k; mts_ok=\$cf_ok_$mts_k"
        [ -n "$mts_v" ] || continue
        if [ "$mts_ok" != 1 ] || ! mts_tool_check "$mts_k" "$mts_mseed2rec" --check "--$mts_k" "$mts_v"; then
            mts_times_ok=0
        fi
    done
    if [ -n "$cf_start" ] && [ -n "$cf_end" ] && [ "$mts_times_ok" = 1 ]; then
        mts_tool_check end "$mts_mseed2rec" --check --start "$cf_start" --end "$cf_end"
    fi

    if [ -s "$mts_work/conf_err" ]; then
        cat "$mts_work/conf_err" >&2
        sed 's/^/  /' "$mts_work/conf_err" >&3
        mts_die "survey.conf has wrong or missing settings (see above)"
    fi

    # Files the settings name must be there.
    if [ -n "$cf_nsr" ] && [ ! -f "$(mts_in_dir "$cf_nsr")" ]; then
        mts_die "survey.conf: nsr: no file '$cf_nsr' in the survey folder"
    fi
    if [ -n "$cf_expected_dispersion" ]; then
        [ -f "$(mts_in_dir "$cf_expected_dispersion")" ] ||
            mts_die "survey.conf: expected_dispersion: no file '$cf_expected_dispersion' in the survey folder"
        "$mts_dispersion" check --shown "$cf_expected_dispersion" \
            "$(mts_in_dir "$cf_expected_dispersion")" 2> "$mts_work/check" ||
            mts_die "survey.conf:$cf_line_expected_dispersion: expected_dispersion: $(cat "$mts_work/check")"
    fi
    mts_nfiles=0
    if [ -n "$cf_files" ]; then
        set -f
        for mts_f in $cf_files; do
            [ -f "$(mts_in_dir "$mts_f")" ] || mts_die "survey.conf: files: no file '$mts_f' in the survey folder"
            mts_nfiles=$((mts_nfiles + 1))
        done
        set +f
    else
        for mts_f in "$mts_dir"/*.mseed; do
            [ -f "$mts_f" ] && mts_nfiles=$((mts_nfiles + 1))
        done
        [ "$mts_nfiles" -gt 0 ] || mts_die "no miniSEED file (*.mseed) in the survey folder, and survey.conf names none (files)"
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

# Step 2: arrayplan and its fragment. The control record: carry on, the stations at the centre
# and on the circle, the components, the radius in km, the skip flag. The fragment runs in a
# shell of its own, which prints its messages to WORK/plan and then the two flags it set; a
# setup it turns away leaves that shell with status 1 and its error text.
mts_arrayplan() {
    printf '1 %s %s %s %s %s\n' "$cf_ncenter" "$cf_ncircle" "$cf_components" "$cf_radius_km" \
        "$cf_skip" > results/arrayplan.in
    "$mts_arrayplan" < results/arrayplan.in > results/fragment.sh 2> "$mts_work/err" ||
        { mts_tool_err; mts_tool_fail "arrayplan failed on the control record $(cat results/arrayplan.in)"; }
    mts_tool_err
    # shellcheck disable=SC2016  # the fragment's variables, expanded by the shell that reads it
    if ! sh -c '. "$1" > "$2" 2>&1 && printf "%s\n" "${idhv-}" "${idarray-}"' sh \
        ./results/fragment.sh "$mts_work/plan" > "$mts_work/flags"; then
        sed 's/^/  /' "$mts_work/plan" >&3
        mts_die "arrayplan turned the array away (control record $(cat results/arrayplan.in)):
$(cat "$mts_work/plan")"
    fi
    cat "$mts_work/plan" >&3
    { read -r mts_idhv; read -r mts_idarray; } < "$mts_work/flags"
    case $mts_idhv$mts_idarray in
        [01][01]) ;;
        *) mts_die "arrayplan's fragment sets no idhv or idarray of 0 or 1 (idhv '$mts_idhv', idarray '$mts_idarray')" ;;
    esac
}

# Step 2b: the phase-velocity methods. arrayplan's fragment sets the flags but no variable per
# analysis, so the methods of its plan among phasevel's (spac, cca, nccca, h0, h1) are derived
# from its idarray and the array as its plan derives them (arrayplan/plan.cpp, the rows of its
# analysis table): SPAC with one station at the centre and one or more on the circle, CCA with
# three or more on the circle, ncCCA, H0 (two or more) and H1 with the centre as well; none from
# horizontal records alone (components 2), none of SPAC, H0 and H1 with skip 1. phasevel then
# says which of them it can run on the array (phasevel --check --methods M -a array.txt):
# one it refuses is left out, with its reason in the log. Sets mts_pv_methods (comma-separated,
# empty for none) and mts_pv_why (why there are none).
mts_pv_plan() {
    mts_pv_methods=
    mts_pv_why=
    if [ "$mts_idarray" -ne 1 ]; then
        mts_pv_why="arrayplan plans no array analysis"
        return 0
    fi
    mts_planned=
    if [ "$cf_components" != 2 ]; then
        mts_c=$cf_ncircle
        if [ "$cf_ncenter" -eq 1 ]; then
            [ "$mts_c" -lt 1 ] || [ "$cf_skip" != 0 ] || mts_planned="$mts_planned spac"
            [ "$mts_c" -lt 3 ] || mts_planned="$mts_planned cca nccca"
            [ "$mts_c" -lt 2 ] || [ "$cf_skip" != 0 ] || mts_planned="$mts_planned h0"
            [ "$mts_c" -lt 3 ] || [ "$cf_skip" != 0 ] || mts_planned="$mts_planned h1"
        else
            [ "$mts_c" -lt 3 ] || mts_planned="$mts_planned cca"
        fi
    fi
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

# Step 3: the records. mseed2rec plans the survey (the segments of data common to every channel
# of every station, on one grid of instants from the origin; each gap, differing overlap and
# sample off the grid reported) and writes each station's records: the segments one after the
# other in records/NET.STA.LOC.txt. Its description (survey.txt) is what the later steps know of
# the records; its summary for people goes to the log.
mts_records() {
    mkdir records || mts_die "cannot create $mts_work/records"
    # The miniSEED files, as arguments.
    set --
    if [ -n "$cf_files" ]; then
        set -f
        for mts_f in $cf_files; do set -- "$@" "$(mts_in_dir "$mts_f")"; done
        set +f
    else
        for mts_f in "$mts_dir"/*.mseed; do [ -f "$mts_f" ] && set -- "$@" "$mts_f"; done
    fi
    mts_nfile=$#
    mts_run_tool "mseed2rec could not make the records of the survey" \
        "$mts_mseed2rec" --survey "$(echo "$cf_stations" | tr ' ' ',')" \
        ${cf_channels:+--channels "$cf_channels"} ${cf_start:+--start "$cf_start"} \
        ${cf_end:+--end "$cf_end"} -d records "$@" > survey.txt
    mts_nseg=0
    mts_nwritten=0
    mts_nholes=0
    while read -r mts_item mts_a mts_b mts_c _ _ mts_line; do
        case $mts_item in
            origin) mts_origin=$mts_a mts_dt=$mts_c ;;
            gap | overlap | offgrid) mts_nholes=$((mts_nholes + 1)) ;;
            segment)
                mts_nseg=$((mts_nseg + 1))
                [ "$mts_line" = - ] || mts_nwritten=$((mts_nwritten + mts_c))
                ;;
        esac
        : "$mts_b"
    done < survey.txt
    [ -n "${mts_origin-}" ] || mts_die "mseed2rec's description of the records holds no origin"
    mts_say "records: $mts_nwritten instants of $mts_dt s from $mts_origin in $mts_nseg segment(s), $mts_nholes gap(s) or other hole(s); $mts_nst stations from $mts_nfile miniSEED files"
}

# Step 4: the candidate windows inside the segments, gausspick's screening of them, and the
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

# Step 5: hvratio per station on the accepted windows, each station's mean curve and its peak,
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

# Step 5b: phasevel on the array's vertical records over the accepted windows, with the methods
# of mts_pv_plan.
mts_phasevel() {
    mts_pv_stations=$cf_circle
    [ "$cf_ncenter" -ne 1 ] || mts_pv_stations="$cf_center $cf_circle"
    cp array.txt results/array.txt || mts_die "cannot write results/array.txt"
    set --
    eval "set -- $(mts_tool_args "$mts_pv_keys")"
    mts_run_tool "phasevel failed" "$mts_phasevel" "$@" --methods "$mts_pv_methods" \
        -w results/gausspick.out -a results/array.txt -o results/phasevel
}

# Step 6: lambdalim, on the noise-to-signal ratio of survey.conf's nsr file, else on phasevel's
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

# Step 6b: the dispersion curves for the results: each method's usable range marked, the table of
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
    mts_run_tool "the dispersion curves' limits failed" "$mts_dispersion" limits \
        --ncircle "$cf_ncircle" --methods "$mts_pv_methods" > pvplot/limits.txt
}

# Step 7: pictures (only when gnuplot is there: its absence is said, not a failure). The records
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

# Step 8: the summary, from the description of the records and the result files.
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

# Step 9: the results in place, in one step. WORK/results then holds the previous results (none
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

    # The helpers and the tools.
    for mts_f in mtsurvey-conf mtsurvey-windows mtsurvey-envelope mtsurvey-exchange \
        mtsurvey-dispersion; do
        mts_part "$mts_libexec/$mts_f"
    done
    mts_conf=$mts_libexec/mtsurvey-conf
    mts_windows_helper=$mts_libexec/mtsurvey-windows
    mts_envelope=$mts_libexec/mtsurvey-envelope
    mts_dispersion=$mts_libexec/mtsurvey-dispersion
    if ! { mts_arrayplan=$(mts_tool arrayplan) && mts_mseed2rec=$(mts_tool mseed2rec) &&
        mts_gausspick=$(mts_tool gausspick) && mts_hvratio=$(mts_tool hvratio) &&
        mts_hvpeak=$(mts_tool hvpeak) &&
        mts_meancurve=$(mts_tool meancurve runmean) && mts_lambdalim=$(mts_tool lambdalim) &&
        mts_phasevel=$(mts_tool phasevel); }; then
        echo "status: failed after $(($(date +%s) - mts_t0)) s" >&3
        exit 2
    fi

    mts_work=$(mktemp -d "$mts_dir/.mtsurvey-run.XXXXXX") ||
        { echo "mtsurvey: $mts_name: cannot create a temporary folder in $mts_dir" >&2; exit 1; }
    trap mts_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM HUP
    cd "$mts_work" || mts_die "cannot enter $mts_work"
    mkdir results || mts_die "cannot create $mts_work/results"
    mts_clear_previous

    mts_settings
    # The station names (NET.STA.LOC, checked against their pattern) split into words on purpose.
    set -f
    # shellcheck disable=SC2086
    set -- $cf_stations
    set +f
    mts_nst=$#
    mts_say "survey $mts_name: $mts_nst stations ($cf_ncenter at the centre, $cf_ncircle on the circle of $cf_radius m)"
    mts_arrayplan
    mts_pv_plan
    mts_step_done arrayplan
    mts_records
    mts_step_done "records (mseed2rec)"
    mts_windows
    mts_step_done "windows (gausspick)"
    if [ "$mts_idhv" -eq 1 ] && [ "$mts_accepted" -gt 0 ]; then
        mts_hv
        mts_step_done "H/V curves, their means and peaks (hvratio, meancurve, hvpeak)"
    else
        mts_say "no H/V curves: $([ "$mts_idhv" -eq 1 ] && echo 'no window accepted' || echo 'arrayplan plans no H/V analysis')"
    fi
    mts_pv_summary=
    if [ -n "$mts_pv_methods" ] && [ "$mts_accepted" -gt 0 ]; then
        mts_phasevel
        mts_step_done "phase velocities (phasevel)"
    elif [ -n "$mts_pv_methods" ]; then
        mts_pv_why="no window accepted"
    fi
    if [ -n "$mts_pv_why" ]; then
        mts_say "no phase velocities: $mts_pv_why"
    fi
    mts_lambda_source=
    mts_lambda_why="arrayplan plans no array analysis"
    if [ "$mts_idarray" -eq 1 ] && mts_lambdalim; then
        mts_step_done "lambdalim"
    fi
    if [ -d results/phasevel ]; then
        mts_dispersion
        mts_pv_summary=dispersion_summary.txt
        mts_step_done "dispersion curves"
    fi
    mts_pictures
    mts_step_done "pictures (gnuplot)"
    # The records are read no more: gone at once, before the system writes them to disk.
    rm -rf records
    mts_summary
    mts_place
    printf 'status: complete after %s s\n' "$(($(date +%s) - mts_t0))" >&3
    echo "results in $mts_name/results (summary.txt); log $mts_name/mtsurvey.log"
    exit 0
}
