#!/usr/bin/env python3
"""The three-component estimates on simulated arrays: what the solvers recover against what was
planted.

The records come from simulate_three_component.py (plane Rayleigh and Love waves with planted
c_R(f), c_L(f), ellipticity chi(f) and Rayleigh share alpha(f), from directions that change every
15 s, plus incoherent noise on each component), which shares nothing with phasevel. The
quantities of each window are formed here from the records with NumPy (not phasevel's
pipeline): the straight line removed, a Hann taper, the FFT; radial and transverse motion, the
ring modes of orders 0 and +-1, the centre's rotating components, the cross-spectra; averaged
over the windows and over the FFT bins within SMOOTH of each output frequency. The driver
three_component_solve (phasevel's solvers) reads them and writes every estimate.

Cases, each over SEEDS seeds (the tolerances were set from the scatter over those seeds):
  regular  a centre and six equally spaced stations on 30 m, 20 minutes, eps_z = eps_h = 0.05;
  uneven   a centre and five stations at uneven azimuths and radii of their own (27 to 33 m).
Each row is checked over its band (three_component_rows.h), where the planted kr lies: the
velocities against the planted c_R and c_L, chi^2 against the planted chi^2 times the bias of the
vertical noise, P_R/P_L and eps_H against the planted values.

Usage: three_component_test.py SOLVE [--report]   (exit 0 when every check holds, 77 without
numpy; --report prints the errors of every seed and frequency)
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
SMOOTH = 1.06  # the bins from f / SMOOTH to f * SMOOTH are averaged
FREQS = np.geomspace(0.8, 6.0, 40)

failures = []


def check(ok, what):
    print(("ok      " if ok else "FAILED  ") + what)
    if not ok:
        failures.append(what)


def read_array(d):
    names, az, radii = [], [], []
    for line in open(os.path.join(d, "stations.txt")):
        w = line.split()
        names.append(w[0])
        az.append(float(w[1]))
        radii.append(float(w[2]))
    centre = None
    for line in open(os.path.join(d, "array.txt")):
        w = line.split("#")[0].split()
        if w and w[0] == "radius":
            radius = float(w[1])
        if w and w[0] == "center":
            centre = w[1]
    return radius, centre, names, np.radians(az), np.array(radii)


def quantities(d):
    """The window-averaged quantities at FREQS, one row of 16 per frequency."""
    radius, centre, names, th, _ = read_array(d)
    lines = open(os.path.join(d, "windows.list")).read().split()
    nwin, twin, dt = int(lines[0]), float(lines[1]), float(lines[2])
    starts = [int(round(float(v) / dt)) for v in lines[3:3 + nwin]]
    nlen = int(round(twin / dt))
    rec = {n: np.loadtxt(os.path.join(d, n), usecols=(1, 2, 3)).T
           for n in names + ([centre] if centre else [])}
    taper = np.hanning(nlen)
    tt = np.arange(nlen)

    def spectra(x):  # x: (..., nlen) -> (..., nbins), the line removed, tapered
        a = np.polynomial.polynomial.polyfit(tt, x.reshape(-1, nlen).T, 1)
        x = x - (a[0][:, None] + a[1][:, None] * tt).reshape(x.shape)
        return np.fft.rfft(x * taper, axis=-1)

    f = np.fft.rfftfreq(nlen, dt)
    c, s = np.cos(th)[:, None], np.sin(th)[:, None]
    acc = 0
    for k in starts:
        ring = spectra(np.array([rec[n][:, k:k + nlen] for n in names]))  # (N, 3, bins)
        cen = spectra(rec[centre][:, k:k + nlen])  # (3, bins)
        z, nn, e = ring[:, 0], ring[:, 1], ring[:, 2]
        r = nn * c + e * s
        t = -nn * s + e * c
        mode = lambda x, m: np.mean(x * np.exp(-1j * m * th)[:, None], axis=0)
        z0, zp, zm = mode(z, 0), mode(z, 1), mode(z, -1)
        r0, rp, rm = mode(r, 0), mode(r, 1), mode(r, -1)
        t0, tp, tm = mode(t, 0), mode(t, 1), mode(t, -1)
        zc, nc, ec = cen
        up, um = (nc - 1j * ec) / 2, (nc + 1j * ec) / 2
        rc = nc[None] * c + ec[None] * s
        tc = -nc[None] * s + ec[None] * c
        zr = z0 * np.conj(r0)
        zup, zum = zp * np.conj(up), zm * np.conj(um)
        q = np.array([abs(z0) ** 2, (abs(zp) ** 2 + abs(zm) ** 2) / 2, np.real(zc * np.conj(z0)),
                      zr.real, zr.imag, zup.real, zup.imag, zum.real, zum.imag,
                      abs(r0) ** 2, abs(t0) ** 2, (abs(rp) ** 2 + abs(rm) ** 2) / 2,
                      (abs(tp) ** 2 + abs(tm) ** 2) / 2,
                      np.mean(np.real(rc * np.conj(r)), axis=0),
                      np.mean(np.real(tc * np.conj(t)), axis=0), abs(nc) ** 2 + abs(ec) ** 2])
        acc = acc + q
    acc = acc / len(starts)
    out = np.array([acc[:, (f >= fo / SMOOTH) & (f <= fo * SMOOTH)].mean(axis=1) for fo in FREQS])
    return out / out[:, 0:1].mean()  # on a scale near 1


COLS = ["v_ratio", "x_v", "cca_xr", "cca_xl", "cca_pr", "cca_pl", "spp_xr", "spp_xl", "spp_pr",
        "spp_pl", "spp_n", "spm_xr", "spm_xl", "spm_pr", "spm_pl", "chi2", "k", "alpha", "ratio",
        "eps_h"]


def solve(exe, d, q):
    radius, _, _, th, radii = read_array(d)
    text = f"{len(th)}\n" + "".join(f"{np.degrees(t)!r} {rr / radius!r}\n"
                                     for t, rr in zip(th, radii))
    text += "".join(" ".join(repr(float(v)) for v in row) + "\n" for row in q)
    res = subprocess.run([exe], input=text, capture_output=True, text=True, check=True)
    v = np.array([[float(w) for w in line.split()] for line in res.stdout.splitlines()])
    return {name: v[:, i] for i, name in enumerate(COLS)}


def planted(d):
    p = np.loadtxt(os.path.join(d, "planted.txt"))
    return {name: np.interp(np.log(FREQS), np.log(p[:, 0]), p[:, i + 1])
            for i, name in enumerate(["c_r", "c_l", "chi", "alpha", "eps_z", "eps_h"])}


def run_case(exe, tmp, name, args, seeds):
    """The estimates and the planted values of each seed."""
    runs = []
    for seed in seeds:
        d = os.path.join(tmp, f"{name}{seed}")
        subprocess.run([sys.executable, os.path.join(HERE, "simulate_three_component.py"), d,
                        "--seed", str(seed)] + args, check=True)
        runs.append((solve(exe, d, quantities(d)), planted(d), d))
    return runs


def vertical_response(th, rho, x):
    """z0, z1 and zr of the ring at x (kr of the reference radius), each averaged over 720 plane
    waves from directions 0.5 degrees apart (vertical 1, horizontal along the direction of travel
    a quarter period ahead): |Z0|^2, |Z+1|^2 and |<Z0 R0*>|."""
    phi = np.arange(720) * np.pi / 360
    u = np.stack([np.sin(phi), np.cos(phi)])  # east, north
    p = rho[:, None] * np.stack([np.sin(th), np.cos(th)], axis=1)  # (N, 2)
    z = np.exp(-1j * x[:, None, None] * (p @ u)[None])  # (x, N, phi)
    radial = (np.sin(th)[:, None] * u[0] + np.cos(th)[:, None] * u[1])[None]  # (1, N, phi)
    r = 1j * z * radial
    z0, r0 = z.mean(axis=1), r.mean(axis=1)
    z1 = (z * np.exp(-1j * th)[None, :, None]).mean(axis=1)
    return (abs(z0) ** 2).mean(1), (abs(z1) ** 2).mean(1), abs((z0 * np.conj(r0)).mean(1))


# The bands of three_component_rows.h in the kr of each wave, x_R and x_L; a row is checked where
# both lie in its band (the Rayleigh and Love rows of one system are one solution); and the
# tolerances on the median and the largest relative error over a band in one seed, and on the mean
# error over all seeds (the bias), set from the errors of eight seeds (--seeds 8 --report).
ROWS = {
    #         x_R band      x_L band     median largest bias   (worst of eight seeds: median,
    "v":      ((0.7, 2.2), (0.0, 9.9), 0.04, 0.12, 0.02),  # largest, bias 2.8 7.5 0.3 %)
    "ccar":   ((1.4, 2.0), (1.2, 1.8), 0.15, 0.25, 0.05),  # 10.1 12.9 1.2
    "ccal":   ((1.4, 2.0), (1.2, 1.8), 0.11, 0.25, 0.05),  # 7.4 7.7 2.5
    "spacpr": ((0.9, 3.0), (0.8, 3.0), 0.03, 0.15, 0.02),  # 1.7 9.7 0.8
    "spacpl": ((0.9, 3.0), (0.8, 3.0), 0.05, 0.12, 0.02),  # 3.4 7.5 0.5
    "spacmr": ((1.3, 3.0), (1.1, 3.0), 0.04, 0.17, 0.02),  # 2.6 11.0 0.7
    "spacml": ((1.3, 3.0), (1.1, 3.0), 0.05, 0.17, 0.02),  # 3.4 11.4 1.2
    "hvpart": ((0.5, 2.0), (0.0, 9.9), 0.09, 0.35, 0.04),  # 5.7 22.2 1.6
    "rlpart": ((0.9, 2.0), (0.8, 3.0), 0.24, 0.50, 0.10),  # 15.7 34.0 5.2
    "nsrh":   ((0.5, 1.4), (0.0, 9.9), 0.14, 0.35, 0.06),  # 9.4
}


def errors(est, pl, d):
    """The relative error of each row at every frequency, and x_R and x_L."""
    radius, _, _, th, radii = read_array(d)
    xr = 2 * np.pi * FREQS * radius / pl["c_r"]
    xl = 2 * np.pi * FREQS * radius / pl["c_l"]
    z0, z1, zr = vertical_response(th, radii / radius, xr)
    e = pl["eps_z"] / len(th)
    chi2 = pl["chi"] ** 2 * zr ** 2 / ((z0 + e) * (z1 + e))  # biased by the vertical noise
    share = pl["alpha"] / (1 - pl["alpha"])
    return {"v": est["x_v"] / xr - 1, "ccar": est["cca_xr"] / xr - 1,
            "ccal": est["cca_xl"] / xl - 1, "spacpr": est["spp_xr"] / xr - 1,
            "spacpl": est["spp_xl"] / xl - 1, "spacmr": est["spm_xr"] / xr - 1,
            "spacml": est["spm_xl"] / xl - 1, "hvpart": est["chi2"] / chi2 - 1,
            "rlpart": est["ratio"] / share - 1, "nsrh": est["eps_h"] / pl["eps_h"] - 1}, xr, xl


def check_case(name, runs, report):
    per_row = {row: [] for row in ROWS}
    for est, pl, d in runs:
        errs, xr, xl = errors(est, pl, d)
        for row, err in errs.items():
            (rlo, rhi), (llo, lhi) = ROWS[row][:2]
            band = (xr >= rlo) & (xr <= rhi) & (xl >= llo) & (xl <= lhi)
            per_row[row].append(err[band])
            if report and not np.all(np.isfinite(err[band])):
                print(f"  {name} {row}: not formed at x_R {xr[band][~np.isfinite(err[band])]}")
    for row, errs in per_row.items():
        (lo, hi), _, tol_med, tol_max, tol_bias = ROWS[row]
        allerr = np.concatenate(errs)
        formed = np.all(np.isfinite(allerr))
        med = max(np.median(np.abs(e)) for e in errs)
        big = np.max(np.abs(allerr)) if formed else np.inf
        bias = np.mean(allerr)
        if report:
            print(f"  {name} {row}: median per seed " +
                  " ".join(f"{100 * np.median(np.abs(e)):.1f}" for e in errs) +
                  f" %, largest {100 * big:.1f} %, bias {100 * bias:+.1f} %")
        check(formed and min(e.size for e in errs) >= 3,
              f"{name} {row}: formed at each of the {errs[0].size} frequencies of kr {lo} to {hi}")
        check(med <= tol_med and big <= tol_max and abs(bias) <= tol_bias,
              f"{name} {row}: median error up to {100 * med:.1f} % (at most {100 * tol_med:.0f}),"
              f" largest {100 * big:.1f} % ({100 * tol_max:.0f}), bias {100 * bias:+.1f} % "
              f"({100 * tol_bias:.0f})")


CASES = {
    "regular": ["--minutes", "20"],
    "uneven": ["--minutes", "20", "--azimuths", "0,50,130,200,290", "--radii",
               "30,27,33,31,28"],
}


def main():
    args = sys.argv[1:]
    if not args or args[0].startswith("-"):
        print(__doc__)
        return 2
    exe = os.path.abspath(args[0])
    report = "--report" in args
    nseeds = int(args[args.index("--seeds") + 1]) if "--seeds" in args else 3
    with tempfile.TemporaryDirectory(prefix="phasevel_three_component_") as tmp:
        for k, (name, case_args) in enumerate(CASES.items()):
            seeds = [100 * (k + 1) + s for s in range(nseeds)]
            check_case(name, run_case(exe, tmp, name, case_args, seeds), report)
    print(f"{len(failures)} failed" if failures else "every check holds")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
