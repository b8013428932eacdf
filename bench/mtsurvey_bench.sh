#!/bin/sh
# Benchmark of `mtsurvey run` on a long synthetic survey: seven stations (one file each, made by
# mseedpack --generate: a fixed random walk on three channels at 100 Hz), HOURS hours long.
# Prints the time of each step of the run (from its log), its wall time and the peak resident
# memory of its largest process, and measures the records step against its floor in the same
# run: mseed2rec on each station's own file, one after the other (what the step would cost if
# it knew beforehand which file holds which station).
# Goal: the records step (the files' listings, then each station from its own files) within 2.5
# times that floor.
#
# Usage: bench/mtsurvey_bench.sh [BUILD_DIR]   (default build/release: mtsurvey and the tools)
# The step times come from the run's log, in whole seconds: use surveys of a day or more.
# Environment: HOURS (default 24), WORK (where the survey goes; default a fresh folder under /tmp,
# removed at the end).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build/release}" && pwd)
HOURS=${HOURS:-24}
keep=1
if [ -z "${WORK:-}" ]; then
    WORK=$(mktemp -d /tmp/mtsurvey_bench.XXXXXX)
    keep=0
fi
mtsurvey=$BUILD/mtsurvey/mtsurvey
mseedpack=$BUILD/mseed2rec/mseedpack
mseed2rec=$BUILD/mseed2rec/mseed2rec
n=$((HOURS * 360000))

survey=$WORK/survey
mkdir -p "$survey"
for i in 1 2 3 4 5 6 7; do
    "$mseedpack" --generate "$n" --channels HHZ,HHN,HHE --sta "ST0$i" "$survey/st0$i.mseed"
done
cat > "$survey/survey.conf" <<EOF
center = XX.ST01.00
circle = XX.ST02.00 XX.ST03.00 XX.ST04.00 XX.ST05.00 XX.ST06.00 XX.ST07.00
radius = 30
EOF
echo "survey: 7 stations, $HOURS h at 100 Hz ($n samples per channel)"

# The floor of the records step: each station from its own file alone.
t0=$(date +%s%N)
for i in 1 2 3 4 5 6 7; do
    "$mseed2rec" -o "$WORK/floor.txt" "$survey/st0$i.mseed" 2>/dev/null
done
floor=$(awk -v a="$t0" -v b="$(date +%s%N)" 'BEGIN { printf "%.1f", (b - a) / 1e9 }')
rm -f "$WORK/floor.txt"

/usr/bin/time -f "%e %M" -o "$WORK/time" "$mtsurvey" run "$survey" > /dev/null
grep '^== ' "$survey/mtsurvey.log"
read -r wall rss < "$WORK/time"
records=$(sed -n 's/^== records (mseed2rec) done after \([0-9]*\) s$/\1/p' "$survey/mtsurvey.log")
echo "wall time ${wall} s; peak resident memory of one process $((rss / 1024)) MB"
awk -v r="$records" -v f="$floor" 'BEGIN {
    printf "records step %d s (whole seconds of the log), floor (each station from its own file) %.1f s: ratio %.2f (goal <= 2.5)\n",
        r, f, (f > 0 ? r / f : 0) }'
grep '^windows accepted' "$survey/results/summary.txt"
[ "$keep" = 1 ] || rm -rf "$WORK"
