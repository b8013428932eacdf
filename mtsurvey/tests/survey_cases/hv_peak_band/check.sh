# The curves run from 1 to 10 Hz, 20 frequencies 10^(k/19) apart; the band 2 to 5 Hz holds those
# from k = 6 to 13, 2.069 to 4.833 Hz (hand-derived). hvpeak searched there: the band of its
# peak.txt, every window's peak inside it (window 1's highest value on the whole curve lies at
# 6.95 Hz, its highest inside the band at 2.637 Hz), the summary says so, and hv_peaks.csv holds a
# header and the three stations' rows.
for s in XX.ST01.00 XX.ST02.00 XX.ST03.00; do
    grep -qx "band 2.0691380811147897 4.8329302385717545" "results/hv/$s/peak.txt" ||
        { echo "$s: $(grep '^band' "results/hv/$s/peak.txt")"; exit 1; }
    awk 'NR > 1 && !($2 >= 2 && $2 <= 5) { exit 1 }' "results/hv/$s/window_peaks.txt" ||
        { echo "$s: a window's peak outside the band"; cat "results/hv/$s/window_peaks.txt"; exit 1; }
    grep -qx " hv_0001.txt 2.6366508987303585 1.4643377336645897" "results/hv/$s/window_peaks.txt" ||
        { echo "$s: window 1's peak is not its highest value inside the band"; exit 1; }
done
grep -qx "peaks searched from 2.069 to 4.833 Hz (the first and last frequency of the curves in the band)" \
    results/summary.txt || { echo "the summary does not give the band"; exit 1; }
[ "$(wc -l < results/hv_peaks.csv)" -eq 4 ] || { echo "hv_peaks.csv:"; cat results/hv_peaks.csv; exit 1; }
