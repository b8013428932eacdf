# The run completes over the two segments; its temporary folder (and the records in it) is gone.
[ -z "$(ls -d .mtsurvey-run.* 2>/dev/null)" ] || { echo "left behind: $(ls -a)"; exit 1; }
tail -n 1 mtsurvey.log | grep -q '^status: complete after' || exit 1
