# gausspick accepts 2 of the 3 windows of this random walk (its own verdict, not the subject
# here: the span and the windows laid over it are).
# XX.ST01.00 from 00:00:00 (1000 samples), XX.ST02.00 from 00:00:01, XX.ST03.00 from 00:00:00.5,
# all at 100 Hz: the span they all cover is 00:00:01.00 to 00:00:09.99, 900 samples.
mseedpack --generate 1000 --channels HHZ,HHN,HHE --sta ST01 st01.mseed
mseedpack --generate 1000 --channels HHZ,HHN,HHE --sta ST02 --start 2026-03-01T00:00:01Z st02.mseed
mseedpack --generate 1000 --channels HHZ,HHN,HHE --sta ST03 --start 2026-03-01T00:00:00.5Z st03.mseed
