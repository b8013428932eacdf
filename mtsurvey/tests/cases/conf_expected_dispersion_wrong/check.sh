# Nothing made: no results, no temporary folder; the log ends on the failure.
[ ! -e results ] || { echo "results made"; exit 1; }
[ -z "$(ls -d .mtsurvey-run.* 2>/dev/null)" ] || { echo "temporary folder left"; exit 1; }
tail -n 1 mtsurvey.log | grep -q '^status: failed after [0-9]* s$' || { echo "log: $(tail -n 1 mtsurvey.log)"; exit 1; }
