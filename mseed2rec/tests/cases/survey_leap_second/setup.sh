# Records labelled in UTC across the leap second 2016-12-31T23:59:60, 1 Hz: the first ten
# samples (0-9) from 23:59:55, in records whose header flags a positive leap second
# (activity flag bit 4: byte 36 of each channel's record = 0x10), so that samples 5-9 stand
# for 23:59:60 to 00:00:03 and the library's times (without leap seconds) put sample 9 at
# 00:00:04; then samples 10-19 labelled from 00:00:04, their true time.
seq 0 19 | awk '{ print $1, -$1, 2 * $1 }' > all.txt
head -n 10 all.txt | mseedpack --channels HHZ,HHN,HHE --rate 1 --start 2016-12-31T23:59:55 st.mseed
for o in 0 512 1024; do printf '\020' | dd of=st.mseed bs=1 seek=$((o + 36)) conv=notrunc 2>/dev/null; done
tail -n 10 all.txt | mseedpack --channels HHZ,HHN,HHE --rate 1 --start 2017-01-01T00:00:04 --append st.mseed
