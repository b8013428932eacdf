# c2.txt was replaced through a file beside it, and none is left over.
test "$(ls -A | sort | tr '\n' ' ')" = "c1.txt c2.txt "
