# XX.ST02.00's samples 3 ms (0.3 of an interval) after XX.ST01.00's: off the instants, all of
# them; no instant has a sample of every channel.
seq 0 99 | awk '{ print $1, $1, $1 }' | mseedpack --sta ST01 --channels HHZ,HHN,HHE st01.mseed
seq 0 99 | awk '{ print $1, $1, $1 }' |
    mseedpack --sta ST02 --start 2026-03-01T00:00:00.003 --channels HHZ,HHN,HHE st02.mseed
mkdir out
