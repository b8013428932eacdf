#!/bin/sh
# same_results.sh A B: the text results (every .txt and .out file under A/results and B/results)
# are the same files with the same bytes. Prints the first difference and exits 1 otherwise.
# set_key DIR KEY VALUE: the setting KEY of DIR/survey.conf becomes VALUE.
# Read in by the campaign tests (it defines same_results and set_key; $tmp is their scratch).
# shellcheck shell=sh disable=SC2154  # $tmp: the scratch folder of the test that reads this in
same_results() {
    (cd "$1/results" && find . \( -name '*.txt' -o -name '*.out' \) -type f | LC_ALL=C sort) > "$tmp/list_a" ||
        { echo "no results in $1"; return 1; }
    (cd "$2/results" && find . \( -name '*.txt' -o -name '*.out' \) -type f | LC_ALL=C sort) > "$tmp/list_b" ||
        { echo "no results in $2"; return 1; }
    if ! cmp -s "$tmp/list_a" "$tmp/list_b"; then
        echo "the text results of $1 and $2 are not the same files:"
        diff "$tmp/list_a" "$tmp/list_b" | head -n 10
        return 1
    fi
    [ -s "$tmp/list_a" ] || { echo "no text results in $1"; return 1; }
    while IFS= read -r f; do
        if ! cmp "$1/results/$f" "$2/results/$f"; then
            diff "$1/results/$f" "$2/results/$f" | head -n 6
            return 1
        fi
    done < "$tmp/list_a"
}

set_key() {
    awk -v k="$2" -v v="$3" '$1 == k && $2 == "=" { print k " = " v; next } { print }' \
        "$1/survey.conf" > "$1/survey.conf.new" && mv "$1/survey.conf.new" "$1/survey.conf"
    grep -q "^$2 = $3\$" "$1/survey.conf" || { echo "no key $2 in $1/survey.conf"; exit 1; }
}
