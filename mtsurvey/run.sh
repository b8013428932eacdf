# shellcheck shell=sh disable=SC2154  # the variables of mtsurvey.sh (mts_share, mts_libexec, ...)
# run.sh: `mtsurvey run DIR`, read in by mtsurvey (it defines functions only; mtsurvey.sh sets
# mts_libexec, mts_share and mts_tool before calling mts_run).
#
# The steps, each in the survey's temporary folder DIR/.mtsurvey-run.XXXXXX (WORK):
#   1. survey.conf read and checked (conf.awk): a wrong or missing setting stops the run before
#      any tool runs, with a message naming the key;
#   2. arrayplan checks the array's control record, made from the settings; its fragment runs
#      with sh, and a setup it turns away stops the run with the fragment's own words;
#   3. mseed2rec writes each station's records (WORK/records/NET.STA.LOC.txt) over the span
#      common to all stations (or the span of start and end);
#   4. the candidate windows are laid over that span (window, overlap), and gausspick screens
#      them; windows.txt lists each with its verdict;
#   5. hvratio writes each station's H/V curves on the accepted windows, and runmean averages
#      them, one pass per window, into the station's mean curve;
#   6. lambdalim gives the longest usable wavelength when survey.conf names a noise-to-signal
#      file and arrayplan plans an array analysis;
#   7. gnuplot draws the pictures, summary.awk writes summary.txt;
#   8. mtsurvey-exchange puts WORK/results in the place of DIR/results in one step, and WORK
#      (then holding the previous results) is removed.
# Any failure stops the run: WORK is removed, DIR/results is left as it was.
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

# A tool's standard error, kept in the log; its last lines join the message when it fails.
mts_tool_err() {
    if [ -s "$mts_work/err" ]; then
        sed 's/^/  /' "$mts_work/err" >&3
    fi
}

mts_tool_fail() {
    mts_what=$1
    mts_last=$(tail -n 4 "$mts_work/err" 2>/dev/null)
    if [ -n "$mts_last" ]; then
        mts_die "$mts_what:
$mts_last"
    fi
    mts_die "$mts_what"
}

# The path of a file that survey.conf names: relative to the survey folder, or absolute.
mts_in_dir() {
    case $1 in
        /*) printf '%s\n' "$1" ;;
        *) printf '%s\n' "$mts_dir/$1" ;;
    esac
}

# Step 1: the settings. conf.awk checks them all and prints key=value lines; each value is read
# into a shell variable as text, never run.
mts_read_conf() {
    if [ ! -f "$mts_dir/survey.conf" ]; then
        mts_die "no survey.conf in $mts_dir (mtsurvey example DIR writes one to start from)"
    fi
    if ! awk -v file="$mts_name/survey.conf" -f "$mts_share/conf.awk" "$mts_dir/survey.conf" \
        > "$mts_work/conf" 2> "$mts_work/err"; then
        cat "$mts_work/err" >&2
        sed 's/^/  /' "$mts_work/err" >&3
        mts_die "survey.conf has wrong or missing settings (see above)"
    fi
    while IFS= read -r mts_line; do
        mts_val=${mts_line#*=}
        case ${mts_line%%=*} in
            center) cf_center=$mts_val ;;
            circle) cf_circle=$mts_val ;;
            radius) cf_radius=$mts_val ;;
            components) cf_components=$mts_val ;;
            skip) cf_skip=$mts_val ;;
            files) cf_files=$mts_val ;;
            channels) cf_channels=$mts_val ;;
            start) cf_start=$mts_val ;;
            end) cf_end=$mts_val ;;
            window) cf_window=$mts_val ;;
            overlap) cf_overlap=$mts_val ;;
            hv_fmin) cf_hv_fmin=$mts_val ;;
            hv_expected_peak) cf_hv_expected_peak=$mts_val ;;
            hv_fmax) cf_hv_fmax=$mts_val ;;
            hv_nfreq) cf_hv_nfreq=$mts_val ;;
            hv_bandwidth) cf_hv_bandwidth=$mts_val ;;
            hv_taper) cf_hv_taper=$mts_val ;;
            hv_horizontal) cf_hv_horizontal=$mts_val ;;
            runmean_log) cf_runmean_log=$mts_val ;;
            runmean_xlimit) cf_runmean_xlimit=$mts_val ;;
            nsr) cf_nsr=$mts_val ;;
            bias) cf_bias=$mts_val ;;
            ncenter) cf_ncenter=$mts_val ;;
            ncircle) cf_ncircle=$mts_val ;;
            radius_km) cf_radius_km=$mts_val ;;
        esac
    done < "$mts_work/conf"
    mts_stations=$(printf '%s %s\n' "$cf_center" "$cf_circle" | awk '{ $1 = $1; print }')

    # Files the settings name must be there.
    if [ -n "$cf_nsr" ] && [ ! -f "$(mts_in_dir "$cf_nsr")" ]; then
        mts_die "survey.conf: nsr: no file '$cf_nsr' in the survey folder"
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

# Step 2: arrayplan and its fragment. The control record: carry on, the stations at the centre
# and on the circle, the components, the radius in km, the skip flag.
mts_arrayplan() {
    printf '1 %s %s %s %s %s\n' "$cf_ncenter" "$cf_ncircle" "$cf_components" "$cf_radius_km" \
        "$cf_skip" > results/arrayplan.in
    "$mts_arrayplan" < results/arrayplan.in > results/fragment.sh 2> "$mts_work/err" ||
        { mts_tool_err; mts_tool_fail "arrayplan failed on the control record $(cat results/arrayplan.in)"; }
    mts_tool_err
    if ! sh results/fragment.sh > "$mts_work/plan" 2>&1; then
        sed 's/^/  /' "$mts_work/plan" >&3
        mts_die "arrayplan turned the array away (control record $(cat results/arrayplan.in)):
$(cat "$mts_work/plan")"
    fi
    cat "$mts_work/plan" >&3
    # The fragment's flags, read as data: lines name=digits before its here-document.
    mts_idhv=$(sed -n 's/^idhv=\([0-9][0-9]*\)$/\1/p' results/fragment.sh | sed -n 1p)
    mts_idarray=$(sed -n 's/^idarray=\([0-9][0-9]*\)$/\1/p' results/fragment.sh | sed -n 1p)
    if [ -z "$mts_idhv" ] || [ -z "$mts_idarray" ]; then
        mts_die "arrayplan's fragment sets no idhv or idarray"
    fi
}

# Step 3: the records of each station, over the span common to all: each station first over its
# own span (or the span of start and end); when the stations' spans differ, every station again
# over the common one (span.awk). Each station's mseed2rec reads only the files that hold that
# station: with several files, each file's listing (mseed2rec --list) says which stations it
# holds, so that every file is read about twice in all instead of once per station.

# mts_extract STATION [SPAN OPTIONS] -- FILES...: one station's records; its span is added to
# WORK/spans. Of FILES, only those that filemap gives to the station are read.
mts_extract() {
    mts_s=$1
    shift
    mts_k=0
    for mts_a in "$@"; do
        mts_k=$((mts_k + 1))
        [ "$mts_a" = -- ] && break
    done
    # The options before --, then the station's files (all of them when there is no map).
    mts_i=0
    mts_n=0
    for mts_a in "$@"; do
        mts_i=$((mts_i + 1))
        [ "$mts_i" -lt "$mts_k" ] && { set -- "$@" "$mts_a"; continue; }
        [ "$mts_i" -eq "$mts_k" ] && continue
        if [ ! -s "$mts_work/filemap" ] || grep -Fxq "$((mts_i - mts_k)) $mts_s" "$mts_work/filemap"; then
            set -- "$@" "$mts_a"
            mts_n=$((mts_n + 1))
        fi
    done
    shift "$mts_i"
    [ "$mts_n" -gt 0 ] || mts_die "no miniSEED file holds station $mts_s (the files hold $(awk '{ print $2 }' "$mts_work/filemap" | LC_ALL=C sort -u | tr '\n' ' '| sed 's/ $//'))"
    "$mts_mseed2rec" -o "records/$mts_s.txt" --station "$mts_s" ${cf_channels:+--channels "$cf_channels"} "$@" \
        2> "$mts_work/err" || { mts_tool_err; mts_tool_fail "mseed2rec failed for station $mts_s"; }
    mts_tool_err
    # "mseed2rec: lines from 2026-03-01T00:00:00.000000Z, interval 0.01 s: 60000 lines"
    mts_span=$(sed -n 's/^mseed2rec: lines from \([^ ,]*\), interval \([^ ]*\) s: \([0-9]*\) lines$/\1 \2 \3/p' "$mts_work/err")
    [ -n "$mts_span" ] || mts_die "mseed2rec did not report the span it wrote for $mts_s"
    printf '%s %s\n' "$mts_s" "$mts_span" >> "$mts_work/spans"
}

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
    # filemap: "INDEX STATION" for each station of each file (files counted from 1).
    : > "$mts_work/filemap"
    if [ "$mts_nfile" -gt 1 ]; then
        mts_i=0
        for mts_f in "$@"; do
            mts_i=$((mts_i + 1))
            "$mts_mseed2rec" --list "$mts_f" > "$mts_work/out" 2> "$mts_work/err" ||
                { mts_tool_err; mts_tool_fail "mseed2rec cannot list $(basename "$mts_f")"; }
            # span  NET.STA.LOC.CHA  ...: the station is the name without its channel.
            awk -v i="$mts_i" '$1 == "span" { sub(/[.][^.]*$/, "", $2); print i, $2 }' \
                "$mts_work/out" | LC_ALL=C sort -u >> "$mts_work/filemap"
        done
    fi
    : > "$mts_work/spans"
    for mts_st in $mts_stations; do
        if [ -n "$cf_start" ] && [ -n "$cf_end" ]; then
            mts_extract "$mts_st" --start "$cf_start" --end "$cf_end" -- "$@"
        elif [ -n "$cf_start" ]; then
            mts_extract "$mts_st" --start "$cf_start" -- "$@"
        elif [ -n "$cf_end" ]; then
            mts_extract "$mts_st" --end "$cf_end" -- "$@"
        else
            mts_extract "$mts_st" -- "$@"
        fi
    done
    mts_common=$(awk -f "$mts_share/span.awk" "$mts_work/spans" 2> "$mts_work/err") ||
        mts_tool_fail "no common span"
    if [ "$mts_common" != same ]; then
        mts_say "the stations' spans differ: each station again from ${mts_common% *} to ${mts_common#* }"
        : > "$mts_work/spans"
        for mts_st in $mts_stations; do
            mts_extract "$mts_st" --start "${mts_common% *}" --end "${mts_common#* }" -- "$@"
        done
        mts_common=$(awk -f "$mts_share/span.awk" "$mts_work/spans" 2> "$mts_work/err") ||
            mts_tool_fail "no common span"
        [ "$mts_common" = same ] ||
            mts_die "the stations' records do not line up on one span (their sample times differ by a part of an interval):
$(cat "$mts_work/spans")"
    fi
    read -r _ mts_t0utc mts_dt mts_nsamp < "$mts_work/spans"
    mts_say "records: $mts_nsamp samples of $mts_dt s from $mts_t0utc, $mts_nst stations from $mts_nfile miniSEED files"
}

# Step 4: candidate windows over the common span, and gausspick.
mts_windows() {
    awk -v window="$cf_window" -v overlap="$cf_overlap" -v dt="$mts_dt" -v n="$mts_nsamp" '
        BEGIN {
            nlen = int(window / dt + 0.5)
            d = nlen * dt - window
            if (d < 0) d = -d
            if (nlen < 2 || d > 1e-6 * window) {
                printf "window: %s s is not a whole number (2 or more) of samples of %s s\n", \
                    window, dt > "/dev/stderr"
                exit 1
            }
            step = nlen - int(nlen * overlap / 100 + 0.5)
            if (step < 1) step = 1
            printf "%.12g\n", nlen * dt > "twin"
            for (s = 0; s + nlen <= n; s += step) printf "%.12g\n", s * dt
        }' > candidates.txt 2> "$mts_work/err" || mts_die "survey.conf: $(cat "$mts_work/err")"
    mts_twin=$(cat twin)
    mts_ncand=$(wc -l < candidates.txt | tr -d ' ')
    [ "$mts_ncand" -gt 0 ] ||
        mts_die "survey.conf: window: $cf_window s is longer than the common span of the records ($mts_nsamp samples of $mts_dt s)"
    {
        echo "$mts_nst"
        echo 3
        for mts_s in $mts_stations; do echo "$mts_s.txt"; done
        echo "$mts_ncand"
        echo "$mts_twin"
        echo "$mts_dt"
        cat candidates.txt
    } > results/gausspick.in
    (cd records && "$mts_gausspick") < results/gausspick.in > results/gausspick.out 2> "$mts_work/err" ||
        { mts_tool_err; mts_tool_fail "gausspick failed"; }
    mts_tool_err
    # windows.txt: number, start in s, 1 accepted or 0 rejected.
    awk -v dt="$mts_dt" '
        NR == FNR { if (FNR == 1) nkeep = $1; if (FNR >= 4) acc[FNR - 3] = $1 + 0; next }
        {
            v = 0
            for (i in acc) if (acc[i] - $1 < dt / 2 && $1 - acc[i] < dt / 2) v = 1
            printf "%d %s %d\n", FNR, $1, v
        }' results/gausspick.out candidates.txt > results/windows.txt
    mts_accepted=$(sed -n 1p results/gausspick.out | tr -d ' ')
    mts_say "windows: $mts_accepted of $mts_ncand accepted"
}

# Step 5: hvratio per station on the accepted windows, and runmean's chain per station.
mts_hv() {
    mkdir results/hv || mts_die "cannot create results/hv"
    set --
    [ -z "$cf_hv_fmin" ] || set -- "$@" --fmin "$cf_hv_fmin"
    [ -z "$cf_hv_fmax" ] || set -- "$@" --fmax "$cf_hv_fmax"
    [ -z "$cf_hv_nfreq" ] || set -- "$@" --nfreq "$cf_hv_nfreq"
    case $cf_hv_bandwidth in
        "") ;;
        none) set -- "$@" --no-smoothing ;;
        *) set -- "$@" --bandwidth "$cf_hv_bandwidth" ;;
    esac
    [ -z "$cf_hv_taper" ] || set -- "$@" --taper "$cf_hv_taper"
    [ -z "$cf_hv_horizontal" ] || set -- "$@" --horizontal "$cf_hv_horizontal"
    for mts_s in $mts_stations; do
        "$mts_hvratio" "$@" -w results/gausspick.out -o "results/hv/$mts_s" "records/$mts_s.txt" \
            2> "$mts_work/err" || { mts_tool_err; mts_tool_fail "hvratio failed for station $mts_s"; }
        mts_tool_err
        mts_runmean_chain "$mts_s"
    done
}

# runmean, one pass per curve of the station in the order of hvratio's list (windows.txt: position,
# start, file), each pass reading the state the one before wrote; the last state is the mean.
mts_runmean_chain() {
    mts_total=$(awk 'NF >= 3' "results/hv/$1/windows.txt" | wc -l | tr -d ' ')
    [ "$mts_total" -gt 0 ] || return 0
    mkdir -p "passes/$1"
    mts_k=0
    mts_prev="passes/$1/pass_0.txt"
    # The curve files are hvratio's own names (hv_0001.txt ...): split into words on purpose.
    # shellcheck disable=SC2013
    for mts_c in $(awk 'NF >= 3 { print $3 }' "results/hv/$1/windows.txt"); do
        mts_k=$((mts_k + 1))
        mts_state="passes/$1/pass_$mts_k.txt"
        printf '%s\n' "$cf_runmean_log" "$mts_k $mts_total" "$cf_runmean_xlimit" "$mts_prev" \
            "results/hv/$1/$mts_c" "$mts_state" | "$mts_runmean" > "$mts_work/out" 2> "$mts_work/err" ||
            { mts_tool_err; mts_tool_fail "runmean failed in pass $mts_k of station $1"; }
        mts_tool_err
        [ "$mts_k" -eq 1 ] || rm -f "$mts_prev"    # a state read is not needed again
        mts_prev=$mts_state
    done
    cp "$mts_prev" "results/hv/$1/mean.txt" || mts_die "cannot copy runmean's result of $1"
}

# Step 6: lambdalim.
mts_lambdalim() {
    {
        echo "$cf_radius $cf_ncircle"
        echo "$cf_bias"
        cat "$(mts_in_dir "$cf_nsr")"
    } > results/lambdalim.in || mts_die "cannot read survey.conf's nsr file '$cf_nsr'"
    "$mts_lambdalim" < results/lambdalim.in > results/lambdalim.out 2> "$mts_work/err" ||
        { mts_tool_err; mts_tool_fail "lambdalim failed"; }
    mts_tool_err
    if grep -q Error results/lambdalim.out; then
        mts_die "lambdalim stopped: $(grep Error results/lambdalim.out)"
    fi
}

# Step 7: pictures (only when gnuplot is there: its absence is said, not a failure).
mts_pictures() {
    if ! command -v gnuplot > /dev/null 2>&1; then
        mts_say "no gnuplot: no pictures (Debian: apt-get install gnuplot-nox)"
        return 0
    fi
    # The records thinned to at most about 20000 points per trace, and each trace's largest
    # absolute value, for the picture of the records (kept out of the results).
    mkdir plot
    mts_every=$((mts_nsamp / 20000 + 1))
    for mts_s in $mts_stations; do
        awk -v every="$mts_every" -v out="plot/$mts_s.txt" -v scale="plot/$mts_s.scale" '
            (NR - 1) % every == 0 { print > out }
            { for (c = 2; c <= 4; c++) { a = $c < 0 ? -$c : $c; if (a > m[c]) m[c] = a } }
            END { printf "%.6g %.6g %.6g\n", m[2] + 0, m[3] + 0, m[4] + 0 > scale }' \
            "records/$mts_s.txt"
    done
    (
        cd results || exit 1
        gnuplot -e "stations='$mts_stations'; twin=$mts_twin; tend=$(awk -v n="$mts_nsamp" -v dt="$mts_dt" 'BEGIN { printf "%.12g", n * dt }')" \
            "$mts_share/plot_records.gp" &&
        if [ -d hv ]; then
            gnuplot -e "stations='$mts_stations'; expected='$cf_hv_expected_peak'" "$mts_share/plot_hv.gp"
        fi &&
        if [ -f lambdalim.out ]; then
            gnuplot -e "radius=$cf_radius; nsensor=$cf_ncircle; alpha=$cf_bias" \
                "$mts_share/plot_lambdamax.gp"
        fi
    ) > "$mts_work/err" 2>&1 || { mts_tool_err; mts_tool_fail "gnuplot failed"; }
    mts_tool_err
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

    mts_part "$mts_share/conf.awk"

    mts_work=$(mktemp -d "$mts_dir/.mtsurvey-run.XXXXXX") ||
        { echo "mtsurvey: $mts_name: cannot create a temporary folder in $mts_dir" >&2; exit 1; }
    trap 'rm -rf "$mts_work"' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM HUP
    cd "$mts_work" || mts_die "cannot enter $mts_work"
    mkdir results || mts_die "cannot create $mts_work/results"

    mts_read_conf
    if ! { mts_arrayplan=$(mts_tool arrayplan) && mts_mseed2rec=$(mts_tool mseed2rec) &&
        mts_gausspick=$(mts_tool gausspick) && mts_hvratio=$(mts_tool hvratio) &&
        mts_runmean=$(mts_tool runmean) && mts_lambdalim=$(mts_tool lambdalim); }; then
        echo "status: failed after $(($(date +%s) - mts_t0)) s" >&3
        exit 2
    fi
    mts_part "$mts_libexec/mtsurvey-exchange"
    # The station names (NET.STA.LOC, checked by conf.awk) split into words on purpose.
    set -f
    # shellcheck disable=SC2086
    set -- $mts_stations
    set +f
    mts_nst=$#
    mts_say "survey $mts_name: $mts_nst stations ($cf_ncenter at the centre, $cf_ncircle on the circle of $cf_radius m)"
    mts_arrayplan
    mts_step_done arrayplan
    mts_records
    mts_step_done "records (mseed2rec)"
    mts_windows
    mts_step_done "windows (gausspick)"
    if [ "$mts_idhv" -eq 1 ] && [ "$mts_accepted" -gt 0 ]; then
        mts_hv
        mts_step_done "H/V curves and their means (hvratio, runmean)"
    else
        mts_say "no H/V curves: $([ "$mts_idhv" -eq 1 ] && echo 'no window accepted' || echo 'arrayplan plans no H/V analysis')"
    fi
    if [ -n "$cf_nsr" ] && [ "$mts_idarray" -eq 1 ]; then
        mts_lambdalim
        mts_step_done "lambdalim"
    fi
    mts_pictures
    mts_step_done "pictures (gnuplot)"
    awk -v stations="$mts_stations" -v ncenter="$cf_ncenter" -v ncircle="$cf_ncircle" \
        -v radius="$cf_radius" -v window="$mts_twin" -v overlap="$cf_overlap" \
        -v nsamp="$mts_nsamp" -v dt="$mts_dt" -v t0="$mts_t0utc" -v nsr="$cf_nsr" -v idarray="$mts_idarray" \
        -v idhv="$mts_idhv" -v expected_peak="$cf_hv_expected_peak" -f "$mts_share/summary.awk" > results/summary.txt 2> "$mts_work/err" ||
        { mts_tool_err; mts_tool_fail "the summary failed"; }
    sed 's/^/  /' results/summary.txt >&3

    # Step 8: the results in place, in one step.
    cd "$mts_dir" || mts_die "cannot enter $mts_dir"
    "$mts_libexec/mtsurvey-exchange" "$mts_work/results" "$mts_dir/results" 2> "$mts_work/err" ||
        { mts_tool_err; mts_tool_fail "the results could not be put in place (the previous ones are as they were)"; }
    rm -rf "$mts_work"
    trap - EXIT
    printf 'status: complete after %s s\n' "$(($(date +%s) - mts_t0))" >&3
    echo "results in $mts_name/results (summary.txt); log $mts_name/mtsurvey.log"
    exit 0
}
