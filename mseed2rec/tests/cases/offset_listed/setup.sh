# Records of HHZ (100 Hz) whose first sample lies, after the last sample before it:
#   0.4 of an interval later (0.094 s after 0.090 s): an offset, no instant missing;
#   2.33 intervals later (0.1573 s after 0.134 s): a gap, off the grid by +0.33;
#   3.3 intervals later (0.2303 s after 0.1973 s): a gap, off the grid by +0.3;
#   0.67 of an interval earlier (0.2636 s before 0.2703 s): an overlap, off by +0.33.
seq 0 9 | mseedpack st.mseed
seq 10 14 | mseedpack --start 2026-03-01T00:00:00.094 --append st.mseed
seq 20 24 | mseedpack --start 2026-03-01T00:00:00.1573 --append st.mseed
seq 30 34 | mseedpack --start 2026-03-01T00:00:00.2303 --append st.mseed
seq 40 44 | mseedpack --start 2026-03-01T00:00:00.2636 --append st.mseed
