#!/bin/sh
# Benchmark of hvratio on a day-long station, measured in one run against two floors:
#   - the FFT floor (hvratio_floor): the same FFTs alone, with the same plan and sizes, as many
#     as hvratio takes (three per window);
#   - the read floor (gausspick_floor): every line of the records read and every number on it
#     parsed once, through the same record reader.
# Station: 8 640 000 records (a day at 100 Hz) of time, Z, N, E; 4217 windows of 40.96 s at 50 %
# overlap; hvratio with its default options.
# Goal: hvratio within 3 times the FFT floor. Also reported: hvratio over the read floor, what
# hvratio takes beyond reading (hvratio - read floor) over the FFT floor, and the peak resident
# memory of each program. Two runs of hvratio must write byte-identical curves.
#
# The programs are run round by round, alternated, and the median of each is kept.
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

echo "building Release in $BUILD"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$BUILD" --target hvratio hvratio_floor gausspick_floor -j2 >/dev/null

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

# The harness: runs the jobs (one a line: "label outdir program args...") round by round,
# alternated; prints for each the median wall and CPU time and the largest peak resident memory
# (as /usr/bin/time reports it, when there), and writes "label wall cpu rss_kb" to times.txt.
cat >measure.py <<'PY'
import os, statistics, sys, time
rounds = int(sys.argv[2])
jobs = []
for line in open(sys.argv[1]):
    f = line.split()
    if f:
        jobs.append({"label": f[0], "cmd": f[1:], "wall": [], "cpu": [], "rss": 0})
timed = os.access("/usr/bin/time", os.X_OK)
for rnd in range(rounds):
    for j in jobs:
        cmd = (["/usr/bin/time", "-f", "%M", "-o", "rss.txt"] if timed else []) + j["cmd"]
        t0 = time.perf_counter()
        pid = os.fork()
        if pid == 0:
            fd = os.open(os.devnull, os.O_WRONLY)
            os.dup2(fd, 1)
            os.execv(cmd[0], cmd)
        _, status, ru = os.wait4(pid, 0)
        wall = time.perf_counter() - t0
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"{j['label']}: exit status {os.waitstatus_to_exitcode(status)}")
        j["wall"].append(wall)
        j["cpu"].append(ru.ru_utime + ru.ru_stime)
        rss = int(open("rss.txt").read().split()[-1]) if timed else ru.ru_maxrss
        j["rss"] = max(j["rss"], rss)
with open("times.txt", "w") as t:
    for j in jobs:
        w, c = statistics.median(j["wall"]), statistics.median(j["cpu"])
        print(f"{j['label']:<10} wall {w:7.3f} s   cpu {c:7.3f} s   peak RSS "
              f"{j['rss'] / 1024:6.1f} MB   (median of {rounds})")
        print(j["label"], w, c, j["rss"], file=t)
PY
{
    echo "hvratio $BUILD/hvratio/hvratio -w day.list -o out day.txt"
    echo "fft $BUILD/hvratio/hvratio_floor 4096 $NWIN"
    echo "read $BUILD/gausspick/gausspick_floor day.txt"
} >jobs.txt
echo "day-long station: $NREC records, $NWIN windows of 40.96 s at 50 % overlap, $REPEAT rounds"
python3 measure.py jobs.txt "$REPEAT"
awk '{ wall[$1] = $2; cpu[$1] = $3 }
     END {
       printf "hvratio / FFT floor:            wall %6.2f   cpu %6.2f   (goal <= 3)\n",
              wall["hvratio"] / wall["fft"], cpu["hvratio"] / cpu["fft"]
       printf "hvratio / read floor:           wall %6.2f   cpu %6.2f\n",
              wall["hvratio"] / wall["read"], cpu["hvratio"] / cpu["read"]
       printf "(hvratio - read) / FFT floor:   wall %6.2f   cpu %6.2f\n",
              (wall["hvratio"] - wall["read"]) / wall["fft"], (cpu["hvratio"] - cpu["read"]) / cpu["fft"]
     }' times.txt
mv out out.1
"$BUILD/hvratio/hvratio" -w day.list -o out day.txt
if diff -r out out.1 >/dev/null; then
    echo "two runs: byte-identical curves ($(ls out | wc -l) files)"
else
    echo "two runs DIFFER"
    exit 1
fi
