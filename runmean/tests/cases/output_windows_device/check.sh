# Nothing but the data file and the empty previous-state file of the first pass.
test "$(ls | sort | tr '\n' ' ')" = "data.txt st.txt " && test ! -s st.txt
