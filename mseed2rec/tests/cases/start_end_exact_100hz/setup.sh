# --start 0.4 ms after the instant 0.00 (0.04 of an interval) and --end 0.4 ms after the
# instant 0.03: the lines are the instants 0.01, 0.02 and 0.03, exactly.
seq 0 99 | awk '{ print $1, $1, $1 }' | mseedpack --channels HHZ,HHN,HHE st.mseed
