seq 1 20 | awk '{ print $1, $1 }' | mseedpack --channels HHZ,HHN st.mseed
seq 1 10 | mseedpack --channels HHE --rate 50 --append st.mseed
