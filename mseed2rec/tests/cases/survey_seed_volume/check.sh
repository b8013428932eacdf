# The note once, though the survey reads the file twice.
set -e
mseed2rec --survey XX.ST01.00 -d out vol.seed 2> err > /dev/null
[ "$(grep -c "control headers passed over" err)" -eq 1 ]
