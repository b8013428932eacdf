# Two 32-bit integer records of 128 bytes (18 samples each, from byte 56); the first one's header
# made to count 32 samples (bytes 30-31, big-endian): the other 14 would be the next record's bytes.
seq 1 36 | mseedpack --encoding int32 --reclen 128 st.mseed
printf '\000\040' | dd of=st.mseed bs=1 seek=30 conv=notrunc 2>/dev/null
