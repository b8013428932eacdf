#!/usr/bin/env python3
"""Checks that meancurve's memory does not grow with the number of curves it averages.

Usage: meancurve_streams_test.py PROGRAM

Averages 200 and 8000 curves of 30 records, named in a list file, and compares the peak
resident memory of the two runs. Holding the curves or their states (30 records of about 126
bytes each per curve, 30 MB for 8000) would add well over the margin on the long run;
meancurve keeps the state of one curve. The peak of a child of Python begins at the size of the
Python process (about 15 MB): a growth shows once it passes that.
"""
import os
import subprocess
import sys
import tempfile

try:
    import resource  # noqa: F401  (used by the probe; where it is missing, nothing is measured)
except ImportError:
    sys.exit(77)

FEW, MANY = 200, 8000
RECORDS = 30
MARGIN_KB = 4096


def peak_kb(program, args, cwd):
    """Peak resident memory of one run, measured in a child of its own."""
    probe = (
        "import resource, subprocess, sys\n"
        "p = subprocess.run(sys.argv[1:])\n"
        "kb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss\n"
        "if sys.platform == 'darwin': kb //= 1024  # bytes there\n"
        "print(p.returncode, kb)\n"
    )
    out = subprocess.run([sys.executable, "-c", probe, program] + args, cwd=cwd,
                         capture_output=True, text=True, check=True).stdout.split()
    if out[0] != "0":
        sys.exit(f"meancurve ended with status {out[0]} on {args!r}")
    return int(out[1])


def main():
    program = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="meancurve-streams-") as work:
        for k in range(MANY):
            with open(os.path.join(work, f"c{k}.txt"), "w") as f:
                for i in range(RECORDS):
                    f.write(f"{0.5 + 0.1 * i:.1f} {1 + (i * k) % 7}\n")
        peaks = {}
        for n in (FEW, MANY):
            with open(os.path.join(work, f"list{n}.txt"), "w") as f:
                f.write("".join(f"c{k}.txt\n" for k in range(n)))
            peaks[n] = peak_kb(program, ["-o", f"mean{n}.txt", "--list", f"list{n}.txt"], work)
            lines = sum(1 for _ in open(os.path.join(work, f"mean{n}.txt")))
            if lines != RECORDS:
                sys.exit(f"the average of {n} curves holds {lines} records, want {RECORDS}")
            print(f"{n} curves: peak {peaks[n]} kB")
        if peaks[MANY] > peaks[FEW] + MARGIN_KB:
            sys.exit(f"memory grows with the number of curves: {peaks[FEW]} kB for {FEW}, "
                     f"{peaks[MANY]} kB for {MANY}")
    print("memory does not grow with the number of curves")


if __name__ == "__main__":
    main()
