# shellcheck shell=sh disable=SC2154,SC2034  # variables shared by the steps: set in one, read in others
# steps/records.sh: mseed2rec writes each station's records (WORK/records/NET.STA.LOC.txt) and the
# description of them (WORK/survey.txt: origin, segments, gaps).
# Hands on: WORK/records/, WORK/survey.txt.

# The records. mseed2rec plans the survey (the segments of data common to every channel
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

mts_step_records() {
    mts_records
    mts_step_done "records (mseed2rec)"
}
