# Two stations in one file; out/ holds an earlier file of XX.ST01.00, and a folder where
# XX.ST02.00's file would go: its file cannot be written, after XX.ST01.00's has been.
seq 0 99 | awk '{ print $1, $1, $1 }' | mseedpack --sta ST01 --channels HHZ,HHN,HHE st.mseed
seq 0 99 | awk '{ print $1, $1, $1 }' | mseedpack --sta ST02 --channels HHZ,HHN,HHE --append st.mseed
mkdir -p out/XX.ST02.00.txt
echo old > out/XX.ST01.00.txt
