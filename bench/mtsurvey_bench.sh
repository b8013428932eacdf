#!/bin/sh
# Benchmark of `mtsurvey run` on a long synthetic survey: seven stations (one file each, made by
# mseedpack --generate: a fixed random walk on three channels at 100 Hz), HOURS hours long, the
# default windows (40.96 s, no overlap).
# Measured in one run, round by round, interleaved (bench/measure.py, medians):
#   - mtsurvey     `mtsurvey run` on the survey, from its miniSEED files to its results;
#   - tools        the tools' own work on the same data, one after the other: mseed2rec --survey
#                  writing every station's records, gausspick screening the run's candidate
#                  windows, hvratio writing every station's curves on the accepted windows,
#                  phasevel computing the array's phase velocities on them (every method, as the
#                  run's array of a centre and six circle stations has them); each round
#                  replaces the files of the round before, as a run of mtsurvey replaces its
#                  results (on a file system that discards freed blocks at once, as the
#                  development machine's does, freeing a day's 21 000 curve files takes seconds).
# Goal: mtsurvey within 2 times the tools' sum (wall time). Also printed: the time of each step of
# the last run (from its log, in whole seconds) and the peak resident memory of each job's
# largest process.
#
# Usage: bench/mtsurvey_bench.sh [BUILD_DIR]   (default build/release: mtsurvey and the tools)
# Environment: HOURS (default 24), REPEAT (rounds, default 3), WORK (where the survey goes;
# default a fresh folder under /tmp, removed at the end).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build/release}" && pwd)
HOURS=${HOURS:-24}
REPEAT=${REPEAT:-3}
keep=1
if [ -z "${WORK:-}" ]; then
    WORK=$(mktemp -d /tmp/mtsurvey_bench.XXXXXX)
    keep=0
fi
mtsurvey=$BUILD/mtsurvey/mtsurvey
mseedpack=$BUILD/mseed2rec/mseedpack
mseed2rec=$BUILD/mseed2rec/mseed2rec
gausspick=$BUILD/gausspick/gausspick
hvratio=$BUILD/hvratio/hvratio
phasevel=$BUILD/phasevel/phasevel
n=$((HOURS * 360000))
stations="XX.ST01.00 XX.ST02.00 XX.ST03.00 XX.ST04.00 XX.ST05.00 XX.ST06.00 XX.ST07.00"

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
echo "survey: 7 stations, $HOURS h at 100 Hz ($n samples per channel), 40.96 s windows, no overlap"

# A first run gives the candidate windows (results/gausspick.in) that the tools' job screens,
# and phasevel's array (results/array.txt, which names the records as records/NAME.txt).
"$mtsurvey" run "$survey" > /dev/null
cp "$survey/results/gausspick.in" "$WORK/gausspick.in"
mkdir -p "$WORK/tools"
cp "$survey/results/array.txt" "$WORK/tools/array.txt"

# The tools' job: each round replacing the files of the one before.
cat > "$WORK/tools.sh" <<EOF
#!/bin/sh
set -e
out=$WORK/tools
mkdir -p "\$out/records" "\$out/hv"
"$mseed2rec" --survey $(echo "$stations" | tr ' ' ',') -d "\$out/records" "$survey"/*.mseed \
    > "\$out/survey.txt" 2> /dev/null
(cd "\$out/records" && "$gausspick" < "$WORK/gausspick.in" > "\$out/gausspick.out")
for s in $stations; do
    "$hvratio" -w "\$out/gausspick.out" -o "\$out/hv/\$s" "\$out/records/\$s.txt" 2> /dev/null
done
"$phasevel" -w "\$out/gausspick.out" -a "\$out/array.txt" -o "\$out/phasevel" 2> /dev/null
rm -r "\$out/records"
EOF
{
    echo "mtsurvey $REPEAT - /dev/null $mtsurvey run $survey"
    echo "tools $REPEAT - /dev/null /bin/sh $WORK/tools.sh"
} > "$WORK/jobs"
: > "$WORK/times"
python3 "$ROOT/bench/measure.py" "$WORK/jobs" "$WORK/times"
rm -rf "$WORK/tools"

echo "steps of the last run (its log):"
grep '^== ' "$survey/mtsurvey.log"
grep '^windows accepted' "$survey/results/summary.txt" | cut -c 1-40
awk '$1 == "mtsurvey" { m = $2 } $1 == "tools" { t = $2 }
    END { printf "mtsurvey run %.1f s, the tools alone %.1f s: %.2f times (goal <= 2)\n", m, t, m / t }' \
    "$WORK/times"
[ "$keep" = 1 ] || rm -rf "$WORK"
