#!/usr/bin/env python3
"""Compares hvpeak with an independent computation in NumPy.

Usage: numpy_reference.py HVPEAK

Makes sets of window curves (a damped-oscillator resonance whose frequency and level vary from
window to window, times lognormal noise; missing values 999 and zeros here and there), writes
them as hvratio writes its curves, runs HVPEAK on each set, and computes the same results here
from the same text, written from the definitions of the H/V guidelines (SESAME 2004): numpy's
mean and std (ddof=1) of log10 H/V per frequency; each window's peak by numpy.argmax; f0 and A0
by numpy.polyfit of degree 2 through the highest point of the mean log curve and its two
neighbours (in log10 f), the vertex and its value; sigma_f by numpy.std (ddof=1) of the windows'
peak frequencies; sigma_A(f0) by numpy.interp of the log standard deviation over log10 f; the
peaks of the curves one standard deviation above and below; the nine criteria with the
guidelines' thresholds. Every number must agree to 1e-9 relative (hvpeak rounds what it computes
to 10 significant digits), every value taken from the curves exactly, every verdict exactly. Exit status 0 when all agree, 1 when any differs, 77 (skipped)
when numpy is missing.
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

RTOL = 1e-9
MISSING = 999.0


# ---------------------------------------------------------------------------------------------
# The curves
# ---------------------------------------------------------------------------------------------

def oscillator(f, fn, zeta):
    r = f / fn
    return 1.0 / np.sqrt((1.0 - r * r) ** 2 + (2.0 * zeta * r) ** 2)


def make_curves(rng, f, nw, fn, zeta, level, scatter, noise, holes=0.0, rise=None, second=None):
    """nw curves: a resonance at fn (each window's fn scattered lognormally by `scatter` in
    log10), scaled so that its top is near `level`, times lognormal noise of `noise` in log10;
    a fraction `holes` of the values missing (999) or 0; `rise` adds a climb below 1 Hz;
    `second` = (fn2, level2) a second resonance."""
    curves = []
    top = oscillator(fn * np.sqrt(1 - 2 * zeta * zeta), fn, zeta)
    for _ in range(nw):
        fw = fn * 10 ** rng.normal(0.0, scatter)
        a = 1.0 + (level - 1.0) * oscillator(f, fw, zeta) / top
        if rise is not None:
            a = a + rise * np.maximum(0.0, 1.0 - f) ** 2
        if second is not None:
            a = a + (second[1] - 1.0) * oscillator(f, second[0] * fw / fn, zeta) / top
        a = a * 10 ** rng.normal(0.0, noise, f.size)
        if holes > 0:
            u = rng.random(f.size)
            a[u < holes / 2] = MISSING
            a[(u >= holes / 2) & (u < holes)] = 0.0
        curves.append(a)
    return curves


def write_curve(path, f, a):
    with open(path, "w") as out:
        for x, y in zip(f, a):
            out.write(" %s %s\n" % (repr(float(x)), repr(float(y))))


def read_curve(path):
    f, a = [], []
    with open(path) as inp:
        for line in inp:
            x, y = line.split()[:2]
            f.append(float(x))
            a.append(float(y))
    return np.array(f), np.array(a)


# ---------------------------------------------------------------------------------------------
# The reference computation
# ---------------------------------------------------------------------------------------------

def vertex(x, y, i):
    """Degree-2 fit (exact through three points) in x around i: the vertex and its value."""
    c = np.polyfit(x[i - 1:i + 2], y[i - 1:i + 2], 2)
    xv = -c[1] / (2 * c[0])
    return xv, np.polyval(c, xv)


def peak(f, logy, lo, hi):
    """Highest defined value of logy on indices lo..hi, refined; (f, logy, index, edge) or None."""
    idx = [i for i in range(lo, hi + 1) if not np.isnan(logy[i])]
    if not idx:
        return None
    i = idx[int(np.argmax(logy[idx]))]
    edge = i in (lo, hi)
    if edge or np.isnan(logy[i - 1]) or np.isnan(logy[i + 1]):
        return f[i], logy[i], i, edge
    xv, yv = vertex(np.log10(f), logy, i)
    return 10 ** xv, yv, i, edge


def band_thresholds(f0):
    # The guidelines' table; a band holds its lower edge.
    if f0 < 0.2:
        return 0.25 * f0, 3.0
    if f0 < 0.5:
        return 0.20 * f0, 2.5
    if f0 < 1.0:
        return 0.15 * f0, 2.0
    if f0 < 2.0:
        return 0.10 * f0, 1.78
    return 0.05 * f0, 1.58


def reference(f, curves, lw, fmin, fmax):
    nan = float("nan")
    data = np.array(curves)
    ok = (data != MISSING) & (data != 0.0)
    logs = np.where(ok, np.log10(np.where(ok, data, 1.0)), nan)
    n = ok.sum(axis=0)
    mu = np.array([np.mean(logs[ok[:, k], k]) if n[k] > 0 else nan for k in range(f.size)])
    s = np.array([np.std(logs[ok[:, k], k], ddof=1) if n[k] > 1 else nan
                  for k in range(f.size)])
    inband = np.nonzero((f >= fmin) & (f <= fmax))[0]
    lo, hi = inband[0], inband[-1]

    # Each window's peak.
    wpeaks = []
    for w in range(len(curves)):
        idx = [k for k in range(lo, hi + 1) if ok[w, k]]
        if idx:
            k = idx[int(np.argmax(data[w, idx]))]
            wpeaks.append((f[k], data[w, k]))
        else:
            wpeaks.append(None)
    pf = np.array([p[0] for p in wpeaks if p is not None])
    sigma_f = np.std(pf, ddof=1) if pf.size > 1 else nan

    res = {"stats": (n, mu, s), "wpeaks": wpeaks, "sigma_f": sigma_f,
           "windows_with_peak": pf.size, "band": (f[lo], f[hi])}
    pk = peak(f, mu, lo, hi)
    if pk is None:
        res.update(f0=nan, A0=nan, sigma_A_f0=nan, edge=False, f_minus=nan, f_plus=nan)
        res["verdicts"] = [False] * 9
        return res
    f0, ya0, _, edge = pk
    a0 = 10 ** ya0
    # sigma_A at f0: s interpolated in log10 f between the two grid points around f0.
    k = np.searchsorted(f, f0, side="right") - 1
    if f[k] == f0:
        sf0 = s[k]
    else:
        sf0 = np.interp(np.log10(f0), np.log10(f[k:k + 2]), s[k:k + 2])
    sigma_a_f0 = 10 ** sf0

    a = 10 ** mu
    sa = 10 ** s
    nw = len(curves)
    v = []
    v.append(f0 > 10.0 / lw)
    v.append(lw * nw * f0 > 200.0)
    rng3 = (f > 0.5 * f0) & (f < 2.0 * f0)
    lim = 2.0 if f0 >= 0.5 else 3.0
    v.append(bool(rng3.any()) and not np.isnan(sa[rng3]).any() and bool((sa[rng3] < lim).all()))
    lower = (f >= f0 / 4) & (f <= f0) & ~np.isnan(a)
    upper = (f >= f0) & (f <= 4 * f0) & ~np.isnan(a)
    below = a < a0 / 2
    v.append(bool((lower & below).any()))
    v.append(bool((upper & below).any()))
    f_minus = f[lower & below][-1] if (lower & below).any() else nan
    f_plus = f[upper & below][0] if (upper & below).any() else nan
    v.append(a0 > 2.0)
    pa = peak(f, mu + s, lo, hi)
    pb = peak(f, mu - s, lo, hi)
    if pa is None or pb is None:
        v.append(False)
    else:
        v.append(max(abs(pa[0] - f0), abs(pb[0] - f0)) / f0 <= 0.05)
    eps, theta = band_thresholds(f0)
    v.append(bool(sigma_f < eps))
    v.append(bool(sigma_a_f0 < theta))
    res.update(f0=f0, A0=a0, sigma_A_f0=sigma_a_f0, edge=edge, f_minus=f_minus, f_plus=f_plus,
               verdicts=v)
    return res


# ---------------------------------------------------------------------------------------------
# The comparison
# ---------------------------------------------------------------------------------------------

NAMES = ["reliable_i", "reliable_ii", "reliable_iii", "clear_i", "clear_ii", "clear_iii",
         "clear_iv", "clear_v", "clear_vi"]


def close(have, want, rtol):
    if np.isnan(want):
        return have == MISSING
    return abs(have - want) <= rtol * abs(want) + 1e-300


def compare(name, work, f, ref, problems):
    def bad(what):
        problems.append("%s: %s" % (name, what))

    n, mu, s = ref["stats"]
    rows = [line.split() for line in open(os.path.join(work, "out", "stats.txt"))
            if not line.startswith("#")]
    for k, row in enumerate(rows):
        x = [float(t) for t in row]
        a = 10 ** mu[k]
        sa = 10 ** s[k]
        want = [f[k], a, sa, 10 ** (mu[k] - s[k]), 10 ** (mu[k] + s[k]), n[k]]
        for j, (h, w) in enumerate(zip(x, want)):
            if not close(h, w, 0.0 if j == 0 else RTOL):
                bad("stats.txt line %d column %d: %r, want %r" % (k + 2, j + 1, h, w))

    rows = [line.split() for line in open(os.path.join(work, "out", "window_peaks.txt"))
            if not line.startswith("#")]
    for w, row in enumerate(rows):
        want = ref["wpeaks"][w]
        have = (float(row[1]), float(row[2]))
        if want is None:
            want = (MISSING, MISSING)
        if have != tuple(float(x) for x in want):
            bad("window %d peak %r, want %r" % (w + 1, have, want))

    got = {}
    for line in open(os.path.join(work, "out", "peak.txt")):
        t = line.split()
        got[t[0]] = t[1:]
    for key in ["f0", "A0", "sigma_f", "sigma_A_f0", "f_minus", "f_plus"]:
        if not close(float(got[key][0]), ref[key], RTOL):
            bad("%s %s, want %r" % (key, got[key][0], ref[key]))
    if int(got["windows_with_peak"][0]) != ref["windows_with_peak"]:
        bad("windows_with_peak %s, want %d" % (got["windows_with_peak"][0],
                                               ref["windows_with_peak"]))
    if got["peak_at_band_edge"][0] != ("yes" if ref["edge"] else "no"):
        bad("peak_at_band_edge %s" % got["peak_at_band_edge"][0])
    for nm, want in zip(NAMES, ref["verdicts"]):
        if got[nm][-1] != ("pass" if want else "fail"):
            bad("%s %s, want %s" % (nm, " ".join(got[nm]), "pass" if want else "fail"))
    nrel = sum(ref["verdicts"][:3])
    ncl = sum(ref["verdicts"][3:])
    if got["reliable"][0] != "%d/3" % nrel or got["clear"][0] != "%d/6" % ncl:
        bad("counts reliable %s clear %s, want %d/3 %d/6" % (got["reliable"][0],
                                                          got["clear"][0], nrel, ncl))
    csv = open(os.path.join(work, "out", "peak.csv")).read().splitlines()
    row = dict(zip(csv[0].split(","), csv[1].split(",")))
    for nm, want in zip(NAMES, ref["verdicts"]):
        if row[nm] != ("pass" if want else "fail"):
            bad("peak.csv %s %s" % (nm, row[nm]))
    return ref["verdicts"]


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    hvpeak = os.path.abspath(sys.argv[1])
    rng = np.random.default_rng(20240719)
    grid = 10.0 / 40.96 * np.exp(np.arange(100) / 99 * np.log(25.0 / (10.0 / 40.96)))
    grid[0], grid[-1] = 10.0 / 40.96, 25.0
    low = 0.05 * np.exp(np.arange(80) / 79 * np.log(10.0 / 0.05))
    low[0], low[-1] = 0.05, 10.0
    sets = [
        # name, grid, curves, lw, extra options, band
        ("clear resonance", grid, make_curves(rng, grid, 30, 3.0, 0.125, 4.0, 0.02, 0.08),
         40.96, []),
        ("holes", grid, make_curves(rng, grid, 25, 3.0, 0.125, 3.0, 0.03, 0.1, holes=0.15),
         40.96, []),
        ("scattered windows", grid, make_curves(rng, grid, 20, 3.0, 0.2, 2.5, 0.15, 0.12),
         40.96, []),
        ("band above a low rise", grid,
         make_curves(rng, grid, 15, 4.0, 0.15, 3.0, 0.02, 0.06, rise=20.0), 40.96,
         ["--fmin", "1", "--fmax", "12"]),
        ("no band cut: the rise wins", grid,
         make_curves(rng, grid, 15, 4.0, 0.15, 3.0, 0.02, 0.06, rise=20.0), 40.96, []),
        ("low f0", low, make_curves(rng, low, 12, 0.3, 0.1, 5.0, 0.02, 0.05), 100.0, []),
        ("two windows", grid, make_curves(rng, grid, 2, 6.0, 0.1, 3.0, 0.02, 0.05), 40.96, []),
        ("one window", grid, make_curves(rng, grid, 1, 6.0, 0.1, 3.0, 0.02, 0.05), 40.96, []),
        ("high f0, 4 f0 off the grid", grid,
         make_curves(rng, grid, 10, 15.0, 0.1, 4.0, 0.01, 0.05), 40.96, []),
        ("f0 near the grid's end", grid,
         make_curves(rng, grid, 10, 22.0, 0.1, 4.0, 0.01, 0.05), 40.96, []),
        ("double peak", grid,
         make_curves(rng, grid, 16, 2.0, 0.125, 3.5, 0.02, 0.06, second=(5.0, 3.3)), 40.96, []),
        ("low amplitude", grid, make_curves(rng, grid, 20, 3.0, 0.125, 1.8, 0.02, 0.04), 40.96,
         []),
    ]
    problems = []
    passes = [0] * 9
    with tempfile.TemporaryDirectory() as tmp:
        for number, (name, f, curves, lw, extra) in enumerate(sets):
            work = os.path.join(tmp, "set%d" % number)
            os.makedirs(work)
            names = []
            for w, a in enumerate(curves):
                names.append("hv_%04d.txt" % (w + 1))
                write_curve(os.path.join(work, names[-1]), f, a)
            cmd = [hvpeak, "--window-length", repr(lw), "--station", "XX.S%02d.00" % number,
                   "-o", "out"] + extra + names
            proc = subprocess.run(cmd, cwd=work, capture_output=True, text=True)
            if proc.returncode != 0:
                problems.append("%s: status %d: %s" % (name, proc.returncode, proc.stderr))
                continue
            # The reference reads the curves back from the files, as hvpeak does.
            read = [read_curve(os.path.join(work, nm)) for nm in names]
            fr = read[0][0]
            fmin = float(extra[extra.index("--fmin") + 1]) if "--fmin" in extra else fr[0]
            fmax = float(extra[extra.index("--fmax") + 1]) if "--fmax" in extra else fr[-1]
            ref = reference(fr, [c[1] for c in read], lw, fmin, fmax)
            verdicts = compare(name, work, fr, ref, problems)
            passes = [p + int(v) for p, v in zip(passes, verdicts)]
            print("%-28s f0 %.4f sigma_f %.4f A0 %.3f  reliable %d/3 clear %d/6" % (
                name, ref["f0"], ref["sigma_f"], ref["A0"], sum(verdicts[:3]),
                sum(verdicts[3:])))
    # The sets must exercise both verdicts of every criterion, or the comparison proves little.
    for nm, p in zip(NAMES, passes):
        if p == 0 or p == len(sets):
            problems.append("%s: the same verdict in every set (%d passes)" % (nm, p))
    for p in problems:
        print(p)
    print("%d sets compared, %d problems" % (len(sets), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
