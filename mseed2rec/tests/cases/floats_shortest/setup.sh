# 32-bit floats (0.1 is 0.100000001490116... as a float) and 64-bit floats, 40 Hz.
printf '0.1\n-2.5\n1e-7\n' | mseedpack --channels BHZ --encoding float32 --rate 40 st.mseed
printf '0.1\n0.3333333333333333\n-1e300\n' | mseedpack --channels BHN --encoding float64 --rate 40 --append st.mseed
printf '1\n-32768\n32767\n' | mseedpack --channels BHE --encoding int16 --rate 40 --little-endian --append st.mseed
