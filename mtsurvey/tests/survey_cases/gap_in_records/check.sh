# The run's temporary folder is gone, no results were made, the log ends on the failure.
[ ! -e results ] && [ -z "$(ls -d .mtsurvey-run.* 2>/dev/null)" ] || { echo "left behind: $(ls -a)"; exit 1; }
tail -n 1 mtsurvey.log | grep -q '^status: failed after' || exit 1
