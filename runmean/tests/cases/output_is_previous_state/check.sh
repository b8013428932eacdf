# st.txt was replaced through a file beside it, and none is left over.
test "$(ls -A | sort | tr '\n' ' ')" = "data.txt st.txt "
