# The band lies above the curves (1 to 10 Hz): hvpeak refuses it, the run stops in the H/V step
# naming the setting, and no results are put in place.
[ ! -e results ] || { echo "a results folder was made"; exit 1; }
grep -q '^== windows' mtsurvey.log || { echo "the windows step did not complete"; exit 1; }
! grep -q '^== H/V' mtsurvey.log || { echo "the H/V step completed"; exit 1; }
tail -n 1 mtsurvey.log | grep -q '^status: failed after' || exit 1
