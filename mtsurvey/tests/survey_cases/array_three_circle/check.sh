# Three stations on the circle and the centre: arrayplan plans SPAC, CCA, ncCCA, H0 and H1, and
# phasevel, which needs four circle stations for ncCCA (its noise estimate), runs the other four.
# The azimuths of survey.conf go into phasevel's array. Without four circle stations phasevel
# estimates no noise-to-signal ratio, and lambdalim does not run.
for m in spac cca h0 h1; do [ -f results/phasevel/$m.txt ] || { echo "no $m.txt"; exit 1; }; done
[ ! -e results/phasevel/nccca.txt ] || { echo "nccca.txt written"; exit 1; }
grep -qx "phase velocities (phasevel): spac cca h0 h1; 3 windows, 20 frequencies from 3.90625 to 25 Hz" results/summary.txt ||
    { echo "summary: $(grep '^phase velocities' results/summary.txt)"; exit 1; }
grep -q "^phase velocities: nccca left out: phasevel: --methods names nccca, which needs at least four circle stations" mtsurvey.log ||
    { echo "the log does not say why ncCCA is left out"; exit 1; }
[ "$(awk '$1 != "#"' results/array.txt)" = "radius 20
center records/XX.ST01.00.txt
circle records/XX.ST02.00.txt 10
circle records/XX.ST03.00.txt 135
circle records/XX.ST04.00.txt 250.5" ] || { cat results/array.txt; exit 1; }
grep -qx "lambda_max: not computed (no noise-to-signal ratio: no nsr file in survey.conf, and phasevel's nsr.txt holds no frequency)" results/summary.txt ||
    { echo "summary: $(grep '^lambda_max' results/summary.txt)"; exit 1; }
[ ! -e results/lambdalim.out ] || { echo "lambdalim ran"; exit 1; }
