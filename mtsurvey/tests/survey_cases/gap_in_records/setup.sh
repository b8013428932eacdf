# XX.ST02.00's vertical channel misses samples 100-149.
mseedpack --generate 300 --channels HHZ,HHN,HHE --sta ST01 st01.mseed
mseedpack --generate 300 --channels HHZ,HHN,HHE --sta ST03 st03.mseed
seq 0 299 | awk '{ print $1, $1, $1 }' > all.txt
mseedpack --channels HHN,HHE --sta ST02 st02.mseed < all.txt
head -n 100 all.txt | awk '{ print $1 }' | mseedpack --channels HHZ --sta ST02 --append st02.mseed
tail -n 150 all.txt | awk '{ print $1 }' | mseedpack --channels HHZ --sta ST02 --start 2026-03-01T00:00:01.5Z --append st02.mseed
rm all.txt
