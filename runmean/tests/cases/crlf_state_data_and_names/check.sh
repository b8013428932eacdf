# The names on CR LF lines name the files themselves: no file whose name ends in a carriage return.
test "$(ls | tr '\n' ' ')" = "d2.txt s1.txt s2.txt "
