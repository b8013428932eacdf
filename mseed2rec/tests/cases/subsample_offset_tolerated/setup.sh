# The east channel's samples 0.4 ms (0.04 of the interval, within 0.05) after the others'.
seq 1 3 | awk '{ print $1, $1 }' | mseedpack --channels HHZ,HHN st.mseed
seq 1 3 | mseedpack --channels HHE --start 2026-03-01T00:00:00.0004 --append st.mseed
