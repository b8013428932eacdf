seq 0 99 | awk '{ print $1, $1, $1 }' | mseedpack --channels HHZ,HHN,HHE st.mseed
