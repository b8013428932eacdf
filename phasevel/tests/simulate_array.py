#!/usr/bin/env python3
"""Records of a circular array in a field of plane Rayleigh waves, made independently of phasevel.

The vertical motion at each station is the sum of plane waves that cross the array with a given
phase velocity c(f), synthesised in the frequency domain, plus noise of its own at each station:

- The record is made of segments of SEG seconds that overlap by half; each segment carries WAVES
  plane waves, each from an azimuth of its own drawn uniformly over the circle, so that the
  directions change every SEG / 2 seconds. A segment is faded in and out by sin(pi t / SEG): two
  overlapping fades add up to power 1 (sin^2 + cos^2), so the power does not pulse.
- A wave is a random-phase spectrum A(f), complex Gaussian with power S(f) (a smooth band, the
  same for every wave), at the station p delayed by the travel time of each frequency along its
  direction of travel u: A(f) exp(-2 pi i f (p . u) / c(f)). Summed over the waves and back to
  time by the inverse FFT of the segment.
- The noise of a station is a random-phase spectrum of its own with power eps(f) * WAVES * S(f),
  faded like the signal: noise-to-signal ratio eps(f) at every station, centre included.
- Samples are written as digitiser counts (integers, about 10^4 RMS), one file per station,
  "t Z N E" per line with N = E = 0, as mseed2rec writes them; a window list as gausspick writes
  it (windows of 2^k samples at 50 % overlap over the whole record) and an ARRAY file.
- Stations: a centre (unless --no-centre), the circle stations at the azimuths given, each at the
  common radius or at its own (--radii), and stations off the circle (--others AZ:R,...), in this
  order (st01.txt, st02.txt, ...). array.txt gives each circle station its own distance when
  --radii is given (then array_mean.txt too: the same stations on one circle of the mean radius,
  as an ARRAY file that knows no station's own place would have it), the others as `other`.
- Faults of a recorder, in counts, after the scaling, station K numbered as the files:
  --clip K:LEVEL        the record clipped at -LEVEL and +LEVEL (a digitiser's limits);
  --stuck K:T0:T:VALUE  the record holds VALUE from T0 for T seconds (saturated or offset);
  --gain K:G            the record times G (a wrong gain).

c(f) = C_INF + (C_0 - C_INF) exp(-f / F_C); eps(f) = EPS (f / 1 Hz)^EPS_SLOPE.

Usage: simulate_array.py OUTDIR [--minutes M] [--dt DT] [--radius R] [--azimuths A,B,...]
       [--radii R1,R2,...] [--others AZ:R,...] [--no-centre] [--eps E] [--eps-slope S]
       [--seed N] [--seg S] [--waves K] [--nlen N] [--clip K:LEVEL] [--stuck K:T0:T:VALUE]
       [--gain K:G]
The planted curves go to OUTDIR/planted.txt: f c eps on a grid of frequencies.
"""
import argparse
import os

import numpy as np


def phase_velocity(f, a):
    return a.c_inf + (a.c_0 - a.c_inf) * np.exp(-f / a.f_c)


def noise_ratio(f, a):
    with np.errstate(divide="ignore"):
        return a.eps * np.where(f > 0, f, 1.0) ** a.eps_slope


def source_power(f):
    """A smooth band from about 0.2 Hz to 10 Hz (zero at 0 Hz)."""
    lo = (f / 0.2) ** 2 / (1 + (f / 0.2) ** 2)
    hi = 1 / (1 + (f / 10.0) ** 4)
    return lo * hi


def main():
    p = argparse.ArgumentParser()
    p.add_argument("outdir")
    p.add_argument("--minutes", type=float, default=30.0)
    p.add_argument("--dt", type=float, default=0.02)
    p.add_argument("--radius", type=float, default=30.0)
    p.add_argument("--azimuths", default="0,60,120,180,240,300")
    p.add_argument("--no-centre", action="store_true")
    p.add_argument("--eps", type=float, default=0.05)
    p.add_argument("--eps-slope", type=float, default=0.0)
    p.add_argument("--c-0", type=float, default=800.0)
    p.add_argument("--c-inf", type=float, default=150.0)
    p.add_argument("--f-c", type=float, default=2.5)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--seg", type=float, default=30.0)
    p.add_argument("--waves", type=int, default=4)
    p.add_argument("--nlen", type=int, default=2048)
    p.add_argument("--radii", default="")
    p.add_argument("--others", default="")
    p.add_argument("--clip", action="append", default=[])
    p.add_argument("--stuck", action="append", default=[])
    p.add_argument("--gain", action="append", default=[])
    a = p.parse_args()

    rng = np.random.default_rng(a.seed)
    az_text = a.azimuths.split(",")
    az = np.radians([float(v) for v in az_text])
    radii = [float(v) for v in a.radii.split(",")] if a.radii else [a.radius] * len(az)
    others = [tuple(float(x) for x in v.split(":")) for v in a.others.split(",") if v]
    # Station places, east and north, metres: the centre first when there is one.
    places = [] if a.no_centre else [(0.0, 0.0)]
    places += [(r * np.sin(t), r * np.cos(t)) for t, r in zip(az, radii)]
    places += [(r * np.sin(np.radians(t)), r * np.cos(np.radians(t))) for t, r in others]
    places = np.array(places)
    nst = len(places)

    nseg = int(round(a.seg / a.dt))
    nseg += nseg % 2
    hop = nseg // 2
    ntotal = int(round(a.minutes * 60 / a.dt))
    f = np.fft.rfftfreq(nseg, a.dt)
    c = phase_velocity(np.where(f > 0, f, 1.0), a)
    s = source_power(f)
    noise_s = noise_ratio(f, a) * a.waves * s
    fade = np.sin(np.pi * np.arange(nseg) / nseg)

    out = np.zeros((nst, ntotal + 2 * nseg))
    # Segments from one hop before the record so that its start is faded in like the rest.
    for start in range(-hop, ntotal + hop, hop):
        spectra = np.zeros((nst, len(f)), dtype=complex)
        for _ in range(a.waves):
            phi = rng.uniform(0, 2 * np.pi)  # direction of travel, clockwise from north
            u = np.array([np.sin(phi), np.cos(phi)])
            amp = np.sqrt(s / 2) * (rng.standard_normal(len(f)) + 1j * rng.standard_normal(len(f)))
            delay = places @ u  # metres along the direction of travel
            spectra += amp[None, :] * np.exp(-2j * np.pi * f[None, :] * delay[:, None] / c[None, :])
        spectra += np.sqrt(noise_s / 2)[None, :] * (
            rng.standard_normal((nst, len(f))) + 1j * rng.standard_normal((nst, len(f))))
        spectra[:, 0] = 0.0
        x = np.fft.irfft(spectra, n=nseg, axis=1) * fade[None, :]
        at = start + nseg  # index in `out`, which starts nseg before the record
        out[:, at:at + nseg] += x
    rec = out[:, nseg:nseg + ntotal]
    rec = np.rint(rec * (1e4 / np.std(rec))).astype(np.int64)
    for v in a.gain:
        k, g = v.split(":")
        rec[int(k) - 1] = np.rint(rec[int(k) - 1] * float(g)).astype(np.int64)
    for v in a.clip:
        k, level = v.split(":")
        rec[int(k) - 1] = np.clip(rec[int(k) - 1], -int(level), int(level))
    for v in a.stuck:
        k, t0, t, value = v.split(":")
        i0 = int(round(float(t0) / a.dt))
        rec[int(k) - 1, i0:i0 + int(round(float(t) / a.dt))] = int(value)

    os.makedirs(a.outdir, exist_ok=True)
    names = []
    decimals = max(0, -int(np.floor(np.log10(a.dt) + 1e-9)))
    t = [f"{k * a.dt:.{decimals}f}" for k in range(ntotal)]
    for i in range(nst):
        name = f"st{i + 1:02d}.txt"
        names.append(name)
        with open(os.path.join(a.outdir, name), "w") as fh:
            fh.write("".join(f"{tk} {v} 0 0\n" for tk, v in zip(t, rec[i].tolist())))

    twin = a.nlen * a.dt
    starts = list(range(0, ntotal - a.nlen + 1, a.nlen // 2))
    with open(os.path.join(a.outdir, "windows.list"), "w") as fh:
        fh.write(f"{len(starts):14d}\n{twin:14.8f}\n{a.dt:14.8f}\n")
        fh.write("".join(f"{k * a.dt:14.8f}\n" for k in starts))
    def write_array(name, own):
        with open(os.path.join(a.outdir, name), "w") as fh:
            fh.write(f"# simulated: c(f) = {a.c_inf} + ({a.c_0} - {a.c_inf}) exp(-f / {a.f_c})\n")
            fh.write(f"radius {a.radius if own else float(np.mean(radii))!r}\n")
            k = 0
            if not a.no_centre:
                fh.write(f"center {names[0]}\n")
                k = 1
            for j, t_az in enumerate(az_text):
                fh.write(f"circle {names[k + j]} {t_az}" + (f" {radii[j]!r}\n" if own else "\n"))
            for j, (t, r) in enumerate(others):
                fh.write(f"other {names[k + len(az_text) + j]} {t!r} {r!r}\n")

    write_array("array.txt", bool(a.radii))
    if a.radii:
        write_array("array_mean.txt", False)
    grid = np.geomspace(0.1, 25, 400)
    with open(os.path.join(a.outdir, "planted.txt"), "w") as fh:
        for fi in grid:
            fh.write(f"{fi!r} {phase_velocity(fi, a)!r} {noise_ratio(fi, a)!r}\n")


if __name__ == "__main__":
    main()
