# Both links stay links to where they pointed; the file they lead to was replaced, and nothing
# is left over beside it.
test -L out.txt && test "$(readlink out.txt)" = mid.txt
test -L mid.txt && test "$(readlink mid.txt)" = results/real.txt
test "$(ls -A results)" = real.txt
test "$(ls -A | sort | tr '\n' ' ')" = "data.txt mid.txt out.txt results st.txt "
