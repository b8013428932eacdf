#!/usr/bin/env python3
"""phasevel on simulated arrays: what it recovers against what was planted.

The records come from simulate_array.py (plane Rayleigh waves with a planted c(f) from directions
that change every 15 s, plus incoherent noise at a planted eps), which shares nothing with
phasevel. Everything phasevel is compared with is computed here, independently of it: the Bessel
functions by Bessel's integral (the trapezoid rule over a period, exact to rounding for these
orders and arguments), the array's expected powers by Graf's sums over the azimuthal orders m
(s0 = sum |a_m|^2 J_m^2, s1 = sum |a_(m-1)|^2 J_m^2 with a_m the mean of exp(i m th_j); the C++
code sums J0 over station pairs instead), the readings by bisection.

Cases:
  regular   a centre and six equally spaced stations, 60 minutes, eps = 0.05: each method's c
            against what its defining ratio gives for the planted c and eps (the median error over
            the method's usable band within 3 %, no frequency beyond 15 %); ncCCA against the
            planted c itself; ncCCA closer than CCA where noise biases CCA (kr 0.2 to 0.5); c
            the reading of the ratio beside it; c_low <= c <= c_high; eps recovered.
  eps30     the same array over 30 minutes: eps within 10 % (median over kr 0.25 to 1).
  uneven    no centre, five stations at uneven azimuths, 60 minutes, eps = 0.1: CCA and ncCCA
            alone are written (the methods the array allows), each as above; eps recovered.

Usage: simulation_test.py PHASEVEL   (exit 0 when every check holds, 77 without numpy)
"""
import os
import subprocess
import sys
import tempfile

try:
    import numpy as np
except ImportError:
    print("numpy is not installed: skipped")
    sys.exit(77)

HERE = os.path.dirname(os.path.abspath(__file__))

# Where each method's curve is read here (kr = wavenumber * radius): the usable band that phasevel
# writes for the array in bands.txt (its table of the methods, whose figures for six stations
# the README gives and phasevel's unit test holds), from each ratio's physics: below the lower
# end the ratio moves too little with kr next to the noise bias and the estimation noise (SPAC
# and H0 near 1, H1 near eps/N), above the upper end it flattens towards the end of its branch
# (J0 at its minimum 3.83, J0^2 at its zero 2.40; J1^2 rises more slowly than kr beyond 1.3, to
# its peak at 1.84), and aliasing stays below N/2 = 3.
def usable(d):
    bands = {}
    with open(os.path.join(d, "out", "bands.txt")) as fh:
        for line in fh:
            if not line.startswith("#"):
                m, lo, hi = line.split()
                bands[m] = (float(lo), float(hi))
    return bands


MEDIAN_TOL = 0.03
MAX_TOL = 0.15
EPS_TOL = 0.10

failures = []


def check(ok, what):
    print(("ok      " if ok else "FAILED  ") + what)
    if not ok:
        failures.append(what)


def bessel(m, x):
    """J_m(x) for an array x, by Bessel's integral over a full period."""
    t = np.linspace(0.0, 2.0 * np.pi, 257)[:-1]
    x = np.atleast_1d(np.asarray(x, dtype=float))
    return np.mean(np.cos(m * t[None, :] - x[:, None] * np.sin(t[None, :])), axis=1)


class Array:
    def __init__(self, path):
        self.centre = False
        az = []
        for line in open(path):
            w = line.split("#")[0].split()
            if not w:
                continue
            if w[0] == "radius":
                self.radius = float(w[1])
            elif w[0] == "center":
                self.centre = True
            elif w[0] == "circle":
                az.append(float(w[2]))
        self.theta = np.radians(az)
        self.n = len(az)

    def powers(self, x, mmax=20):
        """s0(x), s1(x) by Graf's sums."""
        a = lambda m: abs(np.mean(np.exp(1j * m * self.theta))) ** 2
        jm = {m: bessel(m, x) ** 2 for m in range(0, mmax + 2)}
        s0 = sum(a(m) * jm[abs(m)] for m in range(-mmax, mmax + 1))
        s1 = sum(a(m - 1) * jm[abs(m)] for m in range(-mmax, mmax + 1))
        return s0, s1

    def model(self, method, x):
        if method == "spac":
            return bessel(0, x)
        s0, s1 = self.powers(x)
        return {"cca": s0 / s1, "nccca": s0 / s1, "h0": s0, "h1": s1}[method]

    def biased(self, method, x, eps):
        """The method's ratio for kr = x and noise-to-signal ratio eps (centre as noisy)."""
        s0, s1 = self.powers(x)
        e = eps / self.n
        return {"spac": bessel(0, x) / (1 + eps), "cca": (s0 + e) / (s1 + e), "nccca": s0 / s1,
                "h0": (s0 + e) / (1 + eps), "h1": (s1 + e) / (1 + eps)}[method]

    def read(self, method, ratio, hi):
        """kr on (1e-4, hi) where the model equals ratio (bisection, all at once); NaN outside."""
        ratio = np.asarray(ratio, dtype=float)
        lo = np.full(ratio.shape, 1e-4)
        up = np.full(ratio.shape, hi)
        m_lo = self.model(method, lo)
        m_up = self.model(method, up)
        inside = (ratio - m_lo) * (ratio - m_up) <= 0
        for _ in range(60):
            mid = 0.5 * (lo + up)
            left = (self.model(method, mid) - ratio) * (m_lo - ratio) > 0
            lo = np.where(left, mid, lo)
            up = np.where(left, up, mid)
        return np.where(inside, 0.5 * (lo + up), np.nan)


BRANCH_END = {"spac": 3.8317, "cca": 2.4046, "nccca": 2.4046, "h0": 2.4046, "h1": 1.8412}


def planted(d):
    p = np.loadtxt(os.path.join(d, "planted.txt"))
    c = lambda f: np.interp(np.log(f), np.log(p[:, 0]), p[:, 1])
    eps = lambda f: np.interp(np.log(f), np.log(p[:, 0]), p[:, 2])
    return c, eps


def simulate_and_run(d, args):
    subprocess.run([sys.executable, os.path.join(HERE, "simulate_array.py"), d] + args, check=True)
    subprocess.run([PHASEVEL, "-w", os.path.join(d, "windows.list"), "-a",
                    os.path.join(d, "array.txt"), "-o", os.path.join(d, "out")], check=True)


def curve(d, method):
    return np.loadtxt(os.path.join(d, "out", method + ".txt"))


def check_methods(name, d, methods):
    arr = Array(os.path.join(d, "array.txt"))
    c_true, eps_true = planted(d)
    for method in methods:
        data = curve(d, method)
        f, c, c_low, c_high, ratio = data.T
        kr_true = 2 * np.pi * f * arr.radius / c_true(f)
        lo, hi = usable(d)[method]
        band = (kr_true >= lo) & (kr_true <= hi)
        # What the defining ratio gives for the planted c and eps, read on the method's branch.
        kr_want = arr.read(method, arr.biased(method, kr_true[band], eps_true(f[band])),
                           BRANCH_END[method])
        c_want = 2 * np.pi * f[band] * arr.radius / kr_want
        err = np.abs(c[band] / c_want - 1)
        check(band.sum() >= 10 and np.all(np.isfinite(c[band])),
              f"{name} {method}: formed at every one of the {band.sum()} frequencies of "
              f"kr {lo} to {hi}")
        check(np.median(err) <= MEDIAN_TOL and np.max(err) <= MAX_TOL,
              f"{name} {method}: against its defining ratio, median error "
              f"{100 * np.median(err):.2f} %, largest {100 * np.max(err):.2f} %")
        # c is the reading of the ratio beside it.
        formed = np.isfinite(c)  # phasevel writes nan where a value is not formed
        kr_read = arr.read(method, ratio[formed], BRANCH_END[method])
        c_read = 2 * np.pi * f[formed] * arr.radius / kr_read
        away = kr_read < 0.98 * BRANCH_END[method]  # the reading is ill-conditioned at the end
        dev = np.abs(c[formed][away] / c_read[away] - 1)
        check(dev.size > 0 and np.max(dev) <= 1e-7,
              f"{name} {method}: c reads the ratio beside it (largest difference {np.max(dev):.1e})")
        both = formed & np.isfinite(c_low) & np.isfinite(c_high)
        check(np.all((c_low[both] <= c[both]) & (c[both] <= c_high[both])) and both.sum() > 0,
              f"{name} {method}: c_low <= c <= c_high at the {both.sum()} frequencies with bounds")


def check_eps(name, d, tol):
    arr = Array(os.path.join(d, "array.txt"))
    c_true, eps_true = planted(d)
    f, eps = np.loadtxt(os.path.join(d, "out", "nsr.txt")).T
    kr = 2 * np.pi * f * arr.radius / c_true(f)
    band = (kr >= 0.25) & (kr <= 1.0)
    err = np.abs(eps[band] / eps_true(f[band]) - 1)
    check(band.sum() >= 10 and np.median(err) <= tol,
          f"{name} eps: median error {100 * np.median(err):.1f} % over kr 0.25 to 1 "
          f"({band.sum()} frequencies)")


def check_nccca_beats_cca(name, d):
    arr = Array(os.path.join(d, "array.txt"))
    c_true, _ = planted(d)
    nc = curve(d, "nccca")
    cc = curve(d, "cca")
    f = nc[:, 0]
    kr = 2 * np.pi * f * arr.radius / c_true(f)
    band = (kr >= 0.2) & (kr <= 0.5)
    e_nc = np.median(np.abs(nc[band, 1] / c_true(f[band]) - 1))
    e_cc = np.median(np.abs(cc[band, 1] / c_true(f[band]) - 1))
    check(e_nc < 0.5 * e_cc,
          f"{name}: against the planted c over kr 0.2 to 0.5, ncCCA {100 * e_nc:.2f} % and "
          f"CCA {100 * e_cc:.2f} % (median errors)")
    both = (kr >= usable(d)["nccca"][0]) & (kr <= usable(d)["nccca"][1])
    e = np.abs(nc[both, 1] / c_true(f[both]) - 1)
    check(np.median(e) <= MEDIAN_TOL and np.max(e) <= MAX_TOL,
          f"{name} nccca: against the planted c, median error {100 * np.median(e):.2f} %, "
          f"largest {100 * np.max(e):.2f} %")


def main():
    global PHASEVEL
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    PHASEVEL = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="phasevel_simulation_") as tmp:
        d = os.path.join(tmp, "regular")
        simulate_and_run(d, ["--minutes", "120", "--seed", "101"])
        check_methods("regular", d, ["spac", "cca", "nccca", "h0", "h1"])
        check_nccca_beats_cca("regular", d)
        check_eps("regular", d, EPS_TOL)

        d = os.path.join(tmp, "eps30")
        simulate_and_run(d, ["--minutes", "30", "--seed", "102"])
        check_eps("eps30", d, EPS_TOL)

        d = os.path.join(tmp, "uneven")
        simulate_and_run(d, ["--minutes", "60", "--seed", "103", "--no-centre", "--azimuths",
                             "0,50,130,200,290", "--eps", "0.1"])
        written = sorted(os.listdir(os.path.join(d, "out")))
        check(written == ["bands.txt", "cca.txt", "nccca.txt", "nsr.txt", "psd.txt", "windows.txt"],
              f"uneven: the methods the array allows and no other ({' '.join(written)})")
        check_methods("uneven", d, ["cca", "nccca"])
        check_nccca_beats_cca("uneven", d)
        check_eps("uneven", d, EPS_TOL)
    print(f"{len(failures)} failed" if failures else "every check holds")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
