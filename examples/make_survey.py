#!/usr/bin/env python3
"""Writes the example survey: ten minutes of ambient noise on a seven-station circular array.

Usage: make_survey.py OUTDIR --mseedpack PATH [--seed N]

The array: station st01 at the centre, st02 to st07 on a circle of 30 m radius at azimuths 0, 60,
..., 300 degrees (clockwise from north). Each station records three components, vertical (Z),
north (N) and east (E), in micrometres per second, at 100 samples per second for 600 s.

The wavefield at every station is the sum of
  - surface waves shared by the whole array: a few Rayleigh-type plane waves between 0.6 and
    4.5 Hz, each arriving from its own azimuth with a phase velocity that falls with frequency,
    so that the stations see them with the delays of their positions; the amplitude of each wave
    drifts slowly;
  - incoherent noise of each station and component: Gaussian, lightly reddened by a first-order
    recursive filter. The site resonates: the horizontal noise (N and E) is amplified around
    RESONANCE_HZ (3 Hz) by up to RESONANCE_GAIN (3) through a resonance of quality factor
    RESONANCE_Q, so that the horizontal-to-vertical spectral ratio peaks there.
Three windows are spoiled on purpose, each by one transient kept well inside it:
  - window 3: footsteps next to st04 (four short, sharp 18 Hz pulses);
  - window 7: a vehicle burst seen by every station, clipped where it exceeds the digitiser's
    range of +-12 um/s;
  - window 11: st06 dead for 11 s (all three channels stuck at 0.0000).
The candidate windows are the fourteen consecutive windows of 40.96 s (4096 samples) from 0 s.
The eleven clean windows pass the normality test of the window selector with this seed; the
three spoiled ones fail it.

Files written in OUTDIR:
  st01.mseed ... st07.mseed  each station's digitiser counts (GAIN per um/s) as miniSEED,
                         packed by the project's mseedpack (PATH): source XX.STnn.00, channels
                         HHZ, HHN, HHE, 32-bit integers in 4096-byte records, from START
  survey.conf            the survey's settings for mtsurvey, written from the constants below
                         (the array, the windows, the planted resonance)
  planted.txt            per candidate window: number, start time, planted verdict
                         (1 accepted, 0 rejected), what is in it
  nsr.txt                noise-to-signal ratio of the array: frequency in Hz, epsilon

Only the standard library is used, and every random number comes from one generator with a fixed
seed, so that the files are the same on every run and every machine.
"""
import argparse
import math
import os
import random
import subprocess

SEED = 16

DT = 0.01                # sampling interval, s
NSAMP = 60000            # ten minutes at 100 Hz
RADIUS = 30.0            # circle radius, m
NCIRCLE = 6              # sensors around the circle
NLEN = 4096              # window length in samples (40.96 s)
NWIN = 14                # consecutive candidate windows from 0 s
CLIP = 12.0              # digitiser range, um/s
GAIN = 10000             # counts per um/s of the digitiser: one count is the 0.0001 um/s that the
                         # records were written with as text, so the counts keep their character

# How the records are stored: network and location codes, the channels (vertical, north, east),
# the first sample's UTC time, the miniSEED encoding and record length.
NET = "XX"
LOC = "00"
CHANNELS = ("HHZ", "HHN", "HHE")
START = "2026-03-01T00:00:00Z"
ENCODING = "int32"
RECLEN = 4096

# The analysis that survey.conf asks for beyond the array and the windows: the H/V frequencies
# (Hz), their number and the Konno-Ohmachi bandwidth, and lambdalim's tolerated bias.
HV_FMIN = 0.5
HV_FMAX = 20.0
HV_NFREQ = 100
HV_BANDWIDTH = 40
BIAS = 0.05

# Planted transients: (window number, description). The window numbers count from 1.
FOOTSTEP_WINDOW = 3
BURST_WINDOW = 7
DEAD_WINDOW = 11

# Coherent surface waves: frequency (Hz), propagation azimuth (deg), vertical amplitude (um/s),
# horizontal-to-vertical amplitude ratio. The phase velocity follows phase_velocity(f).
WAVES = [
    (0.62, 35.0, 0.55, 1.6),
    (1.13, 250.0, 0.50, 1.9),
    (1.71, 120.0, 0.60, 2.4),
    (2.40, 300.0, 0.75, 2.8),
    (3.30, 80.0, 0.45, 1.5),
    (4.50, 190.0, 0.35, 1.1),
]

NOISE_SD = (0.6, 0.7, 0.75)   # incoherent noise per component Z, N, E, um/s
NOISE_RED = 0.55                # coefficient of the first-order reddening filter

# The planted site resonance of the horizontal noise: frequency (Hz), gain at that frequency,
# quality factor (centre frequency over the width between the half-power points of the band).
RESONANCE_HZ = 3.0
RESONANCE_GAIN = 3.0
RESONANCE_Q = 4.0


def phase_velocity(f):
    """Rayleigh-type dispersion of the site: fast at low frequency, slow at high (m/s)."""
    return 180.0 + 520.0 / (1.0 + (f / 1.5) ** 1.6)


def station_positions():
    pos = [("st01", 0.0, 0.0)]
    for i in range(NCIRCLE):
        az = math.radians(60.0 * i)
        pos.append(("st%02d" % (i + 2), RADIUS * math.sin(az), RADIUS * math.cos(az)))
    return pos


class Normal:
    """Standard normal deviates by the Box-Muller method on random.random(), whose sequence for
    an integer seed is the same on every Python 3."""

    def __init__(self, rng):
        self.rng = rng
        self.spare = None

    def __call__(self):
        if self.spare is not None:
            z, self.spare = self.spare, None
            return z
        u1 = 1.0 - self.rng.random()          # in (0, 1]
        u2 = self.rng.random()
        r = math.sqrt(-2.0 * math.log(u1))
        self.spare = r * math.sin(2.0 * math.pi * u2)
        return r * math.cos(2.0 * math.pi * u2)


def coherent_waves(rng):
    """Each wave with its random phase and the phase and period of its slow amplitude drift."""
    out = []
    for f, az, amp, hv in WAVES:
        out.append({
            "f": f, "az": math.radians(az), "amp": amp, "hv": hv, "c": phase_velocity(f),
            "phase": 2.0 * math.pi * rng.random(),
            "mod_phase": 2.0 * math.pi * rng.random(),
            "mod_period": 200.0 + 200.0 * rng.random(),
        })
    return out


def station_record(x, y, waves, normal):
    """Z, N and E of one station: the shared waves at the station's delay plus its own noise."""
    z = [0.0] * NSAMP
    n = [0.0] * NSAMP
    e = [0.0] * NSAMP
    for w in waves:
        sx, sy = math.sin(w["az"]), math.cos(w["az"])      # direction of propagation
        delay = (x * sx + y * sy) / w["c"]
        om = 2.0 * math.pi * w["f"]
        mom = 2.0 * math.pi / w["mod_period"]
        amp, hv, ph, mph = w["amp"], w["hv"], w["phase"], w["mod_phase"]
        for k in range(NSAMP):
            t = k * DT
            a = amp * (1.0 + 0.15 * math.sin(mom * t + mph))
            arg = om * (t - delay) + ph
            # Rayleigh motion: vertical and radial a quarter period apart.
            z[k] += a * math.sin(arg)
            h = a * hv * math.cos(arg)
            n[k] += h * sy
            e[k] += h * sx
    scale = math.sqrt(1.0 - NOISE_RED * NOISE_RED)
    for comp, sd in zip((z, n, e), NOISE_SD):
        prev = normal()
        noise = [0.0] * NSAMP
        for k in range(NSAMP):
            prev = NOISE_RED * prev + scale * normal()
            noise[k] = sd * prev
        if comp is not z:
            noise = site_resonance(noise)
        for k in range(NSAMP):
            comp[k] += noise[k]
    return [z, n, e]


def site_resonance(x):
    """x plus (RESONANCE_GAIN - 1) times its band around RESONANCE_HZ: a second-order band-pass
    filter of unit gain and zero phase at its centre (bilinear transform), so the gain is
    RESONANCE_GAIN at the centre and falls to 1 away from it."""
    w0 = 2.0 * math.pi * RESONANCE_HZ * DT
    alpha = math.sin(w0) / (2.0 * RESONANCE_Q)
    a0, a1, a2 = 1.0 + alpha, -2.0 * math.cos(w0), 1.0 - alpha
    b0, b2 = alpha, -alpha
    y1 = y2 = x1 = x2 = 0.0
    out = [0.0] * len(x)
    for k, v in enumerate(x):
        y = (b0 * v + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1 = x1, v
        y2, y1 = y1, y
        out[k] = v + (RESONANCE_GAIN - 1.0) * y
    return out


def add_footsteps(rec):
    """Four steps 0.55 s apart beginning at 100.3 s, next to the station: sharp decaying pulses."""
    for step in range(4):
        t0 = 100.3 + 0.55 * step
        k0 = int(round(t0 / DT))
        for k in range(k0, k0 + 40):
            s = (k - k0) * DT
            pulse = math.exp(-s / 0.035) * math.sin(2.0 * math.pi * 18.0 * s)
            rec[0][k] += 11.0 * pulse
            rec[1][k] += 7.0 * pulse
            rec[2][k] -= 9.0 * pulse


def add_burst(rec, x, y):
    """A vehicle passing 60 m east of the array: a 6 Hz burst of about 4 s around 266 s, strongest
    at the stations nearest the road."""
    dist = math.hypot(60.0 - x, y)
    gain = 45.0 * 60.0 / dist
    for k in range(int(260.0 / DT), int(272.0 / DT)):
        s = k * DT - 266.0
        env = math.exp(-0.5 * (s / 1.3) ** 2)
        v = gain * env * math.sin(2.0 * math.pi * 6.0 * s)
        rec[0][k] += v
        rec[1][k] += 0.6 * v
        rec[2][k] += 0.8 * v


def kill_stretch(rec):
    """The station goes dead from 420.00 to 431.00 s: every channel reads 0.0000."""
    for comp in rec:
        for k in range(int(round(420.0 / DT)), int(round(431.0 / DT))):
            comp[k] = 0.0


def clip(rec):
    for comp in rec:
        for k in range(NSAMP):
            if comp[k] > CLIP:
                comp[k] = CLIP
            elif comp[k] < -CLIP:
                comp[k] = -CLIP


def station_id(name):
    """NET.STA.LOC of a station named stNN."""
    return "%s.%s.%s" % (NET, name.upper(), LOC)


def write_mseed(path, name, rec, mseedpack):
    """The station's counts, one line per sample (Z, N, E), packed by mseedpack into miniSEED."""
    z, n, e = rec
    counts = "".join("%d %d %d\n" % (round(z[k] * GAIN), round(n[k] * GAIN), round(e[k] * GAIN))
                     for k in range(NSAMP))
    subprocess.run([mseedpack, "--channels", ",".join(CHANNELS), "--net", NET,
                    "--sta", name.upper(), "--loc", LOC, "--start", START,
                    "--rate", "%d" % round(1.0 / DT), "--encoding", ENCODING,
                    "--reclen", "%d" % RECLEN, path],
                   input=counts.encode("ascii"), check=True)


def write_conf(outdir, stations):
    """survey.conf: the array, the windows and the analysis, from the constants above."""
    ids = [station_id(name) for name, _, _ in stations]
    with open(os.path.join(outdir, "survey.conf"), "w", newline="\n") as fh:
        fh.write("""\
# The example survey: a circular array of %(nst)d stations, %(minutes)g minutes of ambient noise
# at %(rate)d Hz (written by make_survey.py from the constants it made the records with).
# key = value; the README lists every key with its default.

# The array: one station at the centre, %(ncircle)d on a circle of %(radius)g m radius
# (NET.STA.LOC each).
center = %(center)s
circle = %(circle)s
radius = %(radius)g
# arrayplan: all three components, the SPAC, H0, H1 and V estimates not skipped.
components = 3
skip = 0

# The records: every *.mseed file of this folder, the vertical, north and east channels.
channels = %(channels)s

# Candidate windows inside the segments of common data: %(twin)g s (%(nlen)d samples), no overlap.
window = %(twin)g
overlap = 0

# H/V (hvratio): %(nfreq)d frequencies from %(fmin)g to %(fmax)g Hz, Konno-Ohmachi smoothing
# with b = %(b)d; the curves averaged per station as the ratios are (not their logarithms).
hv_fmin = %(fmin)g
hv_fmax = %(fmax)g
hv_nfreq = %(nfreq)d
hv_bandwidth = %(b)d
runmean_log = 0
# The resonance planted in the records' horizontal motion: the summary sets the stations' H/V
# peaks against it.
hv_expected_peak = %(resonance)g

# The longest usable wavelength (lambdalim): the array's noise-to-signal ratio, tolerated bias.
nsr = nsr.txt
bias = %(bias)g
""" % {"nst": len(ids), "ncircle": NCIRCLE, "minutes": NSAMP * DT / 60.0, "rate": round(1.0 / DT), "radius": RADIUS, "center": ids[0], "circle": " ".join(ids[1:]),
       "channels": ",".join(CHANNELS), "twin": NLEN * DT, "nlen": NLEN, "fmin": HV_FMIN,
       "fmax": HV_FMAX, "nfreq": HV_NFREQ, "b": HV_BANDWIDTH, "resonance": RESONANCE_HZ,
       "bias": BIAS})


def write_nsr(outdir, rng):
    """Noise-to-signal ratio of the vertical component, 1 to 20 Hz in steps of 0.5 Hz: high at low
    frequency, where the wavefield is weak, and rising again at high frequency, where the waves
    lose coherence over the array."""
    with open(os.path.join(outdir, "nsr.txt"), "w", newline="\n") as fh:
        for i in range(39):
            f = 1.0 + 0.5 * i
            eps = (0.03 + 0.25 / (f * f) + 0.0015 * f * f) * (1.0 + 0.08 * (2.0 * rng.random() - 1.0))
            fh.write("%.2f %.5f\n" % (f, eps))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("outdir")
    ap.add_argument("--mseedpack", required=True, help="the project's miniSEED packer")
    ap.add_argument("--seed", type=int, default=SEED)
    args = ap.parse_args()
    os.makedirs(args.outdir, exist_ok=True)

    rng = random.Random(args.seed)
    normal = Normal(rng)
    waves = coherent_waves(rng)
    stations = station_positions()

    for name, x, y in stations:
        rec = station_record(x, y, waves, normal)
        if name == "st04":
            add_footsteps(rec)
        add_burst(rec, x, y)
        if name == "st06":
            kill_stretch(rec)
        clip(rec)
        write_mseed(os.path.join(args.outdir, name + ".mseed"), name, rec, args.mseedpack)

    write_nsr(args.outdir, rng)
    write_conf(args.outdir, stations)

    spoiled = {
        FOOTSTEP_WINDOW: "footsteps next to st04",
        BURST_WINDOW: "vehicle burst, clipped",
        DEAD_WINDOW: "st06 dead for 11 s",
    }
    starts = [w * NLEN * DT for w in range(NWIN)]
    with open(os.path.join(args.outdir, "planted.txt"), "w", newline="\n") as fh:
        fh.write("# window start_s verdict what\n")
        for w, t in enumerate(starts, 1):
            fh.write("%d %.2f %d %s\n" % (w, t, 0 if w in spoiled else 1, spoiled.get(w, "clean")))


if __name__ == "__main__":
    main()
