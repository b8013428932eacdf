# 16-bit integer records whose blockette 1000 is made to name the DWWSSN encoding (byte 52 of
# each record = 32): DWWSSN samples are 16-bit two's complement integers, as these are.
seq 0 9 | awk '{ print $1 - 5, 1000 * $1, -32768 + $1 }' |
    mseedpack --channels HHZ,HHN,HHE --encoding int16 --reclen 128 st.mseed
for o in 0 128 256; do printf '\040' | dd of=st.mseed bs=1 seek=$((o + 52)) conv=notrunc 2>/dev/null; done
