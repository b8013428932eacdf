#!/usr/bin/env python3
"""The timing harness of the benchmarks.

Usage: measure.py JOBS TIMES

JOBS holds one job a line: "label rounds stdin out program args...", stdin "-" for none. The jobs
run round by round, interleaved, so that all of them meet the same conditions on a shared machine.
For each job it prints the median wall and CPU time of its rounds and its peak resident memory,
and appends "label wall cpu rss_kb" to TIMES. The peak resident memory is the program's own, as
/usr/bin/time reports it (a child forked from this interpreter would count the interpreter's
pages); without /usr/bin/time it is the forked child's.
"""
import os
import statistics
import sys
import tempfile
import time


def main() -> None:
    jobs_path, times_path = sys.argv[1], sys.argv[2]
    jobs = []
    for line in open(jobs_path):
        f = line.split()
        if f:
            jobs.append({"label": f[0], "rounds": int(f[1]), "stdin": f[2], "out": f[3],
                         "cmd": f[4:], "wall": [], "cpu": [], "rss": 0})
    timed = os.access("/usr/bin/time", os.X_OK)
    rss_fd, rss_file = tempfile.mkstemp(prefix="rss.")
    os.close(rss_fd)
    try:
        for rnd in range(max(j["rounds"] for j in jobs)):
            for j in jobs:
                if rnd >= j["rounds"]:
                    continue
                cmd = (["/usr/bin/time", "-f", "%M", "-o", rss_file] if timed else []) + j["cmd"]
                fin = open(j["stdin"] if j["stdin"] != "-" else os.devnull, "rb")
                fout = open(j["out"], "wb")
                t0 = time.perf_counter()
                pid = os.fork()
                if pid == 0:
                    os.dup2(fin.fileno(), 0)
                    os.dup2(fout.fileno(), 1)
                    os.execv(cmd[0], cmd)
                _, status, ru = os.wait4(pid, 0)
                wall = time.perf_counter() - t0
                fin.close()
                fout.close()
                code = os.waitstatus_to_exitcode(status)
                if code != 0:
                    sys.exit(f"{j['label']}: exit status {code}")
                j["wall"].append(wall)
                j["cpu"].append(ru.ru_utime + ru.ru_stime)
                rss = int(open(rss_file).read().split()[-1]) if timed else ru.ru_maxrss  # kB
                j["rss"] = max(j["rss"], rss)
    finally:
        os.remove(rss_file)
    with open(times_path, "a") as t:
        for j in jobs:
            wall = statistics.median(j["wall"])
            cpu = statistics.median(j["cpu"])
            print(f"{j['label']:<16} wall {wall:7.3f} s   cpu {cpu:7.3f} s"
                  f"   peak RSS {j['rss'] / 1024:6.1f} MB   (median of {j['rounds']})")
            print(j["label"], wall, cpu, j["rss"], file=t)


if __name__ == "__main__":
    main()
