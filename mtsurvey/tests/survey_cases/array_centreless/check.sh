# arrayplan plans CCA alone for a centreless array (its ncCCA needs the centre): phasevel runs it
# alone, and the results hold its curve, the table and the pictures, no other method's curve.
[ -f results/phasevel/cca.txt ] || { echo "no cca.txt"; exit 1; }
for m in spac nccca h0 h1; do [ ! -e results/phasevel/$m.txt ] || { echo "$m.txt written"; exit 1; }; done
grep -qx "phase velocities (phasevel): cca; 3 windows, 100 frequencies from 3.90625 to 25 Hz" results/summary.txt ||
    { echo "summary: $(grep '^phase velocities' results/summary.txt)"; exit 1; }
grep -qx "  cca    0.25 <= kr <= 1.7" results/summary.txt || { echo "no usable range of cca for 4 stations"; exit 1; }
[ "$(head -n 1 results/dispersion.txt)" = "# f_Hz cca_c_m/s cca_c_low_m/s cca_c_high_m/s spread_%" ] || { echo "table: $(head -n 1 results/dispersion.txt)"; exit 1; }
grep -q "^radius 20$" results/array.txt && [ "$(grep -c '^circle records/XX.ST0[1-4].00.txt ' results/array.txt)" -eq 4 ] &&
    ! grep -q "^center" results/array.txt || { cat results/array.txt; exit 1; }
# The azimuths left out: equally spaced from 0 in the order of the circle.
[ "$(awk '$1 == "circle" { printf "%s ", $3 }' results/array.txt)" = "0 90 180 270 " ] || { echo "azimuths"; exit 1; }
if command -v gnuplot > /dev/null 2>&1; then
    [ -s results/dispersion.png ] && [ -s results/psd.png ] || { echo "no dispersion.png or psd.png"; exit 1; }
fi
