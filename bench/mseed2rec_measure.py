#!/usr/bin/env python3
"""The timing of bench/mseed2rec_bench.sh: mseed2rec and its floor, round by round, alternated.

Usage: mseed2rec_measure.py REPEAT SAMPLES MSEED2REC FLOOR WORK

Runs mseed2rec on WORK/day.mseed and the floor on WORK/day.raw REPEAT times each, alternated, with
standard output to /dev/null; prints the median wall time and the peak resident memory (GNU time)
of each, the floor's own time of the writing (the last word of its standard error), and whether
the goals hold: mseed2rec within 1.5 times the floor, its memory within the samples (3 channels
of SAMPLES 32-bit values) plus 64 MiB. Exit status 1 when a goal is missed.
"""
import os, statistics, subprocess, sys, time
repeat, samples, m2r, floor, work = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
jobs = {"mseed2rec": [m2r, os.path.join(work, "day.mseed")], "floor": [floor, os.path.join(work, "day.raw")]}
wall = {k: [] for k in jobs}
write_only = []
rss = {k: 0 for k in jobs}
rss_file = os.path.join(work, "rss.txt")
for _ in range(repeat):
    for name, cmd in jobs.items():        # alternated: both meet the same conditions
        with open(os.devnull, "wb") as null:
            t0 = time.perf_counter()
            p = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", rss_file] + cmd,
                               stdout=null, stderr=subprocess.PIPE, check=True)
            wall[name].append(time.perf_counter() - t0)
            if name == "floor":  # its own time of the writing: the last line on standard error
                write_only.append(float(p.stderr.split()[-1]))
        rss[name] = max(rss[name], int(open(rss_file).read().split()[-1]))  # KiB
med = {k: statistics.median(v) for k, v in wall.items()}
ratio = med["mseed2rec"] / med["floor"]
limit_mib = 3 * samples * 4 / 2**20 + 64
for k in jobs:
    print(f"{k:<10} wall median {med[k]:6.3f} s (of {repeat}: {', '.join(f'{x:.3f}' for x in wall[k])})"
          f"   peak RSS {rss[k] / 1024:6.1f} MiB")
print(f"floor, the writing alone: median {statistics.median(write_only):.3f} s")
print(f"mseed2rec / floor: {ratio:.2f} (goal <= 1.5)")
print(f"mseed2rec peak RSS: {rss['mseed2rec'] / 1024:.1f} MiB (goal <= {limit_mib:.1f} MiB: "
      f"the samples as 32-bit values + 64 MiB)")
ok = ratio <= 1.5 and rss["mseed2rec"] / 1024 <= limit_mib
print("goals met" if ok else "GOALS NOT MET")
sys.exit(0 if ok else 1)
