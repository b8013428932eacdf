#!/usr/bin/env bash
# Runs every fuzz target of a fuzzing build (cmake -DFUZZ=ON with clang; the targets of fuzz/)
# for a bounded time, starting from its seed corpus in fuzz/corpus/<target>/, and prints the
# figures of each run: executions and coverage (libFuzzer's cov: and ft:). New inputs go to a
# scratch corpus that is thrown away; a crash, a leak, a time-out or a failed check is kept in
# BUILD_DIR/fuzz-artifacts/ and fails the script.
#
# Usage: scripts/fuzz.sh [BUILD_DIR [SECONDS]]   (defaults: build/fuzz, 60 s per target)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/fuzz}
seconds=${2:-60}
targets=(reader fields gausspick runmean_state mseed2rec)

# Reports with file and line: Debian names the symbolizer with its version.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ]; then
    ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer || command -v llvm-symbolizer-14 || true)
    export ASAN_SYMBOLIZER_PATH
fi

artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=()
for t in "${targets[@]}"; do
    echo "== fuzz $t, ${seconds} s"
    mkdir -p "$work/$t"
    log="$work/$t.log"
    if "$build/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=4096 -print_final_stats=1 -artifact_prefix="$artifacts/$t-" \
        "$work/$t" "fuzz/corpus/$t" >"$log" 2>&1; then
        grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)' "$log" || true
        grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" || true
        echo "new inputs in the scratch corpus: $(ls "$work/$t" | wc -l)"
    else
        # The report: from the first line of the fault, without the progress lines.
        sed -n '/ERROR: \|fuzz check failed\|runtime error/,$p' "$log" |
            grep -vE '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)' | head -n 80
        failed+=("$t")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzing found faults in: ${failed[*]} (inputs in $artifacts)"
    exit 1
fi
echo "fuzzing: no faults in ${#targets[@]} targets"
