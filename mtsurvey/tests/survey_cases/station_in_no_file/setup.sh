mseedpack --generate 300 --channels HHZ,HHN,HHE --sta ST01 st01.mseed
mseedpack --generate 300 --channels HHZ,HHN,HHE --sta ST02 st02.mseed
