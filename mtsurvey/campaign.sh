# shellcheck shell=sh disable=SC2154  # the variables of mtsurvey.sh (mts_share, mts_libexec, ...)
# campaign.sh: `mtsurvey campaign`, read in by mtsurvey (it defines functions only; mtsurvey.sh
# sets mts_self, the absolute path of mtsurvey, before calling mts_campaign).
#
# Each survey is run by `mtsurvey run DIR` on whatever machine the engine picks, so every
# machine must see the survey folders at the same absolute paths and have mtsurvey at the same
# path as this one (a shared installation, or the same one on each):
#   parallel  GNU parallel runs the surveys, N at a time (-j), on this machine or on the machines
#             of --sshloginfile; its job log goes to LOGDIR/joblog;
#   slurm     one Slurm job array, one task per survey (sbatch --array --wait), each task of
#             --cpus-per-task CPUs, at most N running at once with -j; each task's output goes to
#             LOGDIR/slurm-JOB_TASK.log, so LOGDIR must be shared too.
# What each survey's run did is read back from its status (DIR/mtsurvey.status, which `mtsurvey
# run` writes: "KEY VALUE" lines, status running, complete or failed, the wall time, the
# windows), the same for both engines. Each survey's old status and log are removed before the
# engine starts, so that a survey the engine never ran (or that was ended while running) shows as
# "not run" rather than with an earlier run's status.

mts_campaign_usage_fail() {
    mts_fail_usage "campaign: $*"
}

# A value of a survey's status file: mts_survey_value DIR KEY (empty when there is none).
mts_survey_value() {
    [ -f "$1/mtsurvey.status" ] || return 0
    awk -v k="$2" '$1 == k { print $2; exit }' "$1/mtsurvey.status"
}

# The state of a survey folder: complete, failed or not run.
mts_survey_status() {
    case $(mts_survey_value "$1" status) in
        complete) echo "complete" ;;
        failed) echo "failed" ;;
        *) echo "not-run" ;;
    esac
}

mts_survey_complete() {
    [ -f "$1/results/summary.txt" ] && [ "$(mts_survey_status "$1")" = complete ]
}

mts_campaign() {
    mts_engine=parallel
    mts_jobs=
    mts_sshlogin=
    mts_resume=0
    mts_cpus=1
    mts_logdir=mtsurvey-campaign
    while [ $# -gt 0 ]; do
        case $1 in
            --engine)
                [ $# -ge 2 ] || mts_campaign_usage_fail "--engine needs parallel or slurm"
                mts_engine=$2
                shift 2
                ;;
            -j | --jobs)
                [ $# -ge 2 ] || mts_campaign_usage_fail "$1 needs a number"
                mts_jobs=$2
                shift 2
                ;;
            --sshloginfile)
                [ $# -ge 2 ] || mts_campaign_usage_fail "--sshloginfile needs a file"
                mts_sshlogin=$2
                shift 2
                ;;
            --cpus-per-task)
                [ $# -ge 2 ] || mts_campaign_usage_fail "--cpus-per-task needs a number"
                mts_cpus=$2
                shift 2
                ;;
            --log-dir)
                [ $# -ge 2 ] || mts_campaign_usage_fail "--log-dir needs a folder"
                mts_logdir=$2
                shift 2
                ;;
            --resume)
                mts_resume=1
                shift
                ;;
            --)
                shift
                break
                ;;
            -*)
                mts_campaign_usage_fail "unknown option '$1'"
                ;;
            *)
                break
                ;;
        esac
    done
    case $mts_engine in
        parallel | slurm) ;;
        *) mts_campaign_usage_fail "--engine is parallel or slurm, not '$mts_engine'" ;;
    esac
    case $mts_jobs in
        "") ;;
        *[!0-9]* | 0*) mts_campaign_usage_fail "-j takes a whole number of 1 or more, not '$mts_jobs'" ;;
    esac
    case $mts_cpus in
        "" | *[!0-9]* | 0*) mts_campaign_usage_fail "--cpus-per-task takes a whole number of 1 or more, not '$mts_cpus'" ;;
    esac
    if [ -n "$mts_sshlogin" ]; then
        [ "$mts_engine" = parallel ] || mts_campaign_usage_fail "--sshloginfile is for the parallel engine"
        [ -r "$mts_sshlogin" ] || mts_campaign_usage_fail "no readable sshloginfile '$mts_sshlogin'"
    fi
    [ $# -gt 0 ] || mts_campaign_usage_fail "no survey folder"

    case $mts_engine in
        parallel)
            command -v parallel > /dev/null 2>&1 ||
                { echo "mtsurvey: campaign: no GNU parallel (Debian: apt-get install parallel)" >&2; exit 2; }
            ;;
        slurm)
            command -v sbatch > /dev/null 2>&1 ||
                { echo "mtsurvey: campaign: no sbatch (Debian: apt-get install slurm-client)" >&2; exit 2; }
            ;;
    esac

    mkdir -p -- "$mts_logdir" || { echo "mtsurvey: campaign: cannot create the log folder '$mts_logdir'" >&2; exit 2; }
    mts_logdir=$(cd -P -- "$mts_logdir" && pwd -P) || exit 2

    # The surveys: absolute paths, one per line (a name holding a line feed cannot be listed),
    # each folder once; the names as given, for the table.
    : > "$mts_logdir/surveys.all" || exit 2
    : > "$mts_logdir/names.all"
    for mts_d in "$@"; do
        case $mts_d in
            *"
"*) mts_campaign_usage_fail "a survey folder name holds a line feed" ;;
        esac
        [ -d "$mts_d" ] || mts_campaign_usage_fail "no survey folder '$mts_d'"
        mts_abs=$(cd -P -- "$mts_d" && pwd -P) || exit 2
        if grep -Fxq -- "$mts_abs" "$mts_logdir/surveys.all"; then
            mts_campaign_usage_fail "'$mts_d' is named twice"
        fi
        printf '%s\n' "$mts_abs" >> "$mts_logdir/surveys.all"
        printf '%s\n' "$mts_d" >> "$mts_logdir/names.all"
    done

    # The surveys to run: all, or with --resume those without complete results.
    : > "$mts_logdir/surveys.run"
    while IFS= read -r mts_abs; do
        if [ "$mts_resume" = 1 ] && mts_survey_complete "$mts_abs"; then
            continue
        fi
        printf '%s\n' "$mts_abs" >> "$mts_logdir/surveys.run"
        rm -f -- "$mts_abs/mtsurvey.log" "$mts_abs/mtsurvey.status"
    done < "$mts_logdir/surveys.all"
    mts_nrun=$(wc -l < "$mts_logdir/surveys.run" | tr -d ' ')
    mts_nall=$(wc -l < "$mts_logdir/surveys.all" | tr -d ' ')

    mts_t0=$(date +%s)
    mts_engine_status=0
    mts_engine_cmd=parallel
    [ "$mts_engine" = parallel ] || mts_engine_cmd=sbatch
    if [ "$mts_nrun" -eq 0 ]; then
        echo "campaign: every survey already has complete results (--resume): nothing to run"
    elif [ "$mts_engine" = parallel ]; then
        echo "campaign: $mts_nrun of $mts_nall surveys on GNU parallel${mts_jobs:+, $mts_jobs at a time}"
        mts_run_parallel
    else
        echo "campaign: $mts_nrun of $mts_nall surveys as one Slurm job array"
        mts_run_slurm
    fi
    if [ "$mts_engine_status" -ne 0 ]; then
        echo "mtsurvey: campaign: $mts_engine_cmd ended with status $mts_engine_status" >&2
    fi
    mts_table
}

mts_run_parallel() {
    set -- --will-cite --halt never --tag --joblog "$mts_logdir/joblog"
    [ -z "$mts_jobs" ] || set -- "$@" --jobs "$mts_jobs"
    [ -z "$mts_sshlogin" ] || set -- "$@" --sshloginfile "$mts_sshlogin"
    # -q: the command's words go to the shell that runs it quoted, as given; each survey folder
    # comes as one argument from the list (::::), one per line.
    parallel "$@" -q "$mts_self" run :::: "$mts_logdir/surveys.run"
    mts_engine_status=$?
}

mts_run_slurm() {
    mts_task=$mts_logdir/task.sh
    cat > "$mts_task" <<'EOF'
#!/bin/sh
# One task of an mtsurvey campaign's Slurm job array: `mtsurvey run` on the survey of line
# SLURM_ARRAY_TASK_ID + 1 of the list. Arguments: the path of mtsurvey, the list of surveys.
dir=$(sed -n "$((SLURM_ARRAY_TASK_ID + 1))p" "$2")
[ -n "$dir" ] || { echo "mtsurvey task: no survey on line $((SLURM_ARRAY_TASK_ID + 1)) of $2" >&2; exit 2; }
exec "$1" run "$dir"
EOF
    chmod +x "$mts_task" || exit 2
    mts_array=0-$((mts_nrun - 1))${mts_jobs:+%$mts_jobs}
    # sbatch waits for the whole array (--wait); its job id comes first (--parsable), so that an
    # interrupted campaign cancels its array.
    sbatch --parsable --wait --array="$mts_array" --cpus-per-task="$mts_cpus" --job-name=mtsurvey \
        --output="$mts_logdir/slurm-%A_%a.log" --chdir="$mts_logdir" \
        "$mts_task" "$mts_self" "$mts_logdir/surveys.run" > "$mts_logdir/sbatch.out" &
    mts_sbatch=$!
    trap 'mts_cancel_slurm; exit 130' INT
    trap 'mts_cancel_slurm; exit 143' TERM HUP
    wait "$mts_sbatch"
    mts_engine_status=$?
    trap - INT TERM HUP
    mts_jobid=$(sed -n '1{s/[^0-9].*//;p;}' "$mts_logdir/sbatch.out")
    [ -z "$mts_jobid" ] || echo "Slurm job $mts_jobid ended; task output in $mts_logdir/slurm-${mts_jobid}_*.log"
}

mts_cancel_slurm() {
    mts_jobid=$(sed -n '1{s/[^0-9].*//;p;}' "$mts_logdir/sbatch.out" 2>/dev/null)
    if [ -n "$mts_jobid" ]; then
        echo "mtsurvey: campaign interrupted: cancelling Slurm job $mts_jobid" >&2
        scancel "$mts_jobid"
    fi
}

# The table of every survey of the campaign, on standard output and in LOGDIR/table.txt; the
# table of their H/V peaks, LOGDIR/campaign.csv (mts_peaks_table); the failed and unrun surveys
# named on standard error; exit status 1 when there is any.
mts_table() {
    mts_bad=0
    : > "$mts_logdir/rows"
    : > "$mts_logdir/peaks.list"
    exec 4< "$mts_logdir/names.all"
    while IFS= read -r mts_abs; do
        IFS= read -r mts_name <&4
        mts_st=$(mts_survey_status "$mts_abs")
        if ! grep -Fxq -- "$mts_abs" "$mts_logdir/surveys.run"; then
            mts_st=kept
        fi
        mts_win=-
        mts_wall=$(mts_survey_value "$mts_abs" wall_s)
        case $mts_st in
            complete | failed | kept) ;;
            *) mts_wall= ;;
        esac
        [ -n "$mts_wall" ] || mts_wall=-
        if [ "$mts_st" = complete ] || [ "$mts_st" = kept ]; then
            mts_win=$(mts_survey_value "$mts_abs" windows_accepted)/$(mts_survey_value "$mts_abs" windows_candidates)
            case $mts_win in
                [0-9]*/[0-9]*) ;;
                *) mts_win=- ;;
            esac
        fi
        case $mts_st in
            complete | kept) ;;
            *)
                mts_bad=$((mts_bad + 1))
                echo "mtsurvey: campaign: survey $mts_name $mts_st (log $mts_name/mtsurvey.log)" >&2
                ;;
        esac
        printf '%s\t%s\t%s\t%s\t%s\n' "$mts_name" "$mts_st" "$mts_win" "$mts_wall" \
            "$mts_name/mtsurvey.log" >> "$mts_logdir/rows"
        # Three lines per survey for the peaks' table: its status, its name, its table of peaks.
        printf '%s\n%s\n%s\n' "$mts_st" "$mts_name" "$mts_abs/results/hv_peaks.csv" \
            >> "$mts_logdir/peaks.list"
    done < "$mts_logdir/surveys.all"
    exec 4<&-
    awk -F '\t' '
        { for (i = 1; i <= NF; i++) { cell[NR, i] = $i; if (length($i) > w[i]) w[i] = length($i) } }
        END {
            split("survey status windows wall_s log", h, " ")
            for (i = 1; i <= 5; i++) if (length(h[i]) > w[i]) w[i] = length(h[i])
            fmt = "%-" w[1] "s  %-" w[2] "s  %" w[3] "s  %" w[4] "s  %s\n"
            printf fmt, h[1], h[2], h[3], h[4], h[5]
            for (r = 1; r <= NR; r++) printf fmt, cell[r, 1], cell[r, 2], cell[r, 3], cell[r, 4], cell[r, 5]
        }' "$mts_logdir/rows" > "$mts_logdir/table.txt"
    mts_peaks_table
    echo
    cat "$mts_logdir/table.txt"
    echo "campaign: $(($(date +%s) - mts_t0)) s; job log and table in $mts_logdir; H/V peaks in $mts_logdir/campaign.csv"
    if [ "$mts_bad" -gt 0 ]; then
        echo "mtsurvey: campaign: $mts_bad of $mts_nall surveys without complete results" >&2
        exit 1
    fi
    exit 0
}

# LOGDIR/campaign.csv: the H/V peaks of every survey in one table. The header is the surveys'
# (results/hv_peaks.csv: station, f0, sigma_f, A0, sigma_A_f0, windows, each criterion, ...)
# after two columns of the campaign's own, survey (its folder as given to the campaign) and
# status (complete or kept, or failed or not-run); then each survey's rows in the order of the
# surveys. A complete or kept survey gives the rows of its table; one without a table (no H/V
# analysis, or no window accepted), a failed and an unrun one give one row of its name and
# status, the other cells empty (a failed survey's previous results are not its results now).
# A table whose header differs from the first one's is left out, with a message. A survey's
# name is quoted as RFC 4180 says when it holds a comma, a quote, a carriage return or a blank at
# either end (a line feed cannot be in it), and
# one that begins with =, +, - or @ gets a ' in front, so that a spreadsheet does not take it
# for a formula. The file is replaced only when complete.
mts_peaks_table() {
    awk -v out="$mts_logdir/campaign.csv.new" '
        function cell(v) {
            if (v ~ /^[=+@-]/) v = "\047" v
            if (v ~ /[",\r]/ || v ~ /^[ \t]/ || v ~ /[ \t]$/) { gsub(/"/, "\"\"", v); v = "\"" v "\"" }
            return v
        }
        { k = (NR - 1) % 3 }
        k == 0 { st = $0; next }
        k == 1 { name = $0; next }
        {
            n++
            lead[n] = cell(name) "," st
            rows[n] = 0
            if (st != "complete" && st != "kept") next
            first = 1
            while ((getline line < $0) > 0) {
                sub(/\r$/, "", line)
                if (first) {
                    first = 0
                    if (head == "") head = line
                    else if (line != head) {
                        printf "mtsurvey: campaign: %s: its hv_peaks.csv has other columns than the first survey'"'"'s; left out of campaign.csv\n", name > "/dev/stderr"
                        break
                    }
                    continue
                }
                row[n, ++rows[n]] = line
            }
            close($0)
        }
        END {
            ncol = head == "" ? 0 : split(head, h, ",")
            pad = ""
            for (i = 1; i <= ncol; i++) pad = pad ","
            printf "survey,status%s%s\n", head == "" ? "" : ",", head > out
            for (i = 1; i <= n; i++) {
                if (rows[i] == 0) print lead[i] pad > out
                for (j = 1; j <= rows[i]; j++) print lead[i] "," row[i, j] > out
            }
            if (close(out) != 0) exit 1
        }' "$mts_logdir/peaks.list" &&
        mv -f "$mts_logdir/campaign.csv.new" "$mts_logdir/campaign.csv" ||
        echo "mtsurvey: campaign: cannot write $mts_logdir/campaign.csv" >&2
}
