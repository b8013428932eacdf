# Two little-endian 64-bit float records of 128 bytes (9 samples each, from byte 56); the last
# one's header made to count 32 samples (bytes 30-31, little-endian), reaching past the file's end.
seq 1 18 | mseedpack --encoding float64 --little-endian --reclen 128 st.mseed
printf '\040\000' | dd of=st.mseed bs=1 seek=158 conv=notrunc 2>/dev/null
