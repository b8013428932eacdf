grep -qx "common span: 900 samples of 0.01 s from 2026-03-01T00:00:01.000000Z" results/summary.txt ||
    { echo "summary: $(sed -n 3p results/summary.txt)"; exit 1; }
grep -qx "candidate windows: 3 of 2.56 s, overlap 0 %" results/summary.txt || { echo "no 3 windows"; exit 1; }
