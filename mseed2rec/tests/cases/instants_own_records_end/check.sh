set -e
[ "$(wc -l < out.txt)" -eq 201 ]
[ "$(tail -n 1 out.txt)" = "200 200 -200 400" ]
