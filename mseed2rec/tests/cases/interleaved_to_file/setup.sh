# Three channels of five samples, their records interleaved (HHZ, HHN, HHE, HHZ, ...).
printf '1 -1 100\n2 -2 200\n3 -3 300\n4 -4 400\n2147483647 -2147483648 0\n' |
    mseedpack --channels HHZ,HHN,HHE --encoding int32 --reclen 128 st01.mseed
