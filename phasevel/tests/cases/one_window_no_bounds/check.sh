# One window: c and the ratio where they can be formed, never c_low or c_high (no standard error).
for m in spac cca nccca h0 h1; do
  test "$(wc -l < out/$m.txt)" -eq 5 || exit 1
  awk '$3 != 999 || $4 != 999 { exit 1 }' out/$m.txt || exit 1
  awk '$5 != 999 { n++ } END { exit n == 5 ? 0 : 1 }' out/$m.txt || exit 1
done
test "$(cat out/windows.txt)" = " 1 1" || exit 1
