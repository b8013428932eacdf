#!/usr/bin/env python3
"""Three-component records of a circular array in a field of plane Rayleigh and Love waves, made
independently of phasevel.

The motion at each station (vertical Z, north N, east E) is the sum of plane waves that cross the
array, synthesised in the frequency domain, plus noise of its own on each component:

- The record is made of segments of SEG seconds that overlap by half, each faded in and out by
  sin(pi t / SEG) (two overlapping fades add up to power 1). Each segment carries WAVES Rayleigh
  waves and LOVE_WAVES Love waves, each from an azimuth of its own drawn uniformly over the
  circle, so that the directions change every SEG / 2 seconds.
- A Rayleigh wave is a random-phase spectrum A(f), complex Gaussian with power S(f) (the smooth
  band of simulate_array.py), at the station p delayed by the travel time along its direction of
  travel u at the planted c_R(f): Z = A exp(-2 pi i f (p . u) / c_R). Its horizontal motion is
  along u, i * SENSE * chi(f) * Z (a quarter period from the vertical, elliptical: SENSE = 1 or
  -1 turns the sense of the ellipse), so that its horizontal power is P_R = chi^2 S.
- A Love wave is a random-phase spectrum B(f) delayed at the planted c_L(f), moving the ground
  along the transverse direction (cos phi, -sin phi) (east, north) of its direction of travel
  phi; its power makes the Rayleigh share alpha(f) = P_R / (P_R + P_L) of the horizontal power.
- The noise of each component of each station is a random-phase spectrum of its own, faded like
  the signal: power eps_z(f) times the vertical signal power on Z, and eps_h(f) (P_R + P_L) / 2 on
  each of N and E (so that eps_h = 2 n / (P_R + P_L), n the noise of one horizontal component).
- Samples are written as digitiser counts (integers, one scale for every component, about 10^4
  RMS on Z), one file per station, "t Z N E" per line as mseed2rec writes them; a window list as
  gausspick writes it (windows of NLEN samples at 50 % overlap over the whole record) and an
  ARRAY file whose circle stations stand at their own azimuths and radii (the ARRAY file holds
  the reference radius; each station's own radius is in stations.txt, "name azimuth radius").

c_R(f) = C_INF + (C_0 - C_INF) exp(-f / F_C), c_L(f) likewise with the LOVE_ parameters;
chi(f) = CHI (1 + (PEAK - 1) / (1 + (ln(f / F_PEAK) / PEAK_WIDTH)^2)) (a peak of height PEAK at
F_PEAK, none for PEAK = 1); alpha(f) = ALPHA + ALPHA_SLOPE log10(f / 1 Hz), held within 0.02 to
0.98; eps_z(f) = EPS_Z, eps_h(f) = EPS_H.

Usage: simulate_three_component.py OUTDIR [options] (--help lists them)
The planted curves go to OUTDIR/planted.txt: f c_R c_L chi alpha eps_z eps_h on a grid of
frequencies.
"""
import argparse
import os

import numpy as np

from simulate_array import source_power


def velocity(f, c_0, c_inf, f_c):
    return c_inf + (c_0 - c_inf) * np.exp(-f / f_c)


def planted(f, a):
    """c_R, c_L, chi, alpha, eps_z, eps_h at the frequencies f (> 0)."""
    c_r = velocity(f, a.c_0, a.c_inf, a.f_c)
    c_l = velocity(f, a.love_c_0, a.love_c_inf, a.love_f_c)
    peak = 1 + (a.peak - 1) / (1 + (np.log(f / a.f_peak) / a.peak_width) ** 2)
    chi = a.chi * peak
    alpha = np.clip(a.alpha + a.alpha_slope * np.log10(f), 0.02, 0.98)
    return c_r, c_l, chi, alpha, np.full_like(f, a.eps_z), np.full_like(f, a.eps_h)


def parse():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("outdir")
    p.add_argument("--minutes", type=float, default=30.0)
    p.add_argument("--dt", type=float, default=0.02)
    p.add_argument("--radius", type=float, default=30.0, help="the reference radius (metres)")
    p.add_argument("--azimuths", default="0,60,120,180,240,300")
    p.add_argument("--radii", default="", help="each circle station's radius (metres)")
    p.add_argument("--no-centre", action="store_true")
    p.add_argument("--c-0", type=float, default=800.0)
    p.add_argument("--c-inf", type=float, default=150.0)
    p.add_argument("--f-c", type=float, default=2.5)
    p.add_argument("--love-c-0", type=float, default=950.0)
    p.add_argument("--love-c-inf", type=float, default=170.0)
    p.add_argument("--love-f-c", type=float, default=2.5)
    p.add_argument("--chi", type=float, default=1.0)
    p.add_argument("--peak", type=float, default=1.0)
    p.add_argument("--f-peak", type=float, default=2.0)
    p.add_argument("--peak-width", type=float, default=0.3)
    p.add_argument("--alpha", type=float, default=0.5)
    p.add_argument("--alpha-slope", type=float, default=0.0)
    p.add_argument("--eps-z", type=float, default=0.05)
    p.add_argument("--eps-h", type=float, default=0.05)
    p.add_argument("--sense", type=int, choices=(1, -1), default=1)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--seg", type=float, default=30.0)
    p.add_argument("--waves", type=int, default=4)
    p.add_argument("--love-waves", type=int, default=4)
    p.add_argument("--nlen", type=int, default=2048)
    return p.parse_args()


def main():
    a = parse()
    rng = np.random.default_rng(a.seed)
    az_text = a.azimuths.split(",")
    az = np.radians([float(v) for v in az_text])
    radii = np.array([float(v) for v in a.radii.split(",")]) if a.radii else np.full(len(az),
                                                                                       a.radius)
    # Station places, east and north, metres: the centre first when there is one.
    places = [] if a.no_centre else [(0.0, 0.0)]
    places += [(r * np.sin(t), r * np.cos(t)) for r, t in zip(radii, az)]
    places = np.array(places)
    nst = len(places)

    nseg = int(round(a.seg / a.dt))
    nseg += nseg % 2
    hop = nseg // 2
    ntotal = int(round(a.minutes * 60 / a.dt))
    f = np.fft.rfftfreq(nseg, a.dt)
    fpos = np.where(f > 0, f, 1.0)
    c_r, c_l, chi, alpha, eps_z, eps_h = planted(fpos, a)
    s = source_power(f)  # vertical power of one Rayleigh wave
    p_r = a.waves * chi ** 2 * s  # horizontal power of all the Rayleigh waves
    p_l = p_r * (1 - alpha) / alpha  # ... of all the Love waves
    s_love = p_l / max(a.love_waves, 1)
    noise_z = eps_z * a.waves * s
    noise_h = eps_h * (p_r + p_l) / 2
    fade = np.sin(np.pi * np.arange(nseg) / nseg)

    def gauss(shape):
        return (rng.standard_normal(shape) + 1j * rng.standard_normal(shape)) / np.sqrt(2)

    out = np.zeros((3, nst, ntotal + 2 * nseg))
    for start in range(-hop, ntotal + hop, hop):
        spec = np.zeros((3, nst, len(f)), dtype=complex)  # Z, N, E
        for _ in range(a.waves):
            phi = rng.uniform(0, 2 * np.pi)  # direction of travel, clockwise from north
            u = np.array([np.sin(phi), np.cos(phi)])  # east, north
            z = np.sqrt(s) * gauss(len(f))
            z = z[None, :] * np.exp(-2j * np.pi * f[None, :] * (places @ u)[:, None] / c_r)
            h = 1j * a.sense * chi[None, :] * z
            spec[0] += z
            spec[1] += h * u[1]
            spec[2] += h * u[0]
        for _ in range(a.love_waves):
            phi = rng.uniform(0, 2 * np.pi)
            u = np.array([np.sin(phi), np.cos(phi)])
            t = np.array([np.cos(phi), -np.sin(phi)])  # transverse: east, north
            b = np.sqrt(s_love) * gauss(len(f))
            b = b[None, :] * np.exp(-2j * np.pi * f[None, :] * (places @ u)[:, None] / c_l)
            spec[1] += b * t[1]
            spec[2] += b * t[0]
        spec[0] += np.sqrt(noise_z)[None, :] * gauss((nst, len(f)))
        spec[1:] += np.sqrt(noise_h)[None, None, :] * gauss((2, nst, len(f)))
        spec[:, :, 0] = 0.0
        x = np.fft.irfft(spec, n=nseg, axis=2) * fade
        at = start + nseg  # index in `out`, which starts nseg before the record
        out[:, :, at:at + nseg] += x
    rec = out[:, :, nseg:nseg + ntotal]
    rec = np.rint(rec * (1e4 / np.std(rec[0]))).astype(np.int64)

    os.makedirs(a.outdir, exist_ok=True)
    names = []
    decimals = max(0, -int(np.floor(np.log10(a.dt) + 1e-9)))
    t = [f"{k * a.dt:.{decimals}f}" for k in range(ntotal)]
    for i in range(nst):
        name = f"st{i + 1:02d}.txt"
        names.append(name)
        z, n, e = (rec[c, i].tolist() for c in range(3))
        with open(os.path.join(a.outdir, name), "w") as fh:
            fh.write("".join(f"{tk} {zk} {nk} {ek}\n" for tk, zk, nk, ek in zip(t, z, n, e)))

    twin = a.nlen * a.dt
    starts = list(range(0, ntotal - a.nlen + 1, a.nlen // 2))
    with open(os.path.join(a.outdir, "windows.list"), "w") as fh:
        fh.write(f"{len(starts):14d}\n{twin:14.8f}\n{a.dt:14.8f}\n")
        fh.write("".join(f"{k * a.dt:14.8f}\n" for k in starts))
    k = 0 if a.no_centre else 1
    with open(os.path.join(a.outdir, "array.txt"), "w") as fh:
        fh.write("# simulated three-component array: planted.txt holds the planted curves\n")
        fh.write(f"radius {a.radius}\n")
        if not a.no_centre:
            fh.write(f"center {names[0]}\n")
        for j, t_az in enumerate(az_text):
            fh.write(f"circle {names[k + j]} {t_az}\n")
    with open(os.path.join(a.outdir, "stations.txt"), "w") as fh:
        for j, t_az in enumerate(az_text):
            fh.write(f"{names[k + j]} {t_az} {radii[j]!r}\n")
    grid = np.geomspace(0.1, 25, 400)
    cols = planted(grid, a)
    with open(os.path.join(a.outdir, "planted.txt"), "w") as fh:
        for i, fi in enumerate(grid):
            fh.write(" ".join(repr(float(v)) for v in (fi,) + tuple(c[i] for c in cols)) + "\n")


if __name__ == "__main__":
    main()
