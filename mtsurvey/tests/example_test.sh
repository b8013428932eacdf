#!/bin/sh
# The README's example: `mtsurvey example` then `mtsurvey run` into a fresh temporary folder, and
# the results checked against what the example's generator planted (make_survey.py):
#   - arrayplan's control record from survey.conf: one station at the centre, six on the circle,
#     all components, 30 m written as 0.030 km, nothing skipped;
#   - the records: one segment of twenty minutes, no gap; gausspick's verdicts: windows 3
#     (footsteps), 7 (vehicle burst) and 11 (dead station) rejected, the other eleven of the
#     fourteen accepted;
#   - every station's H/V curves averaged over those eleven windows, its peak f0 at the resonance
#     planted in the records: 3 Hz (make_survey.py's RESONANCE_HZ) within the half-power
#     half-width of hvratio's smoothing window at b = 40 (5.9 %), so 2.82 to 3.18 Hz; the planted
#     peak (up to 3 times, quality factor 4) reliable (3 of 3 criteria) and clear at every
#     station, in the summary and in hv_peaks.csv (a header and a row per station);
#   - phasevel ran every method on the array of survey.conf (azimuths 0 to 300 degrees), and
#     lambdalim answered each frequency of phasevel's noise-to-signal ratio;
#   - each method's usable velocities (results/dispersion.txt) against what the method reads from
#     the planted dispersion and noise level, and phasevel's noise-to-signal ratio against the
#     planted one, within tolerances that the sampling error of the records sets
#     (example_dispersion.py, which says how);
#   - the summary sets each method's curve against the planted one (expected_dispersion);
#   - the pictures are PNG images of a sensible size; no temporary folder is left; the log ends
#     on "complete".
# Usage: example_test.sh MTSURVEY [GENERATOR] (make_survey.py, whose constants are what the
# records hold; by default the copy beside a build tree's mtsurvey). Exit status: 0 when every
# check passes, 1 otherwise (the folder is then kept).
set -u
mtsurvey=$1
generator=${2:-$(dirname "$mtsurvey")/share/make_survey.py}
generator=$(cd "$(dirname "$generator")" && pwd)/$(basename "$generator")
here=$(cd "$(dirname "$0")" && pwd)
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
         lambdalim.in lambdalim.out records.png hv.png lambdamax.png hv_peaks.csv array.txt \
         dispersion.txt dispersion.png psd.png phasevel/spac.txt phasevel/cca.txt \
         phasevel/nccca.txt phasevel/h0.txt phasevel/h1.txt phasevel/nsr.txt phasevel/psd.txt \
         phasevel/windows.txt; do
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
grep -qx "candidate windows: 14 of 81.92 s, overlap 0 %" summary.txt || bad "summary.txt: candidate windows"
grep -qx "segment 1: 2026-03-01T00:00:00.000000Z to 2026-03-01T00:19:59.990000Z, 120000 samples, 14 windows" summary.txt ||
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

# The array that phasevel read: the radius and azimuths of survey.conf.
[ "$(awk '$1 == "circle" { printf "%s ", $3 } $1 == "radius" || $1 == "center" { printf "%s ", $2 }' array.txt)" = \
    "30 records/XX.ST01.00.txt 0 60 120 180 240 300 " ] || bad "array.txt: $(cat array.txt)"
# lambdalim on phasevel's estimate of the noise-to-signal ratio: one line per frequency of it.
n=$(wc -l < phasevel/nsr.txt | tr -d ' ')
if [ "$n" -le 20 ] || [ "$(wc -l < lambdalim.out | tr -d ' ')" -ne "$n" ]; then
    bad "lambdalim.out has $(wc -l < lambdalim.out) lines for the $n of phasevel/nsr.txt"
fi
grep -q "^lambda_max: from .* m (f = .* Hz) to .* m (f = .* Hz), $n frequencies, from phasevel's nsr.txt$" summary.txt ||
    bad "summary.txt: lambda_max"

# The dispersion curves against the planted ones, and the summary's lines on them.
python3 "$here/example_dispersion.py" "$generator" "$tmp/example" || bad "the recovered dispersion"
grep -qx "phase velocities (phasevel): spac cca nccca h0 h1; 11 windows, 40 frequencies from 0.7 to 6 Hz" summary.txt ||
    bad "summary.txt: phase velocities"
grep -qx "expected dispersion (planted_dispersion.txt) against each method's usable velocities:" summary.txt ||
    bad "summary.txt: the planted dispersion"
for m in spac cca nccca h0 h1; do
    grep -q "^ *$m  *[0-9][0-9]*  *-*[0-9]*\.[0-9]  *[0-9]*\.[0-9]  *-*[0-9]*\.[0-9]  *[0-9]*\.[0-9]*$" summary.txt ||
        bad "summary.txt: no deviations of $m from the planted curve"
done

# The pictures: the PNG signature, an image of at least 800 x 600 pixels, some substance.
for p in records.png hv.png lambdamax.png dispersion.png psd.png; do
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
