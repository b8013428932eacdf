# Line 3 of data.txt becomes 17 MB of digits: longer than any line the tools keep.
awk 'NR == 3 { s = "3"; while (length(s) < 17000000) s = s s; print s; next } { print }' \
    data.txt > data.new && mv data.new data.txt
