#!/bin/sh
# shellcheck source-path=SCRIPTDIR
# The H/V results do not depend on runmean_log, and are ratios: the example survey run three
# times, with runmean_log = 0 (as make_survey.py writes it), with runmean_log = 1 (the mean of
# log10 H/V, which a summary once showed as if it were a ratio: 0.496 for a peak of 3.1), and
# with the key left out (its default):
#   - the summary's H/V lines, hv_peaks.csv, every station's hvpeak files (stats.txt,
#     window_peaks.txt, peak.txt, peak.csv) and hv.png are the same bytes in the three runs;
#   - they are ratios: every station's A0 lies between 2 and 5 (the resonance planted in the
#     records amplifies the horizontal motion up to 3 times; its logarithm would be below 0.7),
#     and the mean curve drawn (stats.txt's A) is 10 to the power of meancurve's mean of log10
#     H/V in the runmean_log = 1 run, to 10 significant digits, at every frequency;
#   - mean.txt holds what runmean_log says: the default's is the runmean_log = 0 run's, byte for
#     byte, and the summary says which mean it holds.
# Usage: hv_log_test.sh MTSURVEY. Exit status: 0 when every check passes; 1 otherwise (the
# scratch folder is then kept).
set -u
mtsurvey=$1
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/hv_log.XXXXXX")
# shellcheck source=same_results.sh
. "$here/same_results.sh"
failures=0

bad() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

"$mtsurvey" example "$tmp/ratio" > "$tmp/example.log" 2>&1 || { cat "$tmp/example.log"; echo "FAIL: mtsurvey example"; exit 1; }
grep -qx "runmean_log = 0" "$tmp/ratio/survey.conf" || { echo "FAIL: the example sets no runmean_log = 0"; exit 1; }
cp -R "$tmp/ratio" "$tmp/log"
set_key "$tmp/log" runmean_log 1
cp -R "$tmp/ratio" "$tmp/default"
grep -v '^runmean_log = ' "$tmp/ratio/survey.conf" > "$tmp/default/survey.conf"
for r in ratio log default; do
    "$mtsurvey" run "$tmp/$r" > "$tmp/$r.out" 2>&1 || { cat "$tmp/$r.out"; echo "FAIL: mtsurvey run ($r)"; exit 1; }
done
cd "$tmp" || exit 1

stations="XX.ST01.00 XX.ST02.00 XX.ST03.00 XX.ST04.00 XX.ST05.00 XX.ST06.00 XX.ST07.00"
# The summary's H/V section, but its last line (what mean.txt holds).
hv_lines() {
    sed -n '/^H\/V per station:/,/^H\/V peak expected at /p' "$1/results/summary.txt"
}
hv_lines ratio > ratio.hv
[ "$(wc -l < ratio.hv)" -ge 12 ] || bad "the summary's H/V section is missing: $(cat ratio.hv)"
for r in log default; do
    hv_lines "$r" > "$r.hv"
    cmp -s ratio.hv "$r.hv" || { diff ratio.hv "$r.hv"; bad "the summary's H/V lines of the $r run differ"; }
    for f in hv_peaks.csv hv.png; do
        cmp -s "ratio/results/$f" "$r/results/$f" || bad "$f of the $r run differs"
    done
    for s in $stations; do
        for f in stats.txt window_peaks.txt peak.txt peak.csv; do
            cmp -s "ratio/results/hv/$s/$f" "$r/results/hv/$s/$f" || bad "hv/$s/$f of the $r run differs"
        done
    done
done

for s in $stations; do
    # A0 as the summary shows it (the sixth field of the station's line) and as hvpeak wrote it.
    a0=$(awk -v s="$s" '$1 == s { print $6 }' log/results/summary.txt)
    awk -v a="$a0" 'BEGIN { exit !(a + 0 >= 2 && a + 0 <= 5) }' || bad "$s: A0 '$a0' in the summary is no ratio near 3"
    a0=$(awk -F , -v s="$s" '$1 == s { print $4 }' log/results/hv_peaks.csv)
    awk -v a="$a0" 'BEGIN { exit !(a + 0 >= 2 && a + 0 <= 5) }' || bad "$s: A0 '$a0' in hv_peaks.csv is no ratio near 3"
    # stats.txt's A (free-form, after a header line) against 10^(mean.txt's mean of log10).
    awk 'NR == FNR { if (FNR > 1) a[FNR - 1] = $2; next }
        { n++; r = 10 ^ $2; d = (r - a[FNR]) / a[FNR]; if (d < 0) d = -d; if (d > 1e-9) bad++ }
        END { exit !(n == 100 && bad == 0) }' "log/results/hv/$s/stats.txt" "log/results/hv/$s/mean.txt" ||
        bad "$s: the mean curve is not 10 to the power of meancurve's mean of log10 H/V"
    cmp -s "ratio/results/hv/$s/mean.txt" "default/results/hv/$s/mean.txt" ||
        bad "$s: the default's mean.txt is not the mean of the ratios"
done
grep -qx "mean.txt (meancurve) holds the running mean of the ratios' common logarithms (runmean_log = 1)" \
    log/results/summary.txt || bad "the summary of the runmean_log = 1 run does not say what mean.txt holds"
grep -qx "mean.txt (meancurve) holds the running mean of the ratios themselves (runmean_log = 0)" \
    default/results/summary.txt || bad "the summary of the default run does not say what mean.txt holds"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; the folder is kept: $tmp"
    exit 1
fi
cd / && rm -rf "$tmp"
echo "H/V results in ratio units whatever runmean_log says: all checks passed"
