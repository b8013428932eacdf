# The first Steim-2 frame of the second record overwritten with 0xFF bytes.
seq 1 1000 | mseedpack st.mseed
printf '\377\377\377\377\377\377\377\377\377\377\377\377\377\377\377\377' |
    dd of=st.mseed bs=1 seek=576 conv=notrunc 2>/dev/null
