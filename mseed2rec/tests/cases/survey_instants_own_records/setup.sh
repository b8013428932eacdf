# As for one station: sample 100 stands at its own record's 06:51:40.0694, before --start, and
# sample 200 at 06:53:20.0693, before --end: the segment is samples 101 to 200, its times
# their own records'.
sh "$(dirname "$0")/../../fixtures/drift.sh"
