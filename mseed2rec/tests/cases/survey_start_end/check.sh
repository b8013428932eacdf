# The first line of each segment, its time the instant's index from the origin (0.01 s) times
# 0.01 s, its samples S*10000 + C*1000 + i (tests/fixtures/survey.sh); and the last line.
set -e
for want in "1 0.29 10030 11030 12030" "71 1.39 10140 11140 12140" "131 2.04 10205 11205 12205" \
            "136 2.19 10220 11220 12220" "165 2.48 10249 11249 12249"; do
    set -- $want
    have=$(sed -n "${1}p" out/XX.ST01.00.txt)
    [ "$have" = "$2 $3 $4 $5" ] || { echo "line $1: '$have', want '$2 $3 $4 $5'"; exit 1; }
done
[ "$(wc -l < out/XX.ST01.00.txt)" -eq 165 ]
