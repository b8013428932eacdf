# Sample 200 stands at its own record's 06:53:20.0693, before --end (the first record's grid
# would put it at 06:53:20.0695, after): the lines are samples 0 to 200.
sh "$(dirname "$0")/../../fixtures/drift.sh"
