#!/bin/sh
# Benchmark of gausspick on a synthetic survey, measured in one run against two floors:
#   - the I/O floor (io_floor): every byte of the same files read once and their lines counted;
#   - the parse floor (parse_floor): every number of the files converted once with fast_float.
# gausspick runs on every CPU the process may use, and limited to one CPU (taskset -c 0).
# Survey: 10 stations, 3 components, one hour at 100 Hz (360 000 lines per file), 170 windows of
# 40.96 s with 50 % overlap. Then a day-long check (8 640 000 lines per file, windows over the
# whole day): time and peak resident memory of gausspick.
# Goals: gausspick at most 2.0 times the I/O floor; peak resident memory below 64 MB also for the
# day-long files. The result list must stay the same whatever the number of CPUs, and that of
# the reread strategy (every file reread for every window, built from the same routines).
#
# The programs run round by round, interleaved (bench/measure.py); the median of each is kept.
#
# Usage: bench/gausspick_bench.sh
# Environment: BUILD (build directory, default build/bench), REPEAT (rounds, default 5),
# REPEAT_REREAD (rounds of the reread strategy, default 1; 0 leaves it out), DAY_FILES (day-long
# files, default 2; 0 skips the check), REPEAT_DAY (default 3), WORK (where the data go; default a
# fresh directory under /tmp, removed at the end).
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build/bench}
REPEAT=${REPEAT:-5}
REPEAT_REREAD=${REPEAT_REREAD:-1}
DAY_FILES=${DAY_FILES:-2}
REPEAT_DAY=${REPEAT_DAY:-3}
if [ -z "${WORK:-}" ]; then
    WORK=$(mktemp -d /tmp/gausspick_bench.XXXXXX)
    trap 'rm -rf "$WORK"' EXIT INT TERM
fi
mkdir -p "$WORK"

echo "building Release in $BUILD"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$BUILD" --target gausspick gausspick_reread io_floor parse_floor >/dev/null
BIN=$BUILD/gausspick
G=$BIN/gausspick
MEASURE="python3 $ROOT/bench/measure.py"
TASKSET=$(command -v taskset || true)

# gen FILE SEED LINES: records "time c1 c2 c3", normal samples with a rare spike.
gen() {
    awk -v n="$3" -v seed="$2" 'BEGIN {
        srand(seed)
        for (k = 0; k < n; k++) {
            printf "%.2f", k * 0.01
            for (m = 0; m < 3; m++) {
                u = rand(); v = rand(); if (u < 1e-12) u = 1e-12
                x = 1000 * sqrt(-2 * log(u)) * cos(6.283185307179586 * v)
                if (rand() < 2e-6) x = x * 40
                printf " %.5f", x
            }
            printf "\n"
        }
    }' >"$1"
}

# stream NFILES PREFIX NWIN: the parameter stream, windows of 40.96 s every 20.48 s.
stream() {
    echo "$1"
    echo 3
    i=1
    while [ "$i" -le "$1" ]; do printf '%s%02d.txt\n' "$2" "$i"; i=$((i + 1)); done
    echo "$3"
    echo 40.96
    echo 0.01
    awk -v n="$3" 'BEGIN { for (w = 0; w < n; w++) printf "%.2f\n", w * 20.48 }'
}

TIMES=$WORK/times.txt
: >"$TIMES"
cd "$WORK"

echo "generating the survey in $WORK: 10 files x 360000 lines"
i=1
while [ "$i" -le 10 ]; do gen "$(printf 'st%02d.txt' "$i")" "$i" 360000; i=$((i + 1)); done
stream 10 st 170 >survey.in
cat st??.txt >/dev/null  # the page cache warm for every program alike

echo "survey: 10 files x 360000 lines ($(du -cm st??.txt | tail -1 | cut -f1) MB), 3 components," \
     "170 windows of 40.96 s, 50 % overlap; $(nproc) CPUs"
{
    echo "gausspick $REPEAT survey.in all.out $G"
    [ -n "$TASKSET" ] && echo "gausspick-1cpu $REPEAT survey.in one.out $TASKSET -c 0 $G"
    echo "io-floor $REPEAT - io.out $BIN/io_floor" st??.txt
    echo "parse-floor $REPEAT - parse.out $BIN/parse_floor" st??.txt
    [ "$REPEAT_REREAD" -gt 0 ] && echo "reread $REPEAT_REREAD survey.in reread.out $BIN/gausspick_reread"
} >jobs.txt
$MEASURE jobs.txt "$TIMES"
for other in one.out reread.out; do
    if [ -f "$other" ] && ! cmp -s all.out "$other"; then
        echo "result lists of gausspick (all.out) and $other DIFFER"
        exit 1
    fi
done
echo "result lists identical on every CPU count and with the reread strategy" \
     "($(head -1 all.out | tr -d ' ') of 170 windows accepted)"
awk '{ wall[$1] = $2; cpu[$1] = $3 }
     END {
       printf "gausspick / I/O floor:        wall %6.2f   (goal <= 2.0)\n",
              wall["gausspick"] / wall["io-floor"]
       if ("gausspick-1cpu" in wall) {
         printf "gausspick, 1 CPU / I/O floor:   wall %6.2f\n", wall["gausspick-1cpu"] / wall["io-floor"]
         printf "gausspick, 1 CPU / parse floor: wall %6.2f\n", wall["gausspick-1cpu"] / wall["parse-floor"]
       }
       printf "gausspick / parse floor:      wall %6.2f\n", wall["gausspick"] / wall["parse-floor"]
       if ("reread" in wall)
         printf "reread / gausspick:           wall %6.1f\n", wall["reread"] / wall["gausspick"]
     }' "$TIMES"
rm -f st??.txt

if [ "$DAY_FILES" -gt 0 ]; then
    echo "day-long check: $DAY_FILES files x 8640000 lines, 4217 windows over the day"
    i=1
    while [ "$i" -le "$DAY_FILES" ]; do
        gen "$(printf 'day%02d.txt' "$i")" "$((100 + i))" 8640000
        i=$((i + 1))
    done
    stream "$DAY_FILES" day 4217 >day.in
    cat day??.txt >/dev/null
    {
        echo "day-gausspick $REPEAT_DAY day.in day.out $G"
        echo "day-io-floor $REPEAT_DAY - io.out $BIN/io_floor" day??.txt
    } >jobs.txt
    $MEASURE jobs.txt "$TIMES"
    awk '{ wall[$1] = $2; rss[$1] = $4 }
         END {
           printf "day-long gausspick / I/O floor: wall %6.2f\n",
                  wall["day-gausspick"] / wall["day-io-floor"]
           printf "day-long peak RSS of gausspick: %.1f MB (goal < 64 MB)\n", rss["day-gausspick"] / 1024
         }' "$TIMES"
    echo "day-long: $(head -1 day.out | tr -d ' ') of 4217 windows accepted"
    rm -f day??.txt
fi
