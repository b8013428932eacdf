#!/bin/sh
# Benchmark of gausspick on a synthetic survey, measured in one run against
#   - the straightforward strategy (gausspick_reread: every data file reread from its first
#     line for every window, built from the same routines), and
#   - the floor (gausspick_floor: every line of every file read and every number on it parsed
#     once, through the same record reader).
# Survey: 10 stations, 3 components, one hour at 100 Hz (360 000 lines per file), 170 windows of
# 40.96 s with 50 % overlap. Then a day-long check (8 640 000 lines per file, windows over the
# whole day): time and peak resident memory of gausspick.
# Goals: gausspick at least 20 times faster than the reread strategy, within 1.3 times the floor,
# peak resident memory below 64 MB also for the day-long files.
#
# The programs are run round by round, interleaved, and the best of each is kept, so that all
# of them meet the same conditions on a shared machine.
#
# Usage: bench/gausspick_bench.sh
# Environment: BUILD (build directory, default build/gausspick-bench), REPEAT (rounds for the
# survey, default 5), REPEAT_REREAD (rounds that include the reread strategy, default 2),
# DAY_FILES (day-long files, default 2; 0 skips the check), REPEAT_DAY (default 2), WORK (where
# the data go; default a fresh directory under /tmp, removed at the end).
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build/gausspick-bench}
REPEAT=${REPEAT:-5}
REPEAT_REREAD=${REPEAT_REREAD:-2}
DAY_FILES=${DAY_FILES:-2}
REPEAT_DAY=${REPEAT_DAY:-2}
if [ -z "${WORK:-}" ]; then
    WORK=$(mktemp -d /tmp/gausspick_bench.XXXXXX)
    trap 'rm -rf "$WORK"' EXIT INT TERM
fi
mkdir -p "$WORK"

echo "building Release in $BUILD"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$BUILD" --target gausspick gausspick_reread gausspick_floor -j2 >/dev/null
BIN=$BUILD/gausspick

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

# The timing harness: runs the jobs of a file (one a line: "label rounds stdin out program
# args...", stdin "-" for none) round by round, interleaved; prints for each its best wall and
# CPU time and its peak resident memory, and appends "label wall cpu rss_kb" to the file
# $TIMES. The peak resident memory is the program's own, as /usr/bin/time reports it (a child
# forked from the Python process would count the interpreter's pages); without /usr/bin/time it
# is the forked child's.
cat >"$WORK/measure.py" <<'PY'
import os, sys, time
jobs = []
for line in open(sys.argv[1]):
    f = line.split()
    if f:
        jobs.append({"label": f[0], "rounds": int(f[1]), "stdin": f[2], "out": f[3],
                     "cmd": f[4:], "wall": float("inf"), "cpu": float("inf"), "rss": 0})
rss_file = os.path.join(os.path.dirname(os.environ["TIMES"]), "rss.txt")
timed = os.access("/usr/bin/time", os.X_OK)
for rnd in range(max(j["rounds"] for j in jobs)):
    for j in jobs:
        if rnd >= j["rounds"]:
            continue
        cmd = (["/usr/bin/time", "-f", "%M", "-o", rss_file] if timed else []) + j["cmd"]
        fin = open(j["stdin"] if j["stdin"] != "-" else os.devnull, "rb")
        fout = open(j["out"], "wb")
        t0 = time.perf_counter()
        pid = os.fork()
        if pid == 0:
            os.dup2(fin.fileno(), 0)
            os.dup2(fout.fileno(), 1)
            os.execv(cmd[0], cmd)
        _, status, ru = os.wait4(pid, 0)
        wall = time.perf_counter() - t0
        fin.close()
        fout.close()
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"{j['label']}: exit status {os.waitstatus_to_exitcode(status)}")
        j["wall"] = min(j["wall"], wall)
        j["cpu"] = min(j["cpu"], ru.ru_utime + ru.ru_stime)
        rss = int(open(rss_file).read().split()[-1]) if timed else ru.ru_maxrss  # kilobytes
        j["rss"] = max(j["rss"], rss)
with open(os.environ["TIMES"], "a") as t:
    for j in jobs:
        print(f"{j['label']:<14} wall {j['wall']:7.3f} s   cpu {j['cpu']:7.3f} s"
              f"   peak RSS {j['rss'] / 1024:6.1f} MB   (best of {j['rounds']})")
        print(j["label"], j["wall"], j["cpu"], j["rss"], file=t)
PY
TIMES=$WORK/times.txt
export TIMES
: >"$TIMES"

echo "generating the survey in $WORK: 10 files x 360000 lines"
cd "$WORK"
i=1
while [ "$i" -le 10 ]; do gen "$(printf 'st%02d.txt' "$i")" "$i" 360000; i=$((i + 1)); done
stream 10 st 170 >survey.in
cat st??.txt >/dev/null  # the page cache warm for every program alike

echo "survey: 10 files x 360000 lines, 3 components, 170 windows of 40.96 s, 50 % overlap"
{
    echo "gausspick $REPEAT survey.in gausspick.out $BIN/gausspick"
    echo "reread $REPEAT_REREAD survey.in reread.out $BIN/gausspick_reread"
    echo "floor $REPEAT - floor.out $BIN/gausspick_floor" st??.txt
} >jobs.txt
python3 measure.py jobs.txt
if cmp -s gausspick.out reread.out; then
    echo "result lists of gausspick and reread: identical ($(head -1 gausspick.out | tr -d ' ')" \
        "of 170 windows accepted)"
else
    echo "result lists of gausspick and reread DIFFER"
    exit 1
fi
awk '{ wall[$1] = $2; cpu[$1] = $3 }
     END {
       printf "reread / gausspick:  wall %6.1f   cpu %6.1f   (goal >= 20)\n",
              wall["reread"] / wall["gausspick"], cpu["reread"] / cpu["gausspick"]
       printf "gausspick / floor:   wall %6.2f   cpu %6.2f   (goal <= 1.3)\n",
              wall["gausspick"] / wall["floor"], cpu["gausspick"] / cpu["floor"]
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
        echo "day-gausspick $REPEAT_DAY day.in day.out $BIN/gausspick"
        echo "day-floor $REPEAT_DAY - floor.out $BIN/gausspick_floor" day??.txt
    } >jobs.txt
    python3 measure.py jobs.txt
    awk '{ wall[$1] = $2; cpu[$1] = $3; rss[$1] = $4 }
         END {
           printf "day-long gausspick / floor: wall %6.2f   cpu %6.2f\n",
                  wall["day-gausspick"] / wall["day-floor"], cpu["day-gausspick"] / cpu["day-floor"]
           printf "day-long peak RSS of gausspick: %.1f MB (goal < 64 MB)\n",
                  rss["day-gausspick"] / 1024
         }' "$TIMES"
    echo "day-long: $(head -1 day.out | tr -d ' ') of 4217 windows accepted"
    rm -f day??.txt
fi
