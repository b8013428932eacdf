#!/bin/sh
# A survey whose station has a gap, against the same survey without it: the gap splits the
# common data into two segments, the windows lie inside them only, and each window that both
# runs lay (the same instants of the same samples) gets the same verdict and, byte for byte, the
# same H/V curve of every station.
#
# The records: three stations, 1000 instants at 100 Hz of Gaussian noise (a fixed seed, made by
# awk, packed by mseedpack as 32-bit integers). In the gapped survey XX.ST02.00's vertical
# channel misses the 128 samples from 3.84 s to 5.11 s; windows of 1.28 s (128 samples), no
# overlap. Hand-derived: without the gap the windows start at 0, 1.28, ..., 7.68 s (7); with it,
# segment 1 (0 to 3.83 s, 384 instants) holds those at 0, 1.28 and 2.56 s, segment 2 (5.12 to
# 9.99 s, 488 instants) those at 5.12, 6.40 and 7.68 s: six windows shared, the one at 3.84 s
# lost in the gap.
# Usage: gap_test.sh MTSURVEY MSEEDPACK. Exit status: 0 when every check passes, 1 otherwise (the
# scratch folder is then kept).
set -u
mtsurvey=$1
mseedpack=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/gap_test.XXXXXX")

fail() {
    echo "FAIL: $*"
    echo "scratch folder kept: $tmp"
    exit 1
}

# Gaussian noise, three columns, 1000 lines, seed $1 (Box-Muller on awk's rand, as integers).
noise() {
    awk -v seed="$1" 'BEGIN {
        srand(seed)
        for (k = 0; k < 1000; k++) {
            line = ""
            for (c = 0; c < 3; c++) {
                u = 1 - rand(); v = rand()
                line = line (c ? " " : "") int(1000 * sqrt(-2 * log(u)) * cos(6.283185307179586 * v))
            }
            print line
        }
    }'
}

for survey in whole gapped; do
    mkdir "$tmp/$survey"
    printf '%s\n' 'center = XX.ST01.00' 'circle = XX.ST02.00 XX.ST03.00' 'radius = 20' \
        'window = 1.28' > "$tmp/$survey/survey.conf"
    for i in 1 2 3; do
        noise "$i" > "$tmp/st0$i.txt"
        if [ "$survey" = gapped ] && [ "$i" = 2 ]; then
            # The horizontals whole, the vertical without lines 385 to 512 (3.84 to 5.11 s).
            awk '{ print $2, $3 }' "$tmp/st02.txt" |
                "$mseedpack" --channels HHN,HHE --sta ST02 --encoding int32 "$tmp/$survey/st02.mseed" || exit 1
            awk 'NR <= 384 { print $1 }' "$tmp/st02.txt" |
                "$mseedpack" --channels HHZ --sta ST02 --encoding int32 --append "$tmp/$survey/st02.mseed" || exit 1
            awk 'NR > 512 { print $1 }' "$tmp/st02.txt" |
                "$mseedpack" --channels HHZ --sta ST02 --encoding int32 --start 2026-03-01T00:00:05.12Z \
                    --append "$tmp/$survey/st02.mseed" || exit 1
        else
            "$mseedpack" --channels HHZ,HHN,HHE --sta "ST0$i" --encoding int32 "$tmp/$survey/st0$i.mseed" \
                < "$tmp/st0$i.txt" || exit 1
        fi
    done
    "$mtsurvey" run "$tmp/$survey" > "$tmp/$survey.out" 2>&1 || { cat "$tmp/$survey.out"; fail "mtsurvey run on the $survey survey"; }
done

# The windows: number, segment, start (s from the origin), verdict.
starts() { awk '{ printf "%s:%s ", $2, $3 }' "$tmp/$1/results/windows.txt"; }
[ "$(starts whole)" = "1:0.00 1:1.28 1:2.56 1:3.84 1:5.12 1:6.40 1:7.68 " ] || fail "windows without the gap: $(starts whole)"
[ "$(starts gapped)" = "1:0.00 1:1.28 1:2.56 2:5.12 2:6.40 2:7.68 " ] || fail "windows with the gap: $(starts gapped)"

# The summary names the gap and the two segments.
summary=$tmp/gapped/results/summary.txt
grep -q '^gap XX.ST02.00.HHZ from 2026-03-01T00:00:03.830000Z to 2026-03-01T00:00:05.120000Z, 128 samples missing$' "$summary" ||
    fail "the summary does not name the gap: $(cat "$summary")"
for seg in '1: 2026-03-01T00:00:00.000000Z to 2026-03-01T00:00:03.830000Z, 384 samples, 3 windows' \
    '2: 2026-03-01T00:00:05.120000Z to 2026-03-01T00:00:09.990000Z, 488 samples, 3 windows'; do
    grep -qx "segment $seg" "$summary" || fail "the summary does not name segment $seg: $(cat "$summary")"
done

# Each shared window: the same verdict, and the same curve of every station. The curve of a
# window is hv_NNNN.txt at its position among the accepted windows of its run.
awk '$4 == 1 { print $3 }' "$tmp/whole/results/windows.txt" > "$tmp/whole.accepted"
awk '$4 == 1 { print $3 }' "$tmp/gapped/results/windows.txt" > "$tmp/gapped.accepted"
shared=0
for t in 0.00 1.28 2.56 5.12 6.40 7.68; do
    vw=$(awk -v t="$t" '$3 == t { print $4 }' "$tmp/whole/results/windows.txt")
    vg=$(awk -v t="$t" '$3 == t { print $4 }' "$tmp/gapped/results/windows.txt")
    [ "$vw" = "$vg" ] || fail "the window at $t s: verdict $vw without the gap, $vg with it"
    [ "$vw" = 1 ] || continue
    kw=$(grep -nx "$t" "$tmp/whole.accepted" | cut -d: -f1)
    kg=$(grep -nx "$t" "$tmp/gapped.accepted" | cut -d: -f1)
    for s in XX.ST01.00 XX.ST02.00 XX.ST03.00; do
        cmp "$tmp/whole/results/hv/$s/$(printf 'hv_%04d.txt' "$kw")" \
            "$tmp/gapped/results/hv/$s/$(printf 'hv_%04d.txt' "$kg")" ||
            fail "station $s, the window at $t s: the curves differ"
    done
    shared=$((shared + 1))
done
[ "$shared" -ge 4 ] || fail "only $shared of the six shared windows accepted: too few to compare"

rm -rf "$tmp"
echo "a gap in one station: two segments, the windows inside them, $shared shared windows with the same curves"
