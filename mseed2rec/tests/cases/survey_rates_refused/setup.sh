# XX.ST01.00 at 100 Hz, XX.ST02.00 at 50 Hz, over the same second; out/ holds an earlier
# record file of XX.ST01.00, which must stay as it was.
seq 0 99 | awk '{ print $1, $1, $1 }' | mseedpack --sta ST01 --channels HHZ,HHN,HHE st01.mseed
seq 0 49 | awk '{ print $1, $1, $1 }' | mseedpack --sta ST02 --rate 50 --channels HHZ,HHN,HHE st02.mseed
mkdir out
echo old > out/XX.ST01.00.txt
