# Line 40 of st02.txt (window 3) becomes 17 MB of numbers, beyond the longest line the tools
# keep; line 70 of st01.txt (window 5) gets 5 MB of further values after its record.
awk 'NR == 40 { s = "0.5"; while (length(s) < 17000000) s = s " " s; print s; next } { print }' \
    st02.txt > st02.new && mv st02.new st02.txt
awk 'NR == 70 { s = " 1.5"; while (length(s) < 5000000) s = s s; print $0 s; next } { print }' \
    st01.txt > st01.new && mv st01.new st01.txt
