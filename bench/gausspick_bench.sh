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
# Usage: bench/gausspick_bench.sh
# Environment: BUILD (build directory, default build/gausspick-bench), REPEAT (runs of the fast
# programs, best taken; default 5), REPEAT_REREAD (default 2), DAY_FILES (day-long files,
# default 2; 0 skips the check), WORK (where the data go; default a fresh directory under /tmp,
# removed at the end).
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build/gausspick-bench}
REPEAT=${REPEAT:-5}
REPEAT_REREAD=${REPEAT_REREAD:-2}
DAY_FILES=${DAY_FILES:-2}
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

# measure LABEL REPEAT STDIN OUT PROGRAM [ARGS...]: best wall and CPU time, peak RSS. The peak
# resident memory is the program's own, as /usr/bin/time reports it (a child forked from this
# Python process would count the interpreter's pages); without /usr/bin/time it is the forked
# child's and includes the interpreter.
measure() {
    python3 - "$@" <<'EOF'
import os, sys, time
label, repeat, stdin, out = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
cmd = sys.argv[5:]
rss_file = os.path.join(os.path.dirname(os.environ["TIMES"]), "rss.txt")
timed = os.access("/usr/bin/time", os.X_OK)
if timed:
    cmd = ["/usr/bin/time", "-f", "%M", "-o", rss_file] + cmd
best_wall = best_cpu = float("inf")
peak = 0
for _ in range(repeat):
    fin = open(stdin, "rb") if stdin != "-" else open(os.devnull, "rb")
    fout = open(out, "wb")
    t0 = time.perf_counter()
    pid = os.fork()
    if pid == 0:
        os.dup2(fin.fileno(), 0)
        os.dup2(fout.fileno(), 1)
        os.execv(cmd[0], cmd)
    _, status, ru = os.wait4(pid, 0)
    wall = time.perf_counter() - t0
    fin.close(); fout.close()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{label}: exit status {os.waitstatus_to_exitcode(status)}")
    best_wall = min(best_wall, wall)
    best_cpu = min(best_cpu, ru.ru_utime + ru.ru_stime)
    if timed:
        peak = max(peak, int(open(rss_file).read().split()[-1]))
    else:
        peak = max(peak, ru.ru_maxrss)  # kilobytes on Linux
print(f"{label:<18} wall {best_wall:7.3f} s   cpu {best_cpu:7.3f} s   peak RSS {peak / 1024:6.1f} MB"
      f"   (best of {repeat})")
print(f"{label} {best_wall} {best_cpu} {peak}", file=open(os.environ["TIMES"], "a"))
EOF
}

TIMES=$WORK/times.txt
export TIMES
: >"$TIMES"

echo "generating the survey in $WORK: 10 files x 360000 lines"
cd "$WORK"
i=1
while [ "$i" -le 10 ]; do gen "$(printf 'st%02d.txt' "$i")" "$i" 360000; i=$((i + 1)); done
stream 10 st 170 >survey.in
cat st??.txt >/dev/null  # page cache warm for every program alike

echo "survey: 10 files x 360000 lines, 3 components, 170 windows of 40.96 s, 50 % overlap"
measure gausspick "$REPEAT" survey.in gausspick.out "$BIN/gausspick"
measure reread "$REPEAT_REREAD" survey.in reread.out "$BIN/gausspick_reread"
measure floor "$REPEAT" - floor.out "$BIN/gausspick_floor" st01.txt st02.txt st03.txt \
    st04.txt st05.txt st06.txt st07.txt st08.txt st09.txt st10.txt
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
    while [ "$i" -le "$DAY_FILES" ]; do gen "$(printf 'day%02d.txt' "$i")" "$((100 + i))" 8640000; i=$((i + 1)); done
    stream "$DAY_FILES" day 4217 >day.in
    cat day??.txt >/dev/null
    measure day-gausspick 1 day.in day.out "$BIN/gausspick"
    # shellcheck disable=SC2046
    measure day-floor 1 - floor.out "$BIN/gausspick_floor" $(ls day??.txt)
    awk '$1 == "day-gausspick" {
           printf "day-long peak RSS of gausspick: %.1f MB (goal < 64 MB)\n", $4 / 1024 }' "$TIMES"
    echo "day-long: $(head -1 day.out | tr -d ' ') of 4217 windows accepted"
    rm -f day??.txt
fi
