# The run stopped in the windows step: no step after the records is done, the log ends failed.
! grep -q '^== windows' mtsurvey.log || { echo "the windows step completed"; exit 1; }
tail -n 1 mtsurvey.log | grep -q '^status: failed after' || exit 1
