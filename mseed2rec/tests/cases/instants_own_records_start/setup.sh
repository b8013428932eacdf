# Sample 100 stands at its own record's 06:51:40.0694, before --start (the first record's
# grid would put it at 06:51:40.0695, after): the lines begin with sample 101.
sh "$(dirname "$0")/../../fixtures/drift.sh"
