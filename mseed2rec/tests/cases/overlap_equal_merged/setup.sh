# Samples 0-9, then again samples 5-14 (five of them the same): one span of 15 samples.
seq 0 14 | awk '{ print $1, -$1, 2 * $1 }' > all.txt
head -n 10 all.txt | mseedpack --channels HHZ,HHN,HHE st.mseed
tail -n 10 all.txt | mseedpack --channels HHZ,HHN,HHE --start 2026-03-01T00:00:00.05 --append st.mseed
