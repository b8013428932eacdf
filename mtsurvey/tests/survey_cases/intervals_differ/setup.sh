mseedpack --generate 300 --channels HHZ,HHN,HHE --sta ST01 st01.mseed
mseedpack --generate 300 --channels HHZ,HHN,HHE --sta ST02 --rate 50 st02.mseed
mseedpack --generate 300 --channels HHZ,HHN,HHE --sta ST03 st03.mseed
