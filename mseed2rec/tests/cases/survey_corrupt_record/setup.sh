# Two stations, one file each; the first Steim-2 frame of st02.mseed's second record (its HHN's
# first) overwritten with 0xFF bytes. out/ holds an earlier file of XX.ST01.00, which must stay.
seq 1 1000 | awk '{ print $1, $1, $1 }' | mseedpack --sta ST01 --channels HHZ,HHN,HHE st01.mseed
seq 1 1000 | awk '{ print $1, $1, $1 }' | mseedpack --sta ST02 --channels HHZ,HHN,HHE st02.mseed
printf '\377\377\377\377\377\377\377\377\377\377\377\377\377\377\377\377' |
    dd of=st02.mseed bs=1 seek=576 conv=notrunc 2>/dev/null
mkdir out
echo old > out/XX.ST01.00.txt
