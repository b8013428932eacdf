# XX.ST02.00's vertical channel misses samples 100-149: the data common to every station fall
# into two segments, 0 to 0.99 s and 1.50 to 2.99 s, and the windows of 0.5 s lie inside them
# (hand-derived: 0 and 0.5 s in the first, 1.5, 2 and 2.5 s in the second); the gap is named in
# the summary. ST02's samples are a ramp, which no window of it passes as normal: the verdicts
# are not the subject here.
mseedpack --generate 300 --channels HHZ,HHN,HHE --sta ST01 st01.mseed
mseedpack --generate 300 --channels HHZ,HHN,HHE --sta ST03 st03.mseed
seq 0 299 | awk '{ print $1, $1, $1 }' > all.txt
mseedpack --channels HHN,HHE --sta ST02 st02.mseed < all.txt
head -n 100 all.txt | awk '{ print $1 }' | mseedpack --channels HHZ --sta ST02 --append st02.mseed
tail -n 150 all.txt | awk '{ print $1 }' | mseedpack --channels HHZ --sta ST02 --start 2026-03-01T00:00:01.5Z --append st02.mseed
rm all.txt
