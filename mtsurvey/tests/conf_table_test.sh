#!/bin/sh
# The README's table of survey.conf's keys is the one that the table of keys (conf_keys.cpp)
# gives: `mtsurvey-conf --readme` against the table rows of the README's "### survey.conf"
# section, line for line.
# Usage: conf_table_test.sh README MTSURVEY_CONF. Exit status 0 when they are the same, 1 with
# their differences otherwise.
set -u
readme=$1
conf=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/conf_table.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
awk '/^### survey.conf$/ { s = 1; next } s && /^#/ { exit } s && /^\|/ { print }' "$readme" > "$tmp/readme"
"$conf" --readme > "$tmp/table" || { echo "FAIL: mtsurvey-conf --readme"; exit 1; }
if ! diff "$tmp/table" "$tmp/readme"; then
    echo "FAIL: the README's survey.conf table (>) is not the table of keys (<): paste \`mtsurvey-conf --readme\`"
    exit 1
fi
echo "the README's survey.conf table is the table of keys"
