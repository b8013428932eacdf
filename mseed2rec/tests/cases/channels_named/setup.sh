# Orientation codes 1 and 2 instead of N and E, and a second band (LH) of Z/N/E.
seq 1 3 | awk '{ print $1, 10 * $1, 100 * $1 }' | mseedpack --channels HHZ,HH1,HH2 st.mseed
seq 1 3 | awk '{ print 0, 0, 0 }' | mseedpack --channels LHZ,LHN,LHE --rate 1 --append st.mseed
