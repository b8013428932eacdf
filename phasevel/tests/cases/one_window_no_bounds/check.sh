# One window: c and the ratio where they can be formed, never c_low or c_high (no standard error).
for m in spac cca nccca h0 h1; do
  test "$(wc -l < out/$m.txt)" -eq 6 || exit 1
  head -n 1 out/$m.txt | grep -qx '# f_Hz c_m/s c_low_m/s c_high_m/s ratio (nan: not formed)' || exit 1
  awk 'NR > 1 && ($3 != "nan" || $4 != "nan") { exit 1 }' out/$m.txt || exit 1
  awk 'NR > 1 && $5 != "nan" { n++ } END { exit n == 5 ? 0 : 1 }' out/$m.txt || exit 1
done
test "$(sed 1d out/windows.txt)" = " 1 1" || exit 1
