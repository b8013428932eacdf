# Nothing else left in out/: no half-made file beside the old one.
want="XX.ST01.00.txt
XX.ST02.00.txt"
[ "$(ls -A out)" = "$want" ] || { echo "out holds $(ls -A out)"; exit 1; }
