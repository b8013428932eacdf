# 4096 bytes of a fixed pseudo-random sequence after one good record.
seq 1 10 | mseedpack st.mseed
awk 'BEGIN { srand(7); for (i = 0; i < 4096; i++) printf "%c", int(rand() * 255) + 1 }' >> st.mseed
