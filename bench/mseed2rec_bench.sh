#!/bin/sh
# Benchmark of mseed2rec on a day-long station: three channels of 8 640 000 samples at 100 Hz,
# Steim-2 in 4096-byte records, the channels' records interleaved (made by mseedpack --generate),
# measured in one run against the floor (mseed2rec_floor: the same lines, from the same samples
# held in memory as raw 32-bit values read in one piece from a file, through the same formatting
# and sink; no decoding, sorting or checking).
# Goals: mseed2rec's wall time at most 1.5 times the floor's (medians of alternated runs, each a
# whole process); its peak resident memory at most the samples as 32-bit values
# (3 x 8 640 000 x 4 bytes) + 64 MiB. Both write to /dev/null; the lines are first compared byte
# for byte once. Also shown: the floor's time for the writing alone (it measures it itself).
#
# Usage: bench/mseed2rec_bench.sh
# Environment: BUILD (build directory, default build/mseed2rec-bench), REPEAT (alternated rounds,
# default 5), SAMPLES (per channel, default 8640000), WORK (where the data go; default a fresh
# directory under /tmp, removed at the end).
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build/mseed2rec-bench}
REPEAT=${REPEAT:-5}
SAMPLES=${SAMPLES:-8640000}
if [ -z "${WORK:-}" ]; then
    WORK=$(mktemp -d /tmp/mseed2rec_bench.XXXXXX)
    trap 'rm -rf "$WORK"' EXIT INT TERM
fi
mkdir -p "$WORK"
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is needed for the peak memory"; exit 2; }

echo "building Release in $BUILD"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$BUILD" --target mseed2rec mseedpack mseed2rec_floor -j2 >/dev/null
M2R=$BUILD/mseed2rec/mseed2rec
PACK=$BUILD/mseed2rec/mseedpack
FLOOR=$BUILD/mseed2rec/mseed2rec_floor

echo "making the station: 3 x $SAMPLES samples, Steim-2, 4096-byte records"
"$PACK" --generate "$SAMPLES" --channels HHZ,HHN,HHE --encoding steim2 --reclen 4096 "$WORK/day.mseed"
echo "miniSEED file: $(wc -c < "$WORK/day.mseed") bytes"

"$M2R" "$WORK/day.mseed" > "$WORK/m2r.txt" 2>/dev/null
"$FLOOR" --make "$SAMPLES" "$WORK/day.raw"
"$FLOOR" "$WORK/day.raw" > "$WORK/floor.txt" 2>/dev/null
cmp "$WORK/m2r.txt" "$WORK/floor.txt" || { echo "mseed2rec and the floor write different lines"; exit 1; }
echo "lines: $(wc -l < "$WORK/m2r.txt"), $(wc -c < "$WORK/m2r.txt") bytes, the same from both"
rm -f "$WORK/m2r.txt" "$WORK/floor.txt"

python3 "$ROOT/bench/mseed2rec_measure.py" "$REPEAT" "$SAMPLES" "$M2R" "$FLOOR" "$WORK"
