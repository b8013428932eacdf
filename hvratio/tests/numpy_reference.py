#!/usr/bin/env python3
"""Compares hvratio with an independent computation in NumPy.

Usage: numpy_reference.py HVRATIO

Writes a records file (three components of noise, trends and sines, 100 Hz) and a window list as
the window screening writes it, runs HVRATIO on them with several sets of options, and computes
the same curves here from the same text: each window's records by the same rounding of start
time and length, the least-squares line removed (numpy.polyfit), the cosine taper, numpy.fft.rfft,
the Konno-Ohmachi window over the bins 0 < f with |b log10(f / fc)| <= 2 pi (or linear
interpolation, numpy.interp, without smoothing), the horizontal mean and the ratio. Every
frequency and every ratio must agree to 1e-9 relative. Exit status 0 when all agree, 1 when any
differs, 77 (skipped) when numpy is missing.
"""
import os
import subprocess
import sys
import tempfile

try:
    import numpy as np
except ImportError:
    print("numpy is missing (Debian: apt-get install python3-numpy): comparison skipped")
    sys.exit(77)

DT = 0.01
NREC = 12000
TWIN = 20.48
STARTS = [0.0, 10.24, 71.68, 30.72, 98.0]   # out of order, overlapping, one off the 50 % grid
RTOL = 1e-9
CUT = 2.0 * np.pi


def write_inputs(work):
    rng = np.random.default_rng(20240601)
    t = np.arange(NREC) * DT
    z = rng.normal(0.0, 1.0, NREC) + 0.002 * t
    n = rng.normal(0.0, 1.3, NREC) + 2.0 * np.sin(2 * np.pi * 3.1 * t) - 0.001 * t
    e = rng.normal(0.0, 1.1, NREC) + 1.5 * np.sin(2 * np.pi * 3.1 * t + 0.4)
    with open(os.path.join(work, "rec.txt"), "w") as f:
        for k in range(NREC):
            f.write("%.2f %.6f %.6f %.6f\n" % (t[k], z[k], n[k], e[k]))
    with open(os.path.join(work, "win.txt"), "w") as f:
        f.write("%14d\n%14.8f\n%14.8f\n" % (len(STARTS), TWIN, DT))
        for s in STARTS:
            f.write("%14.8f\n" % s)


def reference(rec, opts):
    """The curves of every window, computed from the records' text."""
    nlen = int(np.trunc(TWIN / DT + 0.5))
    tlen = nlen * DT
    fn = 1.0 / (2.0 * DT)
    fmin = opts.get("fmin", 10.0 / tlen)
    fmax = opts.get("fmax", fn / 2.0)
    nfreq = opts.get("nfreq", 100)
    b = opts.get("b", 40.0)
    p = opts.get("taper", 0.05)
    fc = fmin * np.exp(np.arange(nfreq) / (nfreq - 1) * np.log(fmax / fmin))
    fc[0], fc[-1] = fmin, fmax

    m = int(np.floor(p * nlen))
    taper = np.ones(nlen)
    if m > 0:
        bell = 0.5 * (1.0 - np.cos(np.pi * np.arange(m) / m))
        taper[:m] = bell
        taper[nlen - m:] = bell[::-1]
    fbin = np.fft.rfftfreq(nlen, DT)
    idx = np.arange(nlen, dtype=float)

    def smoothed(a):
        if opts.get("smoothing", True) is False:
            return np.interp(fc, fbin, a)
        out = np.empty(nfreq)
        f = fbin[1:]
        for i, c in enumerate(fc):
            x = b * np.log10(f / c)
            inside = np.abs(x) <= CUT
            with np.errstate(invalid="ignore", divide="ignore"):
                w = np.where(x == 0.0, 1.0, (np.sin(x) / x) ** 4)
            w = w[inside]
            out[i] = np.nan if w.sum() == 0 else (w * a[1:][inside]).sum() / w.sum()
        return out

    curves = []
    for s in STARTS:
        first = int(np.trunc(s / DT + 0.5))          # index from 0 of the first record
        win = rec[first:first + nlen, 1:4]
        amplitudes = []
        for c in range(3):
            y = win[:, c]
            slope, icpt = np.polyfit(idx, y, 1)
            y = (y - (slope * idx + icpt)) * taper
            amplitudes.append(smoothed(np.abs(np.fft.rfft(y))))
        sz, sn, se = amplitudes
        if opts.get("geometric"):
            h = np.sqrt(sn * se)
        else:
            h = np.sqrt((sn * sn + se * se) / 2.0)
        with np.errstate(invalid="ignore", divide="ignore"):
            r = h / sz
        r[~(sz > 0) | ~np.isfinite(r)] = 999.0
        curves.append((fc, r))
    return curves


CASES = [
    ("defaults", [], {}),
    ("geometric, b 20, taper 0.1, own range",
     ["--horizontal", "geometric", "-b", "20", "--taper", "0.1", "--nfreq", "37",
      "--fmin", "0.8", "--fmax=30"],
     {"geometric": True, "b": 20.0, "taper": 0.1, "nfreq": 37, "fmin": 0.8, "fmax": 30.0}),
    ("no smoothing, no taper", ["--no-smoothing", "--taper", "0", "--nfreq", "300"],
     {"smoothing": False, "taper": 0.0, "nfreq": 300}),
    ("b 80 up to the Nyquist frequency", ["-b", "80", "--fmax", "50", "--fmin", "1"],
     {"b": 80.0, "fmax": 50.0, "fmin": 1.0}),
]


def main():
    hvratio = os.path.abspath(sys.argv[1])
    failed = 0
    with tempfile.TemporaryDirectory(prefix="hvratio_numpy.") as work:
        write_inputs(work)
        rec = np.loadtxt(os.path.join(work, "rec.txt"))
        for label, args, opts in CASES:
            out = os.path.join(work, "out")
            proc = subprocess.run([hvratio] + args + ["-w", "win.txt", "-o", "out", "rec.txt"],
                                  cwd=work, capture_output=True, text=True)
            if proc.returncode != 0:
                print(f"FAIL {label}: exit status {proc.returncode}: {proc.stderr.strip()}")
                failed += 1
                continue
            worst = 0.0
            problems = []
            for w, (fc, r) in enumerate(reference(rec, opts)):
                have = np.loadtxt(os.path.join(out, "hv_%04d.txt" % (w + 1)), ndmin=2)
                if have.shape != (len(fc), 2):
                    problems.append(f"window {w + 1}: {have.shape[0]} lines, want {len(fc)}")
                    continue
                for col, want in ((0, fc), (1, r)):
                    rel = np.abs(have[:, col] - want) / np.abs(want)
                    worst = max(worst, rel.max())
                    if not (rel <= RTOL).all():
                        i = int(np.argmax(rel))
                        problems.append(f"window {w + 1}, line {i + 1}, column {col + 1}: "
                                        f"{have[i, col]!r}, NumPy {want[i]!r}")
            listing = open(os.path.join(out, "windows.txt")).read().split("\n")
            want_listing = [" %d %s hv_%04d.txt" % (w + 1, repr(s).rstrip("0").rstrip(".")
                                                    if s != int(s) else "%d" % s, w + 1)
                            for w, s in enumerate(STARTS)] + [""]
            if listing != want_listing:
                problems.append(f"windows.txt {listing!r}, want {want_listing!r}")
            if problems:
                failed += 1
                print(f"FAIL {label}")
                for p in problems:
                    print("  " + p)
            else:
                print(f"ok   {label}: {len(STARTS)} windows, largest relative difference "
                      f"{worst:.1e}")
            subprocess.run(["rm", "-rf", out], check=True)
    print(f"{len(CASES) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
