# Each station's file holds the written segments (expect_stdout: 1, 2 and 4, 210 lines), each
# segment's lines the same samples, line for line, as mseed2rec writes for the station alone
# over the segment's span (--start its first instant, --end the instant after its last); the
# time column is the instant's index from the origin (0.30 s) times 0.01 s.
set -e
want_ls="XX.ST01.00.txt
XX.ST02.00.txt
XX.ST03.00.txt"
[ "$(ls -A out)" = "$want_ls" ] || { echo "out holds $(ls -A out)"; exit 1; }
for seg in "0 70 2026-03-01T00:00:00.30 2026-03-01T00:00:01.00 0" \
           "110 60 2026-03-01T00:00:01.40 2026-03-01T00:00:02.00 70" \
           "190 80 2026-03-01T00:00:02.20 2026-03-01T00:00:03.00 130"; do
    set -- $seg
    for s in XX.ST01.00 XX.ST02.00 XX.ST03.00; do
        [ "$(wc -l < "out/$s.txt")" -eq 210 ] || { echo "$s: not 210 lines"; exit 1; }
        mseed2rec --station "$s" --start "$3" --end "$4" st01.mseed st02.mseed st03.mseed \
            2>/dev/null | cut -d' ' -f2- > alone.txt
        sed -n "$(($5 + 1)),$(($5 + $2))p" "out/$s.txt" > part.txt
        cut -d' ' -f2- part.txt | cmp -s - alone.txt ||
            { echo "$s, lines from $5: not the station's own from $3"; exit 1; }
        awk -v f="$1" '{ want = sprintf("%.2f", (f + NR - 1) / 100)
                         if ($1 != want) { print "line " NR ": time " $1 ", want " want; exit 1 } }' part.txt
    done
done
