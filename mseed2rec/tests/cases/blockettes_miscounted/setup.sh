# The vertical channel's record (the first 512 bytes) with a fixed header that counts two
# blockettes where it holds one (its blockette 1000): byte 39 set to 2.
seq 0 9 | awk '{ print $1, -$1, 2 * $1 }' | mseedpack --channels HHZ,HHN,HHE st.mseed
printf '\002' | dd of=st.mseed bs=1 seek=39 conv=notrunc 2>/dev/null
