#!/bin/sh
# Runs the example driver run.sh into a fresh temporary folder and checks the shape of what it
# wrote: every result file is there, gausspick accepted exactly the windows that make_survey.py
# planted as clean (and so their number), lambdalim answered every frequency, hvratio wrote one
# curve per accepted window, runmean's final state has the width of a state record on every line
# and peaks at the planted site resonance (within the smoothing's resolution), and the three
# pictures are PNG images of a sensible size. The folder is removed when every check passes and kept otherwise.
#
# Usage: examples/check_outputs.sh [BIN_DIR]   (default build/release of this repository)
# Exit status: 0 when every check passes, 1 otherwise.
#
# The survey's settings come from a sourced file; od's bytes are split into words on purpose.
# shellcheck disable=SC1091,SC2154,SC2046
set -eu

here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$(dirname "$here")/build/release}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/example_outputs.XXXXXX")
failures=0

bad() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! sh "$here/run.sh" "$bin" "$tmp" > "$tmp/run.log" 2>&1; then
    cat "$tmp/run.log"
    echo "FAIL: run.sh ended with an error; its folder is kept: $tmp"
    exit 1
fi
cd "$tmp"

for f in fragment.sh gausspick.in gausspick.out windows.txt lambdalim.out hv/windows.txt \
         hv/hv_0001.txt hv_mean.txt summary.txt records.png average.png lambdamax.png \
         survey/survey.sh survey/planted.txt survey/st01.mseed survey/st01.txt; do
    [ -s "$f" ] || bad "$f is missing or empty"
done
[ "$failures" -eq 0 ] || { echo "run.sh output kept in $tmp"; exit 1; }

. ./survey/survey.sh

# gausspick: the planted count, and the planted verdict of every window.
accepted=$(sed -n 1p gausspick.out | tr -d ' ')
[ "$accepted" = "$planted_accepted" ] || bad "gausspick accepted $accepted windows, planted $planted_accepted"
[ "$(wc -l < gausspick.out)" -eq $((3 + planted_accepted)) ] \
    || bad "gausspick.out has $(wc -l < gausspick.out) lines, expected $((3 + planted_accepted))"
got=$(awk '{ printf "%s ", $3 }' windows.txt)
want=$(awk '!/^#/ { printf "%s ", $3 }' survey/planted.txt)
[ "$got" = "$want" ] || bad "window verdicts: got $got, planted $want"
grep -q "windows accepted: $planted_accepted of $nwin" run.log || bad "the summary does not give the accepted count"

# lambdalim: one line of two values per frequency of the noise-to-signal curve.
[ "$(wc -l < lambdalim.out)" -eq "$(wc -l < survey/nsr.txt)" ] \
    || bad "lambdalim.out has $(wc -l < lambdalim.out) lines for $(wc -l < survey/nsr.txt) frequencies"
awk 'NF != 2 || $2 <= 0 { exit 1 }' lambdalim.out || bad "lambdalim.out holds a line that is not f, v > 0"

# hvratio: one curve per accepted window, listed in hv/windows.txt.
[ "$(wc -l < hv/windows.txt)" -eq "$accepted" ] \
    || bad "hv/windows.txt lists $(wc -l < hv/windows.txt) curves for $accepted accepted windows"
[ "$(ls hv/hv_*.txt | wc -l)" -eq "$accepted" ] || bad "hv/ holds $(ls hv/hv_*.txt | wc -l) curves"

# runmean: the final state, one 125-character record per frequency, counts within 1..accepted.
[ "$(wc -l < hv_mean.txt)" -eq "$(wc -l < hv/hv_0001.txt)" ] \
    || bad "hv_mean.txt has $(wc -l < hv_mean.txt) records for $(wc -l < hv/hv_0001.txt) frequencies"
awk -v n="$planted_accepted" 'length($0) != 125 || NF != 8 || $4 < 1 || $4 > n { exit 1 }' hv_mean.txt \
    || bad "hv_mean.txt holds a record that is not a final state of 1 to $planted_accepted values"

# The mean curve peaks at the planted resonance, within the half-power half-width of the
# smoothing window (b = 40: a factor 10^(1/40), 5.9 %), and the summary says so.
awk -v f0="$resonance_hz" '$2 != 999 && (best == "" || $2 > best) { best = $2; f = $1 }
     END { r = f / f0; exit !(r <= 10 ^ (1 / 40) && r >= 10 ^ (-1 / 40)) }' hv_mean.txt \
    || bad "the mean H/V curve does not peak within 5.9 % of the planted $resonance_hz Hz"
grep -q "resonance planted at $resonance_hz Hz" summary.txt || bad "summary.txt does not give the planted resonance"

# The pictures: the PNG signature, an image header of at least 800 x 600 pixels, some substance.
for p in records.png average.png lambdamax.png; do
    sig=$(od -An -tx1 -N8 "$p" | tr -d ' \n')
    [ "$sig" = "89504e470d0a1a0a" ] || { bad "$p is not a PNG file"; continue; }
    set -- $(od -An -tu1 -j16 -N8 "$p")
    w=$(( ($1 << 24) + ($2 << 16) + ($3 << 8) + $4 ))
    h=$(( ($5 << 24) + ($6 << 16) + ($7 << 8) + $8 ))
    if [ "$w" -lt 800 ] || [ "$h" -lt 600 ]; then bad "$p is $w x $h pixels"; fi
    [ "$(wc -c < "$p")" -ge 20000 ] || bad "$p has only $(wc -c < "$p") bytes"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; run.sh output kept in $tmp"
    exit 1
fi
rm -rf "$tmp"
echo "example outputs: all checks passed ($accepted of $nwin windows accepted, as planted)"
