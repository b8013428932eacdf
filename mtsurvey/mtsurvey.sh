#!/bin/sh
# mtsurvey: one microtremor survey from its miniSEED files to its results in one command, and
# campaigns of many surveys on GNU parallel or a Slurm cluster.
#
#   mtsurvey example DIR    writes the bundled example survey into DIR
#   mtsurvey run DIR        carries the survey in DIR from its miniSEED files to DIR/results
#   mtsurvey campaign [--engine parallel|slurm] [-j N] [--sshloginfile FILE] [--resume]
#                     [--cpus-per-task N] [--log-dir DIR] DIR...
#
# This file only finds its parts and hands over: the sub-commands live in run.sh (with its steps,
# steps/*.sh), campaign.sh and example.sh of the helper folder, which this script reads in (they
# define functions only), and use the helper programs there (mtsurvey-conf, mtsurvey-windows,
# mtsurvey-envelope, mtsurvey-exchange, mtsurvey-dispersion, mtsurvey-plan).
#
# Where it finds its parts (written into this file when it is built or installed):
#   the helper folder   HERE/@MTS_LIBEXEC_REL@   (the sub-commands, the helper programs)
#   the data folder     HERE/@MTS_SHARE_REL@     (summary.awk, gnuplot scripts, generator)
#   the tools           HERE/@MTS_TOOLS_REL@/TOOL (installed) or .../FOLDER/TOOL (a build tree,
#                       FOLDER the tool's source folder: TOOL itself, runmean for meancurve,
#                       mseed2rec for the example's packer mseedpack)
# where HERE is the folder of this script, symbolic links to it followed.
set -u

mts_version='@PROJECT_VERSION@'
mts_tools_nested='@MTS_TOOLS_NESTED@'

# This script's own folder: follow symbolic links (readlink without -f, which every system has).
mts_self=$0
case $mts_self in
    */*) ;;
    *) mts_self=$(command -v -- "$mts_self") || { echo "mtsurvey: cannot find myself" >&2; exit 2; } ;;
esac
while [ -L "$mts_self" ]; do
    mts_link=$(readlink -- "$mts_self") || break
    case $mts_link in
        /*) mts_self=$mts_link ;;
        *) mts_self=$(dirname -- "$mts_self")/$mts_link ;;
    esac
done
mts_here=$(cd -P -- "$(dirname -- "$mts_self")" && pwd -P) || exit 2
mts_self=$mts_here/$(basename -- "$mts_self")
mts_libexec=$mts_here/'@MTS_LIBEXEC_REL@'
mts_share=$mts_here/'@MTS_SHARE_REL@'
mts_tools=$mts_here/'@MTS_TOOLS_REL@'

mts_usage() {
    cat <<'EOF'
Usage: mtsurvey example DIR
       mtsurvey run DIR
       mtsurvey campaign [--engine parallel|slurm] [-j N] [--sshloginfile FILE] [--resume]
                         [--cpus-per-task N] [--log-dir DIR] DIR...

example   writes the bundled example survey (miniSEED files and survey.conf) into DIR.
run       carries the survey in DIR from its miniSEED files to DIR/results: the array check
          (arrayplan), records per station over the segments of data common to every station
          (mseed2rec --survey; a gap splits them), candidate windows inside the segments and
          their screening (gausspick), H/V curves per station on the accepted windows (hvratio),
          their average per station (meancurve), each station's H/V peak f0 +/- sigma_f, A0 and
          the SESAME criteria (hvpeak; results/hv_peaks.csv), the array's phase velocities by
          the methods of arrayplan's plan and their noise-to-signal ratio (phasevel), the
          longest usable wavelength (lambdalim, on that ratio or on survey.conf's nsr file), the
          usable range of each dispersion curve (results/dispersion.txt), pictures (gnuplot)
          and results/summary.txt.
          Everything is made in a temporary folder inside DIR and put in the place of
          DIR/results only when complete: a failed run leaves the previous results as they were.
          The log of the run is DIR/mtsurvey.log; its status for programs (running,
          complete or failed, the step, the wall time, the windows) DIR/mtsurvey.status.
campaign  runs `mtsurvey run` on every DIR, with GNU parallel (the default engine) or as one
          Slurm job array, and ends with a table: survey, status, windows accepted, wall time,
          log (from each survey's mtsurvey.status); every survey's H/V peaks go into one
          table, LOGDIR/campaign.csv.
          --engine parallel|slurm  which engine runs the surveys (default parallel)
          -j N                     at most N surveys at once (parallel: default 1 per CPU;
                                   slurm: the array's limit of running tasks, default none)
          --sshloginfile FILE      parallel: the machines to run on (GNU parallel's format;
                                   ':' is this machine); they must share the survey folders
                                   and have mtsurvey at the same path
          --resume                 run only the surveys without complete results
          --cpus-per-task N        slurm: CPUs of each task (default 1)
          --log-dir DIR            the campaign's own files: job log, Slurm task output, table
                                   (default ./mtsurvey-campaign)

survey.conf: key = value lines; see the README for the keys and their defaults.
Exit status: 0 when every survey is complete; 1 when a survey failed (each one is named); 2 on
a wrong command line or a missing part of the installation.
EOF
}

mts_fail_usage() {
    echo "mtsurvey: $*" >&2
    echo "Usage: mtsurvey example DIR | run DIR | campaign [options] DIR... (mtsurvey --help)" >&2
    exit 2
}

# The path of a tool of this package: beside this script once installed, in its source folder of
# a build tree. Usage: mts_tool TOOL [FOLDER] (FOLDER when it is not the tool's own name).
mts_tool() {
    if [ "$mts_tools_nested" = 1 ]; then
        mts_path=$mts_tools/${2:-$1}/$1
    else
        mts_path=$mts_tools/$1
    fi
    if [ ! -x "$mts_path" ]; then
        echo "mtsurvey: no program $1 at $mts_path (an incomplete build or installation)" >&2
        return 2
    fi
    printf '%s\n' "$mts_path"
}

mts_part() {
    if [ ! -r "$1" ]; then
        echo "mtsurvey: missing part of the installation: $1" >&2
        exit 2
    fi
}

[ $# -gt 0 ] || mts_fail_usage "no command"
case $1 in
    --help | -h)
        mts_usage
        exit 0
        ;;
    --version)
        echo "mtsurvey $mts_version"
        exit 0
        ;;
    example)
        shift
        mts_part "$mts_libexec/example.sh"
        . "$mts_libexec/example.sh"
        mts_example "$@"
        ;;
    run)
        shift
        mts_part "$mts_libexec/run.sh"
        . "$mts_libexec/run.sh"
        mts_run "$@"
        ;;
    campaign)
        shift
        mts_part "$mts_libexec/campaign.sh"
        . "$mts_libexec/campaign.sh"
        mts_campaign "$@"
        ;;
    *)
        mts_fail_usage "unknown command '$1'"
        ;;
esac
