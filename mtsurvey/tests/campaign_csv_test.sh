#!/bin/sh
# shellcheck source-path=SCRIPTDIR
# campaign.csv from the surveys' tables of peaks (campaign.sh's mts_peaks_table, read in as the
# campaign reads it), on made-up tables of three columns and survey names that a spreadsheet
# would misread: the header after "survey,status"; a complete or kept survey's rows after its
# name and status; a failed, unrun or tableless survey as one row of empty cells; names quoted
# as RFC 4180 says (a comma, a quote, a blank at an end) and a ' before one that begins like a
# formula (=, +, -, @); a table of other columns left out with a message. The expected file is
# written out by hand.
# Usage: campaign_csv_test.sh CAMPAIGN_SH. Exit status: 0 when it matches; 1 otherwise.
set -u
campaign_sh=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/campaign_csv.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/logs"
printf '%s\n' "station,f0,clear" "XX.A.00,2.5,pass" "XX.B.00,999,fail" > "$tmp/t1.csv"
printf '%s\n' "station,f0,clear" "XX.C.00,3.25,pass" > "$tmp/t2.csv"
printf '%s\n' "station,f0" "XX.D.00,1" > "$tmp/t3.csv"
# Three lines per survey: status, name, table (as mts_table writes them).
printf '%s\n' \
    complete "north,site" "$tmp/t1.csv" \
    failed "=SUM(A1)" "$tmp/t1.csv" \
    kept "-east" "$tmp/t2.csv" \
    not-run " lead" "$tmp/none.csv" \
    complete 'say "hi"' "$tmp/none.csv" \
    complete "other" "$tmp/t3.csv" \
    complete "@home" "$tmp/t2.csv" > "$tmp/logs/peaks.list"
cat > "$tmp/want.csv" <<'EOF'
survey,status,station,f0,clear
"north,site",complete,XX.A.00,2.5,pass
"north,site",complete,XX.B.00,999,fail
'=SUM(A1),failed,,,
'-east,kept,XX.C.00,3.25,pass
" lead",not-run,,,
"say ""hi""",complete,,,
other,complete,,,
'@home,complete,XX.C.00,3.25,pass
EOF
# shellcheck source=../campaign.sh
. "$campaign_sh"
# shellcheck disable=SC2034  # read by mts_peaks_table
mts_logdir=$tmp/logs
mts_peaks_table 2> "$tmp/err"
if ! cmp -s "$tmp/want.csv" "$tmp/logs/campaign.csv"; then
    echo "FAIL: campaign.csv differs from the one written out by hand:"
    diff "$tmp/want.csv" "$tmp/logs/campaign.csv"
    exit 1
fi
grep -qx "mtsurvey: campaign: other: its hv_peaks.csv has other columns than the first survey's; left out of campaign.csv" \
    "$tmp/err" || { echo "FAIL: no message for the table of other columns:"; cat "$tmp/err"; exit 1; }
[ ! -e "$tmp/logs/campaign.csv.new" ] || { echo "FAIL: campaign.csv.new is left"; exit 1; }
echo "campaign.csv: all checks passed"
