#!/bin/sh
# The README's example: `mtsurvey example` then `mtsurvey run` into a fresh temporary folder, and
# the results checked against what the example's generator planted (make_survey.py):
#   - arrayplan's control record from survey.conf: one station at the centre, six on the circle,
#     all components, 30 m written as 0.030 km, nothing skipped;
#   - the records: one segment of ten minutes, no gap; gausspick's verdicts: windows 3
#     (footsteps), 7 (vehicle burst) and 11 (dead station) rejected, the other eleven of the
#     fourteen accepted;
#   - every station's H/V curves averaged over those eleven windows, its peak f0 at the resonance
#     planted in the records: 3 Hz (make_survey.py's RESONANCE_HZ) within the half-power
#     half-width of hvratio's smoothing window at b = 40 (5.9 %), so 2.82 to 3.18 Hz; the planted
#     peak (up to 3 times, quality factor 4) reliable (3 of 3 criteria) and clear (5 of 6) at
#     every station, in the summary and in hv_peaks.csv (a header and a row per station);
#   - lambdalim answered each of the 39 frequencies of nsr.txt (1 to 20 Hz by 0.5 Hz);
#   - the pictures are PNG images of a sensible size; no temporary folder is left; the log ends
#     on "complete".
# Usage: example_test.sh MTSURVEY. Exit status: 0 when every check passes, 1 otherwise (the
# folder is then kept).
set -u
mtsurvey=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/example_outputs.XXXXXX")
failures=0

bad() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! "$mtsurvey" example "$tmp/example" > "$tmp/example.log" 2>&1 ||
    ! "$mtsurvey" run "$tmp/example" > "$tmp/run.log" 2>&1; then
    cat "$tmp/example.log" "$tmp/run.log"
    echo "FAIL: mtsurvey example or run ended with an error; the folder is kept: $tmp"
    exit 1
fi
cd "$tmp/example/results" || exit 1

stations="XX.ST01.00 XX.ST02.00 XX.ST03.00 XX.ST04.00 XX.ST05.00 XX.ST06.00 XX.ST07.00"
for f in summary.txt arrayplan.in fragment.sh gausspick.in gausspick.out windows.txt \
         lambdalim.in lambdalim.out records.png hv.png lambdamax.png hv_peaks.csv; do
    [ -s "$f" ] || bad "$f is missing or empty"
done
for s in $stations; do
    for f in mean.txt stats.txt window_peaks.txt peak.txt peak.csv; do
        [ -s "hv/$s/$f" ] || bad "hv/$s/$f is missing or empty"
    done
done

[ "$(cat arrayplan.in)" = "1 1 6 3 0.030 0" ] || bad "arrayplan.in holds '$(cat arrayplan.in)'"

# The planted verdicts of the fourteen windows (planted.txt of make_survey.py).
got=$(awk '{ printf "%s ", $4 }' windows.txt)
[ "$got" = "1 1 0 1 1 1 0 1 1 1 0 1 1 1 " ] || bad "window verdicts: $got"
grep -qx "windows accepted: 11 of 14 (rejected: 3 7 11)" summary.txt || bad "summary.txt: windows accepted"
grep -qx "candidate windows: 14 of 40.96 s, overlap 0 %" summary.txt || bad "summary.txt: candidate windows"
grep -qx "segment 1: 2026-03-01T00:00:00.000000Z to 2026-03-01T00:09:59.990000Z, 60000 samples, 14 windows" summary.txt ||
    bad "summary.txt: the one segment of the records"
grep -qx "gaps: none" summary.txt || bad "summary.txt: gaps"

# Each station: eleven windows averaged; f0 at the planted resonance, reliable and clear.
for s in $stations; do
    line=$(grep "^$s " summary.txt) || { bad "summary.txt has no line for $s"; continue; }
    # shellcheck disable=SC2086  # the fields of the station's line
    set -- $line
    [ "$2" = 11 ] || bad "$s: $2 windows averaged, not 11"
    awk -v f="$3" 'BEGIN { exit !(f + 0 >= 2.82 && f + 0 <= 3.18) }' ||
        bad "$s: H/V peak at $3 Hz, not at the planted resonance (2.82 to 3.18 Hz)"
    [ "$4 $8 $9" = "+/- reliable 3/3," ] || bad "$s: the summary's line reads '$line'"
    [ "$(awk '$4 == 11' "hv/$s/mean.txt" | wc -l)" -gt 0 ] || bad "$s: no frequency averaged over 11 windows"
    # The station's row of hv_peaks.csv: its 11 windows, reliable and clear.
    awk -F , -v s="$s" 'NR == 1 { for (i = 1; i <= NF; i++) c[$i] = i; next }
        $1 == s { n++; ok = $c["windows"] == 11 && $c["reliable"] == "pass" && $c["clear"] == "pass" }
        END { exit !(n == 1 && ok) }' hv_peaks.csv || bad "$s: its row of hv_peaks.csv is not 11 windows, reliable and clear"
done
[ "$(wc -l < hv_peaks.csv)" -eq 8 ] || bad "hv_peaks.csv has $(wc -l < hv_peaks.csv) lines, not a header and 7 rows"

# The summary sets the peaks against the resonance planted at 3 Hz (make_survey.py).
grep -q "^H/V peak expected at 3 Hz: the stations' f0 lie from " summary.txt ||
    bad "summary.txt does not set the peaks against the planted resonance"

[ "$(wc -l < lambdalim.out)" -eq 39 ] || bad "lambdalim.out has $(wc -l < lambdalim.out) lines, not 39"
grep -q "^lambda_max: from .* m (f = .* Hz) to .* m (f = .* Hz), 39 frequencies$" summary.txt ||
    bad "summary.txt: lambda_max"

# The pictures: the PNG signature, an image of at least 800 x 600 pixels, some substance.
for p in records.png hv.png lambdamax.png; do
    sig=$(od -An -tx1 -N8 "$p" | tr -d ' \n')
    [ "$sig" = "89504e470d0a1a0a" ] || { bad "$p is not a PNG file"; continue; }
    # shellcheck disable=SC2046  # the eight bytes of the image header, one word each
    set -- $(od -An -tu1 -j16 -N8 "$p")
    w=$((($1 << 24) + ($2 << 16) + ($3 << 8) + $4))
    h=$((($5 << 24) + ($6 << 16) + ($7 << 8) + $8))
    if [ "$w" -lt 800 ] || [ "$h" -lt 600 ]; then bad "$p is $w x $h pixels"; fi
    [ "$(wc -c < "$p")" -ge 20000 ] || bad "$p has only $(wc -c < "$p") bytes"
done

cd "$tmp/example" || exit 1
[ -z "$(ls -d .mtsurvey-run.* 2>/dev/null)" ] || bad "a temporary folder is left"
tail -n 1 mtsurvey.log | grep -q '^status: complete after [0-9]* s$' || bad "the log does not end on complete"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; the folder is kept: $tmp"
    exit 1
fi
cd / && rm -rf "$tmp"
echo "example outputs: all checks passed"
