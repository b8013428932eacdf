#!/bin/sh
# Benchmark of mseed2rec --survey on several day-long stations: STATIONS stations (one file
# each, made by mseedpack --generate: three channels of SAMPLES samples at 100 Hz, Steim-2 in
# 512-byte records, the channels' records interleaved), written with -d, measured in one run
# against its floor: the sum of the single-station conversions of the same stations (mseed2rec
# --station S -o FILE S's file, one after the other, in one shell script), which write the same
# lines. Without gaps the survey's files are those of the single-station conversions, byte for
# byte; that is checked once before the timing. Also shown: the survey without -d (the first
# reading alone: every file's headers, the plan and the description).
# Goals: the survey's wall time at most 1.25 times the floor's (medians of alternated rounds,
# bench/measure.py); its peak resident memory at most the largest single conversion's + 32 MiB
# (one station's samples at a time, not all of them).
#
# Usage: bench/mseed2rec_survey_bench.sh
# Environment: BUILD (build directory, default build/mseed2rec-bench), REPEAT (alternated rounds,
# default 3), STATIONS (default 4), SAMPLES (per channel, default 8640000: a day), WORK (where
# the data and the records go; default a fresh folder in /dev/shm when there is one, else in
# /tmp, removed at the end: a day of records is 190 MB of text per station and conversion).
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build/mseed2rec-bench}
REPEAT=${REPEAT:-3}
STATIONS=${STATIONS:-4}
SAMPLES=${SAMPLES:-8640000}
if [ -z "${WORK:-}" ]; then
    base=/tmp
    [ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
    WORK=$(mktemp -d "$base/mseed2rec_survey_bench.XXXXXX")
    trap 'rm -rf "$WORK"' EXIT INT TERM
fi
mkdir -p "$WORK/survey" "$WORK/single"
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is needed for the peak memory"; exit 2; }

echo "building Release in $BUILD"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$BUILD" --target mseed2rec mseedpack -j2 >/dev/null
M2R=$BUILD/mseed2rec/mseed2rec
PACK=$BUILD/mseed2rec/mseedpack

echo "making $STATIONS stations: 3 x $SAMPLES samples each, Steim-2, 512-byte records"
list=""
files=""
: > "$WORK/single.sh"
i=1
while [ "$i" -le "$STATIONS" ]; do
    sta=$(printf 'ST%02d' "$i")
    "$PACK" --generate "$SAMPLES" --channels HHZ,HHN,HHE --sta "$sta" "$WORK/$sta.mseed"
    list="$list${list:+,}XX.$sta.00"
    files="$files $WORK/$sta.mseed"
    echo "\"$M2R\" --station XX.$sta.00 -o \"$WORK/single/XX.$sta.00.txt\" \"$WORK/$sta.mseed\" 2>/dev/null" >> "$WORK/single.sh"
    i=$((i + 1))
done
echo "miniSEED: $(cat "$WORK"/ST*.mseed | wc -c) bytes in $STATIONS files"

# shellcheck disable=SC2086 # the file names hold no blanks
"$M2R" --survey "$list" -d "$WORK/survey" $files > "$WORK/description.txt" 2>/dev/null
sh "$WORK/single.sh"
for f in "$WORK"/single/*.txt; do
    cmp "$f" "$WORK/survey/$(basename "$f")" || { echo "the survey and the station alone differ"; exit 1; }
done
echo "records: $(wc -l < "$WORK/survey/XX.ST01.00.txt") lines per station, the same from both"

# Each job a shell script, so that both pay for one shell and keep their summaries off the screen.
echo "\"$M2R\" --survey $list -d \"$WORK/survey\" $files 2>/dev/null" > "$WORK/survey.sh"
echo "\"$M2R\" --survey $list $files 2>/dev/null" > "$WORK/describe.sh"
cat > "$WORK/jobs" <<EOF
survey $REPEAT - $WORK/description.txt /bin/sh $WORK/survey.sh
single $REPEAT - /dev/null /bin/sh $WORK/single.sh
describe $REPEAT - /dev/null /bin/sh $WORK/describe.sh
EOF
: > "$WORK/times"
python3 "$ROOT/bench/measure.py" "$WORK/jobs" "$WORK/times"
python3 - "$WORK/times" <<'EOF'
import sys
t = {f[0]: (float(f[1]), int(f[3])) for f in (l.split() for l in open(sys.argv[1])) if f}
ratio = t["survey"][0] / t["single"][0]
limit = t["single"][1] / 1024 + 32
print(f"survey / single conversions: {ratio:.2f} (goal <= 1.25)")
print(f"survey peak RSS: {t['survey'][1] / 1024:.1f} MB (goal <= {limit:.1f} MB: the largest single "
      f"conversion's + 32 MB)")
ok = ratio <= 1.25 and t["survey"][1] / 1024 <= limit
print("goals met" if ok else "GOALS NOT MET")
sys.exit(0 if ok else 1)
EOF
