# Every pass replaced st.txt through a file beside it: none of those is left over.
test "$(ls -A | sort | tr '\n' ' ')" = "d1.txt d2.txt d3.txt st.txt "
