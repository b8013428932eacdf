seq 1 3 | awk '{ print $1, $1, $1 }' | mseedpack --channels HHZ,HHN,HHE st.mseed
seq 1 3 | awk '{ print -$1, -$1, -$1 }' | mseedpack --channels HHZ,HHN,HHE --sta ST02 --loc "" --append st.mseed
