# A negative leap second (23:59:59 of 2016-12-31 left out, as a leap second the other way
# would be; activity flag bit 5: byte 36 = 0x20) in the record of samples 0-9 labelled
# from 23:59:50: sample 9 stands for 00:00:00, which the library's times put at 23:59:59;
# samples 10-19 labelled from 00:00:01, their true time. One second is left out.
seq 0 9 | mseedpack --rate 1 --start 2016-12-31T23:59:50 st.mseed
printf '\040' | dd of=st.mseed bs=1 seek=36 conv=notrunc 2>/dev/null
seq 10 19 | mseedpack --rate 1 --start 2017-01-01T00:00:01 --append st.mseed
