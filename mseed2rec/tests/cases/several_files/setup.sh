# One file per channel; the east channel in Steim-1, little-endian.
printf '10\n11\n12\n' | mseedpack --channels EHZ z.mseed
printf '20\n21\n22\n' | mseedpack --channels EHN n.mseed
printf '30\n31\n32\n' | mseedpack --channels EHE --encoding steim1 --little-endian e.mseed
