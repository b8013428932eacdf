# Each channel's record with a time correction of +0.5 s in its header (bytes 40-43,
# 5000 units of 0.0001 s, big-endian); the vertical channel's says it is not applied yet
# (activity flag bit 1 clear), the north one's that it is (byte 36 = 0x02). The east
# channel's record has none.
seq 0 9 | awk '{ print $1, $1, $1 }' | mseedpack --channels HHZ,HHN,HHE st.mseed
for o in 0 512; do printf '\000\000\023\210' | dd of=st.mseed bs=1 seek=$((o + 40)) conv=notrunc 2>/dev/null; done
printf '\002' | dd of=st.mseed bs=1 seek=$((512 + 36)) conv=notrunc 2>/dev/null
