# Samples 0-9 and 15-24 of the vertical channel: samples 10-14 (0.10 to 0.14 s) missing.
seq 0 24 | awk '{ print $1, $1, $1 }' > all.txt
head -n 10 all.txt | mseedpack --channels HHZ,HHN,HHE st.mseed
tail -n 15 all.txt | mseedpack --channels HHN,HHE --start 2026-03-01T00:00:00.10 --append st.mseed
tail -n 10 all.txt | mseedpack --channels HHZ --start 2026-03-01T00:00:00.15 --append st.mseed
