#!/bin/sh
# same_results.sh A B: the text results (every .txt and .out file under A/results and B/results)
# are the same files with the same bytes. Prints the first difference and exits 1 otherwise.
# Read in by the campaign tests (it defines same_results).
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
