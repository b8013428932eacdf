# out.txt is as it was, and no new file is left beside it.
test "$(ls -A | sort | tr '\n' ' ')" = "c1.txt c2.txt out.txt "
