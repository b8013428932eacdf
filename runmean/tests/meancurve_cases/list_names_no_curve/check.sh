test "$(ls -A | sort | tr '\n' ' ')" = "list.txt out.txt "
