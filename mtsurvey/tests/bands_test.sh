#!/bin/sh
# The usable ranges that the survey marks on the dispersion curves (mtsurvey-dispersion bands) are
# the ones phasevel states in its --help: each method's band for six stations, and the
# short-wavelength end lowered by the aliasing limit of N stations, for N = 3 to 8 (and 12,
# beyond the aliasing limits given).
# Usage: bands_test.sh PHASEVEL MTSURVEY-DISPERSION. Exit status: 0 when they agree, 1 otherwise.
set -u
phasevel=$1
helper=$2
help=$("$phasevel" --help | tr '\n' ' ' | tr -s ' ')

alias=$(printf '%s\n' "$help" |
    sed -n 's/.*< 0\.02 up to kr = \([0-9., ]*\) for N = 3 to 8 stations.*/\1/p' | tr -d ',')
bands=$(printf '%s\n' "$help" | sed -n 's/.*SPAC \([0-9.]*\) <= kr <= \([0-9.]*\), CCA and ncCCA \([0-9.]*\) <= kr <= \([0-9.]*\) ([^)]*), H0 \([0-9.]*\) <= kr <= \([0-9.]*\), H1 \([0-9.]*\) <= kr <= \([0-9.]*\)\..*/spac \1 \2 cca \3 \4 nccca \3 \4 h0 \5 \6 h1 \7 \8/p')
if [ -z "$alias" ] || [ -z "$bands" ]; then
    echo "FAIL: phasevel --help no longer states its usable bands in the words this test reads"
    exit 1
fi

failures=0
for n in 3 4 5 6 7 8 12; do
    "$helper" bands --ncircle "$n" > "${TMPDIR:-/tmp}/bands_test.$$" || { echo "FAIL: bands --ncircle $n"; exit 1; }
    # The expectation: each method's stated ends, the short one no higher than the aliasing limit
    # of n stations (none beyond 8).
    if ! awk -v n="$n" -v alias="$alias" -v bands="$bands" '
        BEGIN {
            na = split(alias, lim, " ")
            nb = split(bands, b, " ")
            for (i = 1; i <= nb; i += 3) {
                hi = b[i + 2] + 0
                if (n - 2 <= na && lim[n - 2] + 0 < hi) hi = lim[n - 2] + 0
                want[b[i]] = (b[i + 1] + 0) " " hi
            }
        }
        { got[$1] = ($2 + 0) " " ($3 + 0) }
        END {
            bad = 0
            for (m in want) if (got[m] != want[m]) { print "  " m ": " got[m] ", phasevel states " want[m]; bad = 1 }
            for (m in got) if (!(m in want)) { print "  " m ": not a method phasevel states a band for"; bad = 1 }
            exit bad
        }' "${TMPDIR:-/tmp}/bands_test.$$"; then
        echo "FAIL: the usable ranges for $n stations on the circle differ from phasevel's"
        failures=$((failures + 1))
    fi
done
rm -f "${TMPDIR:-/tmp}/bands_test.$$"
[ "$failures" -eq 0 ] || exit 1
echo "usable ranges: as phasevel states them"
