# shellcheck shell=sh disable=SC2154,SC2034  # variables shared by the steps: set in one, read in others
# steps/settings.sh: the first step: survey.conf read and checked against the table of its keys
# (mtsurvey-conf), the files it names, and the values that a tool owns checked by the tool itself
# (hvratio --check, mseed2rec --check, phasevel --check on the array file made from the
# settings, WORK/array.txt). A wrong or missing setting stops the run before any tool runs, with
# a message naming the line and the key.
# Hands on: cf_KEY (each key's value, defaults filled in), cf_line_KEY, cf_ok_KEY; mts_nst (the
# number of stations).

# The settings. mtsurvey-conf checks them against the table of keys and writes one line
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

mts_step_settings() {
    mts_settings
    # The station names (NET.STA.LOC, checked against their pattern) split into words on purpose.
    set -f
    # shellcheck disable=SC2086
    set -- $cf_stations
    set +f
    mts_nst=$#
    mts_say "survey $mts_name: $mts_nst stations ($cf_ncenter at the centre, $cf_ncircle on the circle of $cf_radius m)"
}
