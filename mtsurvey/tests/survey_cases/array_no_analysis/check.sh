# No array analysis: no phasevel step, none of its results, and the summary says why.
grep -qx "phase velocities: not computed (arrayplan plans no array analysis)" results/summary.txt ||
    { echo "summary: $(grep '^phase velocities' results/summary.txt)"; exit 1; }
for f in phasevel array.txt dispersion.txt dispersion.png psd.png lambdalim.out; do
    [ ! -e "results/$f" ] || { echo "results/$f made"; exit 1; }
done
! grep -q '^== phase velocities' mtsurvey.log || { echo "a phasevel step in the log"; exit 1; }
