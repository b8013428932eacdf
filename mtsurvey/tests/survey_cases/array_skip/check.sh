# skip = 1 leaves out SPAC, H0 and H1: phasevel runs CCA and ncCCA.
for m in cca nccca; do [ -f results/phasevel/$m.txt ] || { echo "no $m.txt"; exit 1; }; done
for m in spac h0 h1; do [ ! -e results/phasevel/$m.txt ] || { echo "$m.txt written"; exit 1; }; done
grep -qx "phase velocities (phasevel): cca nccca; 3 windows, 100 frequencies from 3.90625 to 25 Hz" results/summary.txt ||
    { echo "summary: $(grep '^phase velocities' results/summary.txt)"; exit 1; }
