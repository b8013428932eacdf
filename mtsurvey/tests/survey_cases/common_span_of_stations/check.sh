grep -qx "records: from 2026-03-01T00:00:01.000000Z, 100 Hz (interval 0.01 s), 1 segment of data common to every station" results/summary.txt ||
    { echo "summary: $(sed -n 3p results/summary.txt)"; exit 1; }
grep -qx "segment 1: 2026-03-01T00:00:01.000000Z to 2026-03-01T00:00:09.990000Z, 900 samples, 3 windows" results/summary.txt ||
    { echo "summary: $(sed -n 4p results/summary.txt)"; exit 1; }
grep -qx "candidate windows: 3 of 2.56 s, overlap 0 %" results/summary.txt || { echo "no 3 windows"; exit 1; }
