seq 0 9 | awk '{ print $1, $1, $1 }' | mseedpack --net BW --sta UH3 --loc '' --channels EHZ,EHN,EHE uh3.mseed
