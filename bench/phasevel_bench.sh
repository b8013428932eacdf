#!/bin/sh
# Benchmark of phasevel on a day-long seven-station array, measured in one run against two floors:
#   - the FFT floor (phasevel_floor fft): the same FFTs alone, with the same plan and size, as many
#     as phasevel takes (one per station and window), on one thread;
#   - the read floor (phasevel_floor read): every line of the seven records files read once and
#     its Z scanned (the time passed over), through the same record reader, on one thread: what
#     phasevel's readers cannot do without.
# phasevel runs on every CPU the process may use and limited to one CPU (taskset -c 0), each round
# writing into a new folder.
# Array: a centre and six stations on the circle, each 8 640 000 records (a day at 100 Hz) of
# time, Z, N, E; 4217 windows of 40.96 s at 50 % overlap; phasevel with its default options
# (every method).
# Goal: phasevel (every CPU) within 3 times the FFT floor (wall time). Also reported: CPU times,
# phasevel over the read floor, and the peak resident memory of each program. The results of
# every run must be byte-identical to those of a run on one CPU.
#
# The programs run round by round, interleaved (bench/measure.py); the median of each is kept.
#
# Usage: bench/phasevel_bench.sh
# Environment: BUILD (build directory, default build/phasevel-bench), REPEAT (rounds, default 5),
# WORK (where the data go; default a fresh directory under /tmp, removed at the end).
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build/phasevel-bench}
REPEAT=${REPEAT:-5}
if [ -z "${WORK:-}" ]; then
    WORK=$(mktemp -d /tmp/phasevel_bench.XXXXXX)
    trap 'rm -rf "$WORK"' EXIT INT TERM
fi
mkdir -p "$WORK"
TASKSET=$(command -v taskset) || { echo "taskset (util-linux) is needed"; exit 1; }

echo "building Release in $BUILD"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$BUILD" --target phasevel phasevel_floor -j2 >/dev/null
BIN=$BUILD/phasevel

NREC=8640000
NWIN=4217
NST=7
cd "$WORK"
echo "generating a day-long array of $NST stations in $WORK: $NREC records each"
station() {
    awk -v n="$NREC" -v seed="$1" 'BEGIN {
        srand(seed)
        for (k = 0; k < n; k++) {
            u = rand(); v = rand(); if (u < 1e-12) u = 1e-12
            printf "%.2f %d %d %d\n", k * 0.01, int(10000 * sqrt(-2 * log(u)) * cos(6.283185307179586 * v)),
                   int(3000 * rand()), int(3000 * rand())
        }
    }' >"st0$1.txt"
}
s=1
while [ "$s" -le "$NST" ]; do
    station "$s" &
    if [ $((s % 2)) -eq 0 ] || [ "$s" -eq "$NST" ]; then wait; fi
    s=$((s + 1))
done
awk -v n="$NWIN" 'BEGIN {
    printf "%14d\n%14.8f\n%14.8f\n", n, 40.96, 0.01
    for (w = 0; w < n; w++) printf "%14.8f\n", w * 20.48
}' >day.list
{
    echo "radius 30"
    echo "center st01.txt"
    s=2
    while [ "$s" -le "$NST" ]; do echo "circle st0$s.txt $(((s - 2) * 60))"; s=$((s + 1)); done
} >array.txt
files=$(ls st0*.txt)
cat $files >/dev/null  # the page cache warm for every program alike

# new.sh PREFIX COMMAND...: runs COMMAND -o DIR, DIR a new folder PREFIX.XXXXXX made for the run.
cat >new.sh <<'SH'
#!/bin/sh
d=$(mktemp -d -p . "$1.XXXXXX") || exit 1
shift
exec "$@" -o "$d"
SH
chmod +x new.sh

TIMES=$WORK/times.txt
: >"$TIMES"
{
    echo "phasevel $REPEAT - pv.out ./new.sh all $BIN/phasevel -w day.list -a array.txt"
    echo "phasevel-1cpu $REPEAT - pv1.out ./new.sh one $TASKSET -c 0" \
         "$BIN/phasevel -w day.list -a array.txt"
    echo "fft-floor $REPEAT - fft.out $BIN/phasevel_floor fft 4096 $((NST * NWIN))"
    echo "read-floor $REPEAT - read.out $BIN/phasevel_floor read" $files
} >jobs.txt
echo "day-long array: $NST stations of $NREC records, $NWIN windows of 40.96 s at 50 % overlap," \
     "$REPEAT rounds; $(nproc) CPUs"
python3 "$ROOT/bench/measure.py" jobs.txt "$TIMES"
awk '{ wall[$1] = $2; cpu[$1] = $3 }
     END {
       printf "phasevel / FFT floor:          wall %6.2f   cpu %6.2f   (goal: wall <= 3)\n",
              wall["phasevel"] / wall["fft-floor"], cpu["phasevel"] / cpu["fft-floor"]
       printf "phasevel, 1 CPU / FFT floor:   wall %6.2f   cpu %6.2f\n",
              wall["phasevel-1cpu"] / wall["fft-floor"], cpu["phasevel-1cpu"] / cpu["fft-floor"]
       printf "phasevel / read floor:         wall %6.2f   cpu %6.2f\n",
              wall["phasevel"] / wall["read-floor"], cpu["phasevel"] / cpu["read-floor"]
       printf "read floor / FFT floor:        wall %6.2f   cpu %6.2f\n",
              wall["read-floor"] / wall["fft-floor"], cpu["read-floor"] / cpu["fft-floor"]
     }' "$TIMES"
ref=$(ls -d one.* | head -n 1)
for d in all.* one.*; do
    if ! diff -r "$ref" "$d" >/dev/null; then
        echo "the results in $d DIFFER from those in $ref (one CPU)"
        exit 1
    fi
done
echo "every run, on every CPU and on one: byte-identical results ($(ls "$ref" | wc -l) files)"
