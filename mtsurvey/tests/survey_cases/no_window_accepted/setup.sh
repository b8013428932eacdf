# Three stations whose records repeat a few values (i mod 7, i^2 mod 5, a constant): no window
# of them passes a normality test, so the run completes with no H/V curve.
for s in ST01 ST02 ST03; do
    awk 'BEGIN { for (i = 0; i < 1000; i++) print i % 7, (i * i) % 5, 3 }' |
        mseedpack --channels HHZ,HHN,HHE --sta $s $s.mseed
done
