seq 0 9 | awk '{ print $1, $1 }' | mseedpack --channels HHZ,HHN st.mseed
seq 0 9 | mseedpack --channels HHE --start 2026-03-01T00:00:01 --append st.mseed
