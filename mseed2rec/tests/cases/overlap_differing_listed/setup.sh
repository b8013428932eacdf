# Samples 0-9, then samples 5-14 of the north channel again, sample 7 changed.
seq 0 14 | awk '{ print $1, $1, $1 }' > all.txt
head -n 10 all.txt | mseedpack --channels HHZ,HHN,HHE st.mseed
tail -n 10 all.txt | mseedpack --channels HHZ,HHE --start 2026-03-01T00:00:00.05 --append st.mseed
tail -n 10 all.txt | awk '{ print ($1 == 7 ? 70 : $1) }' |
    mseedpack --channels HHN --start 2026-03-01T00:00:00.05 --append st.mseed
