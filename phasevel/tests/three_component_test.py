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
        radius = read_array(d)[0]
        runs.append((solve(exe, d, quantities(d)), planted(d), radius))
    return runs
