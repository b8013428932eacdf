# The warning once, by the reading that decodes the record.
set -e
mseed2rec --survey XX.ST01.00 -d out st.mseed 2> err > /dev/null
[ "$(grep -c "the library warns" err)" -eq 1 ]
mseed2rec --survey XX.ST01.00 st.mseed 2> err > /dev/null
[ "$(grep -c "the library warns" err)" -eq 1 ]
