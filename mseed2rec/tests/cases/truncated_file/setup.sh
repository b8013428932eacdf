# Two whole 512-byte records and 200 bytes of a third.
seq 1 1000 | mseedpack --encoding int32 st.mseed
head -c 1224 st.mseed > cut.mseed
