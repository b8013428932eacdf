#!/bin/sh
# Benchmark of hvratio on a day-long station, measured in one run against two floors:
#   - the FFT floor (hvratio_floor): the same FFTs alone, with the same plan and sizes, as many
#     as hvratio takes (three per window), on one thread;
#   - the read floor (hvratio_read_floor): every line of the records read once and its four
#     values scanned, through the same record reader, on one thread: what hvratio's reading
#     thread cannot do without.
# hvratio runs on every CPU the process may use, and limited to one CPU (taskset -c 0, one
# worker thread), each round writing its curves into a new folder; and on every CPU replacing the
# curves of its previous round (a rerun into the same folder: on ext4, renaming a new file over an
# old one also starts writing the new one to disk).
# Station: 8 640 000 records (a day at 100 Hz) of time, Z, N, E; 4217 windows of 40.96 s at 50 %
# overlap; hvratio with its default options.
# Goal: hvratio (new folder, every CPU) within 3 times the FFT floor (wall time). Also reported:
# CPU times, hvratio over the read floor, and the peak resident memory of each program. The
# curves of every run must be byte-identical to those of a run on one CPU.
#
# The programs run round by round, interleaved (bench/measure.py); the median of each is kept.
#
# Usage: bench/hvratio_bench.sh
# Environment: BUILD (build directory, default build/hvratio-bench), REPEAT (rounds, default 5),
# WORK (where the data go; default a fresh directory under /tmp, removed at the end).
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build/hvratio-bench}
REPEAT=${REPEAT:-5}
if [ -z "${WORK:-}" ]; then
    WORK=$(mktemp -d /tmp/hvratio_bench.XXXXXX)
    trap 'rm -rf "$WORK"' EXIT INT TERM
fi
mkdir -p "$WORK"
TASKSET=$(command -v taskset) || { echo "taskset (util-linux) is needed"; exit 1; }

echo "building Release in $BUILD"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$BUILD" --target hvratio hvratio_floor hvratio_read_floor -j2 >/dev/null
BIN=$BUILD/hvratio

NREC=8640000
NWIN=4217
cd "$WORK"
echo "generating a day-long station in $WORK: $NREC records"
awk -v n="$NREC" 'BEGIN {
    srand(7)
    for (k = 0; k < n; k++) {
        printf "%.2f", k * 0.01
        for (m = 0; m < 3; m++) {
            u = rand(); v = rand(); if (u < 1e-12) u = 1e-12
            printf " %.5f", 1000 * sqrt(-2 * log(u)) * cos(6.283185307179586 * v)
        }
        printf "\n"
    }
}' >day.txt
awk -v n="$NWIN" 'BEGIN {
    printf "%14d\n%14.8f\n%14.8f\n", n, 40.96, 0.01
    for (w = 0; w < n; w++) printf "%14.8f\n", w * 20.48
}' >day.list
cat day.txt >/dev/null  # the page cache warm for every program alike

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
    echo "hvratio $REPEAT - hv.out ./new.sh all $BIN/hvratio -w day.list day.txt"
    echo "hvratio-1cpu $REPEAT - hv1.out ./new.sh one $TASKSET -c 0" \
         "$BIN/hvratio -w day.list day.txt"
    echo "hvratio-replace $REPEAT - hvr.out $BIN/hvratio -w day.list -o replaced day.txt"
    echo "fft-floor $REPEAT - fft.out $BIN/hvratio_floor 4096 $NWIN"
    echo "read-floor $REPEAT - read.out $BIN/hvratio_read_floor day.txt"
} >jobs.txt
echo "day-long station: $NREC records, $NWIN windows of 40.96 s at 50 % overlap, $REPEAT rounds;" \
     "$(nproc) CPUs"
python3 "$ROOT/bench/measure.py" jobs.txt "$TIMES"
awk '{ wall[$1] = $2; cpu[$1] = $3 }
     END {
       printf "hvratio / FFT floor:          wall %6.2f   cpu %6.2f   (goal: wall <= 3)\n",
              wall["hvratio"] / wall["fft-floor"], cpu["hvratio"] / cpu["fft-floor"]
       printf "hvratio, 1 CPU / FFT floor:   wall %6.2f   cpu %6.2f\n",
              wall["hvratio-1cpu"] / wall["fft-floor"], cpu["hvratio-1cpu"] / cpu["fft-floor"]
       printf "hvratio, replacing / FFT:     wall %6.2f   cpu %6.2f\n",
              wall["hvratio-replace"] / wall["fft-floor"], cpu["hvratio-replace"] / cpu["fft-floor"]
       printf "hvratio / read floor:         wall %6.2f   cpu %6.2f\n",
              wall["hvratio"] / wall["read-floor"], cpu["hvratio"] / cpu["read-floor"]
     }' "$TIMES"
ref=$(ls -d one.* | head -n 1)
for d in all.* one.* replaced; do
    if ! diff -r "$ref" "$d" >/dev/null; then
        echo "the curves in $d DIFFER from those in $ref (one CPU)"
        exit 1
    fi
done
echo "every run, on every CPU and on one: byte-identical curves ($(ls "$ref" | wc -l) files)"
