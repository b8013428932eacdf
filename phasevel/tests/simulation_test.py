#!/usr/bin/env python3
"""phasevel on simulated arrays: what it recovers against what was planted.

The records come from simulate_array.py (plane Rayleigh waves with a planted c(f) from directions
that change every 15 s, plus incoherent noise at a planted eps), which shares nothing with
phasevel. Everything phasevel is compared with is computed here, independently of it: the Bessel
functions by Bessel's integral (the trapezoid rule over a period, exact to rounding for these
orders and arguments), the array's expected powers by Graf's sums over the azimuthal orders m,
each station at its own distance r_j (s0 = (1/N^2) sum_m |sum_j J_m(k r_j) exp(i m th_j)|^2, s1
the same with exp(i (m - 1) th_j), SPAC's (1/N) sum_j J0(k r_j); the C++ code sums J0 over
station pairs instead), the readings by bisection, each branch's end by following the ratio on a
fine grid.

Cases:
  regular   a centre and six equally spaced stations, 60 minutes, eps = 0.05: each method's c
            against what its defining ratio gives for the planted c and eps (the median error over
            the method's usable band within 3 %, no frequency beyond 15 %); ncCCA against the
            planted c itself; ncCCA closer than CCA where noise biases CCA (kr 0.2 to 0.5); c
            the reading of the ratio beside it; c_low <= c <= c_high; eps recovered.
  eps30     the same array over 30 minutes: eps within 10 % (median over kr 0.25 to 1).
  uneven    no centre, five stations at uneven azimuths, 60 minutes, eps = 0.1: CCA and ncCCA
            alone are written (the methods the array allows), each as above; eps recovered.
  radii     a centre, seven stations on a circle of 25 m at uneven azimuths, each at its own
            distance (-2.8 % to +7.1 % of the mean), and an inner station at 9 m, 60 minutes: each
            method as above against the array's own places (tolerances: TOL_RADII); the inner
            station named on standard error and used by no method.
  ends      every curve of regular, uneven and radii (bands to 12.5 Hz, kr about 15: far past every
            branch's end) ends where its ratio turns: the planted kr at its last velocity lies
            within END_TOL of the kr at which the method's ratio, biased as defined, turns; no
            velocity after it; no noise-to-signal ratio past ncCCA's end.
  faults    a centre and eight stations, 30 minutes, three of them faulty: st03 clipped at 1.2
            times the records' RMS, st05 held at 5e6 counts for two minutes (saturated), st08 at
            twice the others' amplitude; stations.txt and standard error name those three and no
            other, for the reasons planted; every method still runs; an ARRAY file without them
            recovers the planted curve as above (TOL_FAULTS).
Every station of regular is judged ok in stations.txt.

The tolerances of radii and faults are the mean plus four standard deviations of the figures over
eight seeds, END_TOL the mean -+ four standard deviations (see each table), from

    simulation_test.py PHASEVEL --scatter CASE SEEDS

which runs a case on the seeds 1 .. SEEDS and prints every figure's mean and standard deviation
(and checks nothing); it also gives figures that no check judges: the radii case read on one
circle of the mean distance, and the faults case with the faulty stations kept.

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

# Tolerances from the scatter over seeds 1 to 8 (--scatter; the figures in the comments, per cent):
# mean + 4 sd, rounded up to a whole 0.5 %. method: (median error, largest error).
TOL_RADII = {
    "spac": (0.020, 0.045),   # median 0.71 sd 0.28, largest 2.16 sd 0.52
    "cca": (0.020, 0.080),    # 1.05 sd 0.18, 4.07 sd 0.88
    "nccca": (0.020, 0.085),  # 1.04 sd 0.18, 4.81 sd 0.88
    "h0": (0.020, 0.095),     # 0.85 sd 0.21, 4.19 sd 1.21
    "h1": (0.030, 0.085),     # 1.41 sd 0.33, 4.12 sd 1.02
}
TOL_FAULTS = {  # the faulty stations left out: five of eight circle stations, 30 minutes
    "spac": (0.025, 0.085),   # 0.93 sd 0.37, 3.39 sd 1.20
    "cca": (0.040, 0.160),    # 1.97 sd 0.45, 6.69 sd 2.31
    "nccca": (0.050, 0.190),  # 2.14 sd 0.70, 8.06 sd 2.67
    "h0": (0.030, 0.135),     # 1.25 sd 0.37, 5.15 sd 2.04
    "h1": (0.075, 0.150),     # 2.90 sd 1.06, 7.50 sd 1.77
}
# The planted kr at a curve's last velocity over the kr at which its ratio turns: mean -+ 4 sd of
# the figures of regular, uneven and radii together (8 seeds each; the frequencies step by 4 %,
# so each array's figure moves little between seeds and much between arrays), rounded out to a
# whole 0.05.
END_TOL = {
    "spac": (0.90, 1.05),   # 0.980 sd 0.012 (16 figures)
    "cca": (0.85, 1.10),    # 0.987 sd 0.023 (24)
    "nccca": (0.90, 1.05),  # 0.961 sd 0.011 (24)
    "h0": (0.90, 1.10),     # 0.995 sd 0.022 (16)
    "h1": (0.75, 1.20),     # 0.971 sd 0.049 (16)
}

failures = []
figures = {}  # name: value, for --scatter
SCATTER = False  # --scatter: also the figures that no check judges


def check(ok, what):
    print(("ok      " if ok else "FAILED  ") + what)
    if not ok:
        failures.append(what)


def figure(name, value):
    figures[name] = float(value)


def missing(v):
    """Where a value is not formed: phasevel writes nan there."""
    return np.isnan(np.asarray(v, dtype=float))


class Array:
    """The circle of an ARRAY file: azimuths th_j, own distances r_j, reference radius their mean."""

    MMAX = 24  # orders m summed: J_m(x) < 1e-9 beyond, for x up to 10

    def __init__(self, path):
        self.centre = False
        default = None
        az, r = [], []
        for line in open(path):
            w = line.split("#")[0].split()
            if not w:
                continue
            if w[0] == "radius":
                default = float(w[1])
            elif w[0] == "center":
                self.centre = True
            elif w[0] == "circle":
                az.append(float(w[2]))
                r.append(float(w[3]) if len(w) > 3 else None)
        self.r = np.array([default if v is None else v for v in r])
        self.radius = float(np.mean(self.r))
        self.rho = self.r / self.radius
        self.theta = np.radians(az)
        self.n = len(az)
        self.ends = {}

    def powers(self, x):
        """s0(x), s1(x) and SPAC's mean J0 by Graf's sums, x = k * radius."""
        x = np.atleast_1d(np.asarray(x, dtype=float))
        # 128 points: the trapezoid rule's error is of the order of J_(128-m), nothing here.
        t = np.linspace(0.0, 2.0 * np.pi, 129)[:-1]
        m = np.arange(-self.MMAX, self.MMAX + 1)
        # J_m(x rho_j) by Bessel's integral, for every x, station and order at once.
        arg = x[:, None, None] * self.rho[None, :, None] * np.sin(t)[None, None, :]
        jm = (np.exp(-1j * arg) @ np.exp(1j * np.outer(t, m))).real / t.size
        v0 = np.einsum("xjm,jm->xm", jm, np.exp(1j * np.outer(self.theta, m)))
        v1 = np.einsum("xjm,jm->xm", jm, np.exp(1j * np.outer(self.theta, m - 1)))
        nn = self.n ** 2
        return ((np.abs(v0) ** 2).sum(axis=1) / nn, (np.abs(v1) ** 2).sum(axis=1) / nn,
                jm[:, :, self.MMAX].mean(axis=1))

    def model(self, method, x):
        s0, s1, sp = self.powers(x)
        return {"spac": sp, "cca": s0 / s1, "nccca": s0 / s1, "h0": s0, "h1": s1}[method]

    def biased(self, method, x, eps):
        """The method's ratio for kr = x and noise-to-signal ratio eps (centre as noisy)."""
        s0, s1, sp = self.powers(x)
        e = eps / self.n
        return {"spac": sp / (1 + eps), "cca": (s0 + e) / (s1 + e), "nccca": s0 / s1,
                "h0": (s0 + e) / (1 + eps), "h1": (s1 + e) / (1 + eps)}[method]

    def turn(self, method, eps=None):
        """Where the model (or the ratio biased by a constant eps) first turns: on a grid of
        0.01, then by golden-section search to 1e-9."""
        fn = (lambda x: self.model(method, x)) if eps is None else (
            lambda x: self.biased(method, x, eps))
        x = np.arange(0.01, 6.0, 0.01)
        y = fn(x)
        sign = np.sign(y[1] - y[0])
        i = int(np.argmax(np.sign(np.diff(y)) != sign))
        a, b = x[max(i - 1, 0)], x[i + 1]
        g = (np.sqrt(5) - 1) / 2
        while b - a > 1e-9:
            c, d = b - g * (b - a), a + g * (b - a)
            if sign * fn(c)[0] > sign * fn(d)[0]:
                b = d
            else:
                a = c
        return 0.5 * (a + b)

    def end(self, method):
        if method not in self.ends:
            self.ends[method] = self.turn(method)
        return self.ends[method]

    def read(self, method, ratio):
        """kr on (1e-4, end) where the model equals ratio; NaN outside. The model tabulated on
        the branch brackets each ratio, bisection closes in to 1e-12."""
        ratio = np.asarray(ratio, dtype=float)
        key = ("table", method)
        if key not in self.ends:
            x = np.linspace(1e-4, self.end(method), 401)
            self.ends[key] = (x, self.model(method, x))
        x, y = self.ends[key]
        falling = y[-1] < y[0]
        yy = -y if falling else y
        rr = -ratio if falling else ratio
        inside = (rr >= yy[0]) & (rr <= yy[-1])
        i = np.clip(np.searchsorted(yy, np.where(inside, rr, yy[0]), side="right") - 1, 0,
                    x.size - 2)
        lo, up = x[i], x[i + 1]
        sign_lo = np.sign(yy[i] - rr)
        for _ in range(34):
            mid = 0.5 * (lo + up)
            m = self.model(method, mid)
            left = np.sign((-m if falling else m) - rr) == sign_lo
            lo = np.where(left, mid, lo)
            up = np.where(left, up, mid)
        return np.where(inside, 0.5 * (lo + up), np.nan)


def planted(d):
    p = np.loadtxt(os.path.join(d, "planted.txt"))
    c = lambda f: np.interp(np.log(f), np.log(p[:, 0]), p[:, 1])
    eps = lambda f: np.interp(np.log(f), np.log(p[:, 0]), p[:, 2])
    return c, eps


def simulate_and_run(d, args, array="array.txt", out="out"):
    if not os.path.exists(os.path.join(d, "windows.list")):
        subprocess.run([sys.executable, os.path.join(HERE, "simulate_array.py"), d] + args,
                       check=True)
    r = subprocess.run([PHASEVEL, "-w", os.path.join(d, "windows.list"), "-a",
                        os.path.join(d, array), "-o", os.path.join(d, out)],
                       stderr=subprocess.PIPE, text=True)
    sys.stderr.write(r.stderr)
    check(r.returncode == 0, f"{os.path.basename(d)}: phasevel -a {array} ends with status 0")
    return r.stderr


def curve(d, method, out="out"):
    return np.loadtxt(os.path.join(d, out, method + ".txt"))


def check_methods(name, d, methods, tol=None, array="array.txt", out="out", judge=True):
    """tol: method -> (median, largest) error; MEDIAN_TOL and MAX_TOL when not given. judge
    False: the errors are only shown (and kept as figures)."""
    arr = Array(os.path.join(d, array))
    c_true, eps_true = planted(d)
    for method in methods:
        data = curve(d, method, out)
        f, c, c_low, c_high, ratio = data.T
        kr_true = 2 * np.pi * f * arr.radius / c_true(f)
        lo, hi = usable(d)[method]
        band = (kr_true >= lo) & (kr_true <= hi)
        # What the defining ratio gives for the planted c and eps, read on the method's branch.
        kr_want = arr.read(method, arr.biased(method, kr_true[band], eps_true(f[band])))
        c_want = 2 * np.pi * f[band] * arr.radius / kr_want
        err = np.abs(c[band] / c_want - 1)
        figure(f"{name} {method} median error %", 100 * np.median(err))
        figure(f"{name} {method} largest error %", 100 * np.max(err))
        if not judge:
            print(f"        {name} {method}: against its defining ratio at the array's own places, "
                  f"median error {100 * np.median(err):.2f} %, largest {100 * np.max(err):.2f} %")
            continue
        med_tol, max_tol = tol.get(method, (np.inf, np.inf)) if tol else (MEDIAN_TOL, MAX_TOL)
        check(band.sum() >= 10 and not np.any(missing(c[band])),
              f"{name} {method}: formed at every one of the {band.sum()} frequencies of "
              f"kr {lo} to {hi}")
        check(np.median(err) <= med_tol and np.max(err) <= max_tol,
              f"{name} {method}: against its defining ratio, median error "
              f"{100 * np.median(err):.2f} %, largest {100 * np.max(err):.2f} % "
              f"(at most {100 * med_tol:.1f} % and {100 * max_tol:.1f} %)")
        # c is the reading of the ratio beside it.
        formed = ~missing(c)
        kr_read = arr.read(method, ratio[formed])
        c_read = 2 * np.pi * f[formed] * arr.radius / kr_read
        away = kr_read < 0.98 * arr.end(method)  # the reading is ill-conditioned at the end
        dev = np.abs(c[formed][away] / c_read[away] - 1)
        check(dev.size > 0 and np.max(dev) <= 1e-7,
              f"{name} {method}: c reads the ratio beside it (largest difference {np.max(dev):.1e})")
        both = formed & ~missing(c_low) & ~missing(c_high)
        check(np.all((c_low[both] <= c[both]) & (c[both] <= c_high[both])) and both.sum() > 0,
              f"{name} {method}: c_low <= c <= c_high at the {both.sum()} frequencies with bounds")


def check_ends(name, d, methods):
    """Each curve ends where its ratio turns, and nothing is read past it."""
    arr = Array(os.path.join(d, "array.txt"))
    c_true, eps_true = planted(d)
    for method in methods:
        f, c = curve(d, method)[:, :2].T
        kr_true = 2 * np.pi * f * arr.radius / c_true(f)
        # The planted eps is the same at every frequency: where the biased ratio turns.
        x_turn = arr.turn(method, eps_true(f[0]))
        formed = np.flatnonzero(~missing(c))
        last = formed[-1]
        at = kr_true[last] / x_turn
        figure(f"{name} {method} end kr / turn", at)
        lo, hi = END_TOL.get(method, (0.0, np.inf))
        check(lo <= at <= hi and kr_true[-1] > 2 * x_turn,
              f"{name} {method}: the last velocity at {f[last]:.2f} Hz, planted kr {at:.3f} times "
              f"the turn's {x_turn:.3f} ({lo} to {hi}); the band runs to kr {kr_true[-1]:.1f}")
        if method == "nccca":
            fe = np.loadtxt(os.path.join(d, "out", "nsr.txt"), ndmin=2)[:, 0]
            check(fe.size > 0 and fe.max() <= f[last],
                  f"{name}: no noise-to-signal ratio past ncCCA's last velocity "
                  f"(last at {fe.max():.2f} Hz)")


def stations(d, out="out"):
    """stations.txt: index, kind, power ratio, clipped, constant, windows, verdict, file."""
    rows = []
    for line in open(os.path.join(d, out, "stations.txt")):
        if line.startswith("#"):
            continue
        w = line.split(None, 7)
        rows.append((int(w[0]), w[1], float(w[2]), int(w[3]), int(w[4]), int(w[5]), w[6],
                     w[7].rstrip("\n")))
    return rows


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


FAULTS_ARGS = ["--minutes", "30", "--azimuths", "0,45,90,135,180,225,270,315",
               "--clip", "3:12000", "--stuck", "5:300:120:5000000", "--gain", "8:2"]
# The reasons planted; st05's stuck value is also the largest of its windows, held by many of
# their samples: a pile-up that may count as clipped in those windows as well.
FAULTY = {3: {"clipped"}, 5: {"power", "constant"}, 8: {"power"}}
MAY_ALSO = {5: {"clipped"}}
RADII_ARGS = ["--minutes", "60", "--radius", "25", "--azimuths", "0,52,101,155,207,256,310",
              "--radii", "26.775,24.3,25.25,24.525,25.1,24.375,24.675", "--others", "130:9"]
ALL = ["spac", "cca", "nccca", "h0", "h1"]


def case_regular(tmp, seed=101):
    d = os.path.join(tmp, "regular")
    simulate_and_run(d, ["--minutes", "120", "--seed", str(seed)])
    check_methods("regular", d, ALL)
    check_nccca_beats_cca("regular", d)
    check_eps("regular", d, EPS_TOL)
    check_ends("regular", d, ALL)
    verdicts = [row[6] for row in stations(d)]
    check(verdicts == ["ok"] * 7, f"regular: every station ok in stations.txt ({' '.join(verdicts)})")


def case_eps30(tmp, seed=102):
    d = os.path.join(tmp, "eps30")
    simulate_and_run(d, ["--minutes", "30", "--seed", str(seed)])
    check_eps("eps30", d, EPS_TOL)


def case_uneven(tmp, seed=103):
    d = os.path.join(tmp, "uneven")
    simulate_and_run(d, ["--minutes", "60", "--seed", str(seed), "--no-centre", "--azimuths",
                         "0,50,130,200,290", "--eps", "0.1"])
    written = sorted(os.listdir(os.path.join(d, "out")))
    check(written == ["bands.txt", "cca.txt", "nccca.txt", "nsr.txt", "psd.txt", "stations.txt",
                       "windows.txt"],
          f"uneven: the methods the array allows and no other ({' '.join(written)})")
    check_methods("uneven", d, ["cca", "nccca"])
    check_nccca_beats_cca("uneven", d)
    check_eps("uneven", d, EPS_TOL)
    check_ends("uneven", d, ["cca", "nccca"])


def case_radii(tmp, seed=104):
    d = os.path.join(tmp, "radii")
    err = simulate_and_run(d, RADII_ARGS + ["--seed", str(seed)])
    check("st09.txt' stands off the circle" in err and err.count("phasevel:") == 1,
          "radii: the inner station named on standard error, nothing else said")
    check_methods("radii", d, ALL, TOL_RADII)
    check_ends("radii", d, ALL)
    if SCATTER:
        # The same records read as if every station stood on one circle of the mean radius (the
        # first-order terms in the departures cancel about the mean): figures only.
        simulate_and_run(d, [], array="array_mean.txt", out="out_mean")
        check_methods("radii, one radius", d, ALL, out="out_mean", judge=False)


def case_faults(tmp, seed=105):
    d = os.path.join(tmp, "faults")
    err = simulate_and_run(d, FAULTS_ARGS + ["--seed", str(seed)])
    rows = stations(d)
    got = {row[0]: set() if row[6] == "ok" else set(row[6].split(",")) for row in rows}
    ok = all(FAULTY.get(k, set()) <= got[k] <= FAULTY.get(k, set()) | MAY_ALSO.get(k, set())
             for k in range(1, 10))
    check(ok and len(rows) == 9, "faults: stations.txt names " +
          "; ".join(f"st{k:02d} {','.join(sorted(v))}" for k, v in got.items() if v) +
          " (planted: " + "; ".join(f"st{k:02d} {','.join(sorted(v))}" for k, v in FAULTY.items())
          + ")")
    for row in rows:
        figure(f"faults st{row[0]:02d} power ratio", row[2])
    named = [k for k in range(1, 10) if f"st{k:02d}.txt'" in err]
    check(named == sorted(FAULTY) and err.count("phasevel:") == len(FAULTY),
          f"faults: a warning for each faulty station and no other (stations {named})")
    written = sorted(os.listdir(os.path.join(d, "out")))
    check(all(m + ".txt" in written for m in ALL), "faults: every method still runs")
    # The way round: an ARRAY file without the faulty stations.
    with open(os.path.join(d, "array.txt")) as fh, \
            open(os.path.join(d, "array_kept.txt"), "w") as out:
        for line in fh:
            if not any(f"st{k:02d}.txt" in line for k in FAULTY):
                out.write(line)
    simulate_and_run(d, [], array="array_kept.txt", out="out_kept")
    check_methods("faults, left out", d, ALL, TOL_FAULTS, array="array_kept.txt", out="out_kept")
    if SCATTER:
        # What the faulty stations do to the curves: figures only.
        check_methods("faults, kept", d, ALL, judge=False)


CASES = {"regular": case_regular, "eps30": case_eps30, "uneven": case_uneven,
         "radii": case_radii, "faults": case_faults}


def scatter(case, seeds):
    """Runs a case on seeds 1 .. seeds; prints each figure's values, mean and sd."""
    global failures, SCATTER
    SCATTER = True
    values = {}
    for seed in range(1, seeds + 1):
        figures.clear()
        with tempfile.TemporaryDirectory(prefix="phasevel_scatter_") as tmp:
            CASES[case](tmp, seed)
        for k, v in figures.items():
            values.setdefault(k, []).append(v)
    failures = []
    for k, v in values.items():
        v = np.array(v)
        print(f"{k:45s} mean {v.mean():9.4f} sd {v.std(ddof=1):8.4f} mean+4sd "
              f"{v.mean() + 4 * v.std(ddof=1):9.4f} mean-4sd {v.mean() - 4 * v.std(ddof=1):9.4f}"
              f"  ({' '.join(f'{x:.3f}' for x in v)})")
    return 0


def main():
    global PHASEVEL
    if len(sys.argv) not in (2, 5) or (len(sys.argv) == 5 and sys.argv[2] != "--scatter"):
        print(__doc__)
        return 2
    PHASEVEL = os.path.abspath(sys.argv[1])
    if len(sys.argv) == 5:
        return scatter(sys.argv[3], int(sys.argv[4]))
    with tempfile.TemporaryDirectory(prefix="phasevel_simulation_") as tmp:
        for case in CASES.values():
            case(tmp)
    print(f"{len(failures)} failed" if failures else "every check holds")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
