#!/bin/sh
# same_results.sh A B: the text results (every .txt, .out and .csv file under A/results and
# B/results) are the same files with the same bytes. Prints the first difference and exits 1
# otherwise.
# set_key DIR KEY VALUE: the setting KEY of DIR/survey.conf becomes VALUE.
# campaign_csv DIR=STATUS...: the campaign.csv that a campaign of the surveys in these folders
# (named so, relative to the working folder, no comma or quote in them) with these statuses
# writes: the header of their hv_peaks.csv after "survey,status"; each complete or kept survey's
# rows after its name and status; a failed or unrun survey's name and status, the other cells
# empty.
# Read in by the campaign tests (it defines these functions; $tmp is their scratch).
# shellcheck shell=sh disable=SC2154  # $tmp: the scratch folder of the test that reads this in
same_results() {
    (cd "$1/results" && find . \( -name '*.txt' -o -name '*.out' -o -name '*.csv' \) -type f | LC_ALL=C sort) > "$tmp/list_a" ||
        { echo "no results in $1"; return 1; }
    (cd "$2/results" && find . \( -name '*.txt' -o -name '*.out' -o -name '*.csv' \) -type f | LC_ALL=C sort) > "$tmp/list_b" ||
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

campaign_csv() {
    cc_head=
    for cc_pair in "$@"; do
        cc_d=${cc_pair%=*}
        if [ -f "$cc_d/results/hv_peaks.csv" ]; then
            cc_head=$(head -n 1 "$cc_d/results/hv_peaks.csv")
            break
        fi
    done
    echo "survey,status,$cc_head"
    for cc_pair in "$@"; do
        cc_d=${cc_pair%=*}
        cc_st=${cc_pair##*=}
        case $cc_st in
            complete | kept) awk -v p="$cc_d,$cc_st," 'NR > 1 { print p $0 }' "$cc_d/results/hv_peaks.csv" ;;
            *) printf '%s\n' "$cc_head" | awk -F , -v p="$cc_d,$cc_st" '{ printf "%s", p; for (i = 1; i <= NF; i++) printf ","; print "" }' ;;
        esac
    done
}
