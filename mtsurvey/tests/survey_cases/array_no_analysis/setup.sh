# One station: arrayplan plans no array analysis. gausspick accepts the 3 windows of
# mseedpack's random walk.
mseedpack --generate 1000 --channels HHZ,HHN,HHE --sta ST01 st01.mseed
