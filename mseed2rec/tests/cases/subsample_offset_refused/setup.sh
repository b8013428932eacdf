# The east channel's samples 2 ms (0.2 of the interval) after the others'.
seq 1 20 | awk '{ print $1, $1 }' | mseedpack --channels HHZ,HHN st.mseed
seq 1 20 | mseedpack --channels HHE --start 2026-03-01T00:00:00.002 --append st.mseed
