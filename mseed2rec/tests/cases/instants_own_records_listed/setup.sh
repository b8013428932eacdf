# Each span ends at its last sample's own instant: the third record's start plus 99 s.
sh "$(dirname "$0")/../../fixtures/drift.sh"
