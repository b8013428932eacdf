#!/usr/bin/env python3
"""Checks that runmean streams: its peak memory does not grow with the length of its files.

Usage: streams_test.py PROGRAM

Runs a first and a middle pass over a short and a twenty times longer data file and compares
the peak resident memory of each run. Holding the records (64 bytes each in memory, 126 in
the file) would add well over the margin on the long run.
"""
import os
import subprocess
import sys
import tempfile

try:
    import resource  # noqa: F401  (used by the probe; where it is missing, nothing is measured)
except ImportError:
    sys.exit(77)

SHORT, LONG = 20000, 400000
MARGIN_KB = 4096


def peak_kb(program, control, cwd):
    """Peak resident memory of one run, measured in a child of its own."""
    probe = (
        "import resource, subprocess, sys\n"
        "p = subprocess.run([sys.argv[1]], input=sys.argv[2].encode())\n"
        "kb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss\n"
        "if sys.platform == 'darwin': kb //= 1024  # bytes there\n"
        "print(p.returncode, kb)\n"
    )
    out = subprocess.run([sys.executable, "-c", probe, program, control], cwd=cwd,
                         capture_output=True, text=True, check=True).stdout.split()
    if out[0] != "0":
        sys.exit(f"runmean ended with status {out[0]} on {control!r}")
    return int(out[1])


def main():
    program = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="runmean-streams-") as work:
        peaks = {}
        for n in (SHORT, LONG):
            with open(os.path.join(work, f"d{n}.txt"), "w") as f:
                for i in range(n):
                    f.write(f"{i * 0.01:.2f} {1 + i % 7}\n")
            first = peak_kb(program, f"0\n1 2\n0\nst{n}.txt\nd{n}.txt\ns{n}.txt\n", work)
            middle = peak_kb(program, f"0\n3 4\n1e30\ns{n}.txt\nd{n}.txt\nm{n}.txt\n", work)
            lines = sum(1 for _ in open(os.path.join(work, f"m{n}.txt")))
            if lines != n:
                sys.exit(f"the middle pass over {n} records wrote {lines}")
            peaks[n] = (first, middle)
            print(f"{n} records: peak {first} kB (first pass), {middle} kB (middle pass)")
        for k, kind in enumerate(("first", "middle")):
            if peaks[LONG][k] > peaks[SHORT][k] + MARGIN_KB:
                sys.exit(f"the {kind} pass grows with its input: {peaks[SHORT][k]} kB for "
                         f"{SHORT} records, {peaks[LONG][k]} kB for {LONG}")
    print("memory does not grow with the input")


if __name__ == "__main__":
    main()
