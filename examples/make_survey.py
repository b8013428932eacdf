#!/usr/bin/env python3
"""Writes the example survey: twenty minutes of ambient noise on a seven-station circular array.

Usage: make_survey.py OUTDIR --mseedpack PATH [--seed N]

The array: station st01 at the centre, st02 to st07 on a circle of 30 m radius at azimuths 0, 60,
..., 300 degrees (clockwise from north). Each station records three components, vertical (Z),
north (N) and east (E), in micrometres per second, at 100 samples per second for 1200 s.

The wavefield at every station is the sum of
  - Rayleigh waves shared by the whole array, travelling with the phase velocity
    c(f) = C_INF + (C_0 - C_INF) exp(-f / F_C) (150 + 650 exp(-f / 2.5) m/s: 586 m/s at 1 Hz,
    346 m/s at 3 Hz). They are synthesised in the frequency domain, segment by segment: the
    record is made of segments of SEG samples (40.96 s) that overlap by half, each faded in and
    out by sin(pi t / T_seg), so that two overlapping fades add up to power 1 and the power does
    not pulse. Each segment carries WAVES plane waves, each from an azimuth of its own drawn
    uniformly over the circle (the directions change every 20.48 s); a wave is a spectrum of
    complex Gaussian amplitudes of power S(f) / WAVES, delayed at each station by its travel time
    along its direction, 2 pi f (p . u) / c(f) radians for the station at p and the direction of
    travel u. S(f) is flat from F_LO to F_HI with cosine edges, so that the records are nearly
    white (the normality test of the window selector is made for independent samples). The
    horizontal motion of each wave is radial, RAYLEIGH_HV times the vertical, a quarter period
    from it.
  - incoherent noise of each station and component, synthesised the same way with a spectrum
    of its own: in Z of power EPSILON * S(f), so that the noise-to-signal ratio of the vertical
    records is EPSILON (0.02) at every frequency and every station, centre included; in N and E
    of power HNOISE^2 * S(f) |R(f)|^2, where R is the site's resonance: the horizontal noise is
    amplified around RESONANCE_HZ (3 Hz) by up to RESONANCE_GAIN (3) through a second-order
    band-pass of quality factor RESONANCE_Q, so that the horizontal-to-vertical spectral ratio
    peaks there.
Three windows are spoiled on purpose, each by one transient kept well inside it:
  - window 3: footsteps next to st04 (four short, sharp 18 Hz pulses);
  - window 7: a vehicle burst seen by every station, clipped where it exceeds the digitiser's
    range of +-12 um/s;
  - window 11: st06 dead for 11 s (all three channels stuck at 0.0000).
The candidate windows are the fourteen consecutive windows of 81.92 s (8192 samples) from 0 s.
The eleven clean windows pass the normality test of the window selector with this seed; the
three spoiled ones fail it. (A clean window of Gaussian records passes its 21 tests at the 99 %
level with a probability of about 0.99^21 = 0.81, so a seed was chosen with which all eleven
do.)

Files written in OUTDIR:
  st01.mseed ... st07.mseed  each station's digitiser counts (GAIN per um/s) as miniSEED,
                         packed by the project's mseedpack (PATH): source XX.STnn.00, channels
                         HHZ, HHN, HHE, 32-bit integers in 4096-byte records, from START
  survey.conf            the survey's settings for mtsurvey, written from the constants below
                         (the array, the windows, the planted resonance and dispersion)
  planted.txt            per candidate window: number, start time, planted verdict
                         (1 accepted, 0 rejected), what is in it
  planted_dispersion.txt the planted phase velocity: frequency in Hz, c in m/s, one line per
                         frequency from 0.1 to 20 Hz by 0.05 Hz

Only the standard library is used (the inverse FFTs are a radix-2 transform of its own), and
every random number comes from one generator with a fixed seed, so that the files are the same
on every run and every machine.
"""
import argparse
import cmath
import math
import os
import random
import subprocess

SEED = 13

DT = 0.01                # sampling interval, s
NSAMP = 120000           # twenty minutes at 100 Hz
RADIUS = 30.0            # circle radius, m
NCIRCLE = 6              # sensors around the circle
NLEN = 8192              # window length in samples (81.92 s)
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
# (Hz), their number and the Konno-Ohmachi bandwidth; the phase velocities' frequencies (the band
# in which a 30 m array reads the planted curve: kr = 2 pi f r / c from 0.25 at 0.8 Hz to 3.5 at
# 4.7 Hz) and their number; lambdalim's tolerated bias.
HV_FMIN = 0.5
HV_FMAX = 20.0
HV_NFREQ = 100
HV_BANDWIDTH = 40
PV_FMIN = 0.7
PV_FMAX = 6.0
PV_NFREQ = 40
BIAS = 0.05

# Planted transients: the window each spoils (numbers from 1) and when it happens, s.
FOOTSTEP_WINDOW = 3      # 163.84 to 245.76 s
FOOTSTEP_AT = 200.6      # the first of four steps
BURST_WINDOW = 7         # 491.52 to 573.44 s
BURST_AT = 532.0         # the middle of the burst, which lasts about 4 s (12 s in all)
DEAD_WINDOW = 11         # 819.2 to 901.12 s
DEAD_FROM = 840.0        # the station dead from DEAD_FROM to DEAD_TO
DEAD_TO = 851.0

# The planted dispersion of the Rayleigh waves: c(f) = C_INF + (C_0 - C_INF) exp(-f / F_C), m/s.
C_0 = 800.0
C_INF = 150.0
F_C = 2.5

# The wavefield's synthesis: segment length and the overlap of two segments, in samples (the
# waves' directions change every SEG - RAMP samples, 61.44 s), plane waves per segment, the
# signal's band (Hz: flat from F_LO to F_HI, cosine edges of EDGE Hz outside it) and its power
# density (um/s)^2/Hz, so that the shared waves' vertical motion is about 1 um/s RMS.
SEG = 8192
RAMP = 2048
WAVES = 4
F_LO = 0.3
F_HI = 40.0
EDGE = 0.2
S0 = 0.025

# The incoherent noise: its power in Z over the signal's (the noise-to-signal ratio of the vertical
# records), and its amplitude in N and E over the signal's vertical (before the resonance).
EPSILON = 0.02
HNOISE = 1.0
# The radial-to-vertical amplitude ratio of the Rayleigh waves' motion.
RAYLEIGH_HV = 0.8

# The planted site resonance of the horizontal noise: frequency (Hz), gain at that frequency,
# quality factor (centre frequency over the width between the half-power points of the band).
RESONANCE_HZ = 3.0
RESONANCE_GAIN = 3.0
RESONANCE_Q = 4.0


def phase_velocity(f):
    """The planted dispersion of the site's Rayleigh waves (m/s)."""
    return C_INF + (C_0 - C_INF) * math.exp(-f / F_C)


def signal_power(f):
    """S(f): the power density of the shared waves' vertical motion, (um/s)^2/Hz."""
    if f <= F_LO - EDGE or f >= F_HI + EDGE:
        return 0.0
    if f < F_LO:
        return S0 * 0.5 * (1.0 - math.cos(math.pi * (f - F_LO + EDGE) / EDGE))
    if f > F_HI:
        return S0 * 0.5 * (1.0 - math.cos(math.pi * (F_HI + EDGE - f) / EDGE))
    return S0


def resonance(f):
    """R(f): 1 plus (RESONANCE_GAIN - 1) times a second-order band-pass of unit gain and zero
    phase at RESONANCE_HZ, so |R| is RESONANCE_GAIN there and falls to 1 away from it."""
    u = f / (RESONANCE_Q * RESONANCE_HZ)
    band = 1j * u / (1.0 - (f / RESONANCE_HZ) ** 2 + 1j * u)
    return 1.0 + (RESONANCE_GAIN - 1.0) * band


def station_positions():
    """Name, east and north (m) of each station: the centre, then the circle."""
    pos = [("st01", 0.0, 0.0)]
    for az in azimuths():
        a = math.radians(az)
        pos.append(("st%02d" % (len(pos) + 1), RADIUS * math.sin(a), RADIUS * math.cos(a)))
    return pos


def azimuths():
    """The circle stations' azimuths, degrees clockwise from north."""
    return [360.0 * i / NCIRCLE for i in range(NCIRCLE)]


class InverseFFT:
    """x[n] = sum_k X[k] exp(2 pi i k n / n_points), n_points a power of two (radix 2, the
    butterflies of one stage after another on the bit-reversed input)."""

    def __init__(self, n_points):
        bits = n_points.bit_length() - 1
        self.n = n_points
        self.rev = [int(format(i, "0%db" % bits)[::-1], 2) for i in range(n_points)]
        self.twiddle = [cmath.exp(2j * math.pi * k / n_points) for k in range(n_points // 2)]

    def __call__(self, spectrum):
        n = self.n
        a = [spectrum[r] for r in self.rev]
        size = 2
        while size <= n:
            half = size // 2
            w = self.twiddle[::n // size]
            for start in range(0, n, size):
                for k in range(half):
                    i = start + k
                    t = w[k] * a[i + half]
                    u = a[i]
                    a[i] = u + t
                    a[i + half] = u - t
            size *= 2
        return a


def synthesise(stations, rng):
    """Z, N and E of every station: the shared waves and each station's own noise, segment by
    segment in the frequency domain (see the module's description)."""
    nst = len(stations)
    hop = SEG - RAMP
    df = 1.0 / (SEG * DT)
    random_ = rng.random
    log, sqrt, rect, cexp = math.log, math.sqrt, cmath.rect, cmath.exp
    two_pi = 2.0 * math.pi

    def deviate(power):
        """A circular complex Gaussian deviate of mean power `power`: its power is exponential,
        its phase uniform (Box-Muller in polar form)."""
        return rect(sqrt(-power * log(1.0 - random_())), two_pi * random_())

    # The bins that carry power, with what each needs: the bin, the power of its complex
    # amplitude for power S(f) df in the record (half of it in each of the two halves of a real
    # signal's spectrum), the wavenumber, the resonance.
    bins = []
    for k in range(1, SEG // 2):
        f = k * df
        s = signal_power(f)
        if s > 0.0:
            bins.append((k, 0.5 * s * df, two_pi * f / phase_velocity(f), resonance(f)))
    # A segment fades in and out over RAMP samples, sin and cos of a quarter turn, so that two
    # overlapping segments add up to power 1 (sin^2 + cos^2).
    fade = [1.0] * SEG
    for m in range(RAMP):
        fade[m] = math.sin(0.5 * math.pi * (m + 0.5) / RAMP)
        fade[SEG - 1 - m] = fade[m]
    ifft = InverseFFT(SEG)
    out = [[[0.0] * NSAMP for _ in range(3)] for _ in range(nst)]
    first = -RAMP
    while first < NSAMP:
        # The waves of this segment: their directions of travel (east, north components).
        dirs = []
        for _ in range(WAVES):
            az = two_pi * random_()
            dirs.append((math.sin(az), math.cos(az)))
        # Each station's distance along each direction of travel, m.
        along = [[x * ux + y * uy for ux, uy in dirs] for _, x, y in stations]
        # The radial motion's north and east parts per wave: a quarter period from the vertical.
        radial = [(1j * RAYLEIGH_HV * uy, 1j * RAYLEIGH_HV * ux) for ux, uy in dirs]
        spectra = [[[0j] * SEG for _ in range(3)] for _ in range(nst)]
        for k, power, wavenumber, r in bins:
            amps = [deviate(power / WAVES) for _ in range(WAVES)]
            hpower = HNOISE * HNOISE * power
            for j in range(nst):
                z = n = e = 0j
                for a, d, (rn, re) in zip(amps, along[j], radial):
                    v = a * cexp(-1j * wavenumber * d)
                    z += v
                    n += rn * v
                    e += re * v
                station = spectra[j]
                station[0][k] = z + deviate(EPSILON * power)
                station[1][k] = n + r * deviate(hpower)
                station[2][k] = e + r * deviate(hpower)
        # Two real records per inverse FFT: X in the real part, Y in the imaginary part, each
        # with its conjugate-symmetric half.
        reals = [(j, c) for j in range(nst) for c in range(3)]
        lo = max(0, -first)
        hi = min(SEG, NSAMP - first)
        for p in range(0, len(reals), 2):
            pair = reals[p:p + 2]
            x = spectra[pair[0][0]][pair[0][1]]
            y = spectra[pair[1][0]][pair[1][1]] if len(pair) == 2 else [0j] * SEG
            packed = [0j] * SEG
            for k, _, _, _ in bins:
                packed[k] = x[k] + 1j * y[k]
                packed[SEG - k] = x[k].conjugate() + 1j * y[k].conjugate()
            t = ifft(packed)
            rec = out[pair[0][0]][pair[0][1]]
            for m in range(lo, hi):
                rec[first + m] += fade[m] * t[m].real
            if len(pair) == 2:
                rec = out[pair[1][0]][pair[1][1]]
                for m in range(lo, hi):
                    rec[first + m] += fade[m] * t[m].imag
        first += hop
    return out


def add_footsteps(rec):
    """Four steps 0.55 s apart beginning at FOOTSTEP_AT, next to the station: sharp decaying
    pulses."""
    for step in range(4):
        t0 = FOOTSTEP_AT + 0.55 * step
        k0 = int(round(t0 / DT))
        for k in range(k0, k0 + 40):
            s = (k - k0) * DT
            pulse = math.exp(-s / 0.035) * math.sin(2.0 * math.pi * 18.0 * s)
            rec[0][k] += 11.0 * pulse
            rec[1][k] += 7.0 * pulse
            rec[2][k] -= 9.0 * pulse


def add_burst(rec, x, y):
    """A vehicle passing 60 m east of the array: a 6 Hz burst of about 4 s around BURST_AT,
    strongest at the stations nearest the road."""
    dist = math.hypot(60.0 - x, y)
    gain = 45.0 * 60.0 / dist
    for k in range(int((BURST_AT - 6.0) / DT), int((BURST_AT + 6.0) / DT)):
        s = k * DT - BURST_AT
        env = math.exp(-0.5 * (s / 1.3) ** 2)
        v = gain * env * math.sin(2.0 * math.pi * 6.0 * s)
        rec[0][k] += v
        rec[1][k] += 0.6 * v
        rec[2][k] += 0.8 * v


def kill_stretch(rec):
    """The station goes dead from DEAD_FROM to DEAD_TO: every channel reads 0.0000."""
    for comp in rec:
        for k in range(int(round(DEAD_FROM / DT)), int(round(DEAD_TO / DT))):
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


def write_dispersion(outdir):
    """The planted phase velocity, 0.1 to 20 Hz by 0.05 Hz (linear interpolation between these
    points is within 0.02 % of c(f))."""
    with open(os.path.join(outdir, "planted_dispersion.txt"), "w", newline="\n") as fh:
        fh.write("# the phase velocity planted in the example's Rayleigh waves: f (Hz), c (m/s),\n"
                 "# c(f) = %g + %g exp(-f / %g)\n" % (C_INF, C_0 - C_INF, F_C))
        for i in range(2, 401):
            f = 0.05 * i
            fh.write("%.2f %.4f\n" % (f, phase_velocity(f)))


def write_conf(outdir, stations):
    """survey.conf: the array, the windows and the analysis, from the constants above."""
    ids = [station_id(name) for name, _, _ in stations]
    with open(os.path.join(outdir, "survey.conf"), "w", newline="\n") as fh:
        fh.write("""\
# The example survey: a circular array of %(nst)d stations, %(minutes)g minutes of ambient noise
# at %(rate)d Hz (written by make_survey.py from the constants it made the records with).
# key = value; the README lists every key with its default.

# The array: one station at the centre, %(ncircle)d on a circle of %(radius)g m radius
# (NET.STA.LOC each), their azimuths in degrees clockwise from north.
center = %(center)s
circle = %(circle)s
radius = %(radius)g
azimuths = %(azimuths)s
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

# Phase velocities (phasevel): %(pv_nfreq)d frequencies from %(pv_fmin)g to %(pv_fmax)g Hz; the
# noise-to-signal ratio that phasevel estimates goes to lambdalim (tolerated bias %(bias)g).
pv_fmin = %(pv_fmin)g
pv_fmax = %(pv_fmax)g
pv_nfreq = %(pv_nfreq)d
bias = %(bias)g
# The dispersion planted in the records' Rayleigh waves, c(f) = %(c_inf)g + %(c_span)g exp(-f / %(f_c)g)
# m/s, with incoherent noise of %(eps)g times the waves' power in every vertical record: the
# summary and dispersion.png set the recovered curves against it.
expected_dispersion = planted_dispersion.txt
""" % {"nst": len(ids), "ncircle": NCIRCLE, "minutes": NSAMP * DT / 60.0,
       "rate": round(1.0 / DT), "radius": RADIUS, "center": ids[0], "circle": " ".join(ids[1:]),
       "azimuths": " ".join("%g" % a for a in azimuths()),
       "channels": ",".join(CHANNELS), "twin": NLEN * DT, "nlen": NLEN, "fmin": HV_FMIN,
       "fmax": HV_FMAX, "nfreq": HV_NFREQ, "b": HV_BANDWIDTH, "resonance": RESONANCE_HZ,
       "pv_fmin": PV_FMIN, "pv_fmax": PV_FMAX, "pv_nfreq": PV_NFREQ, "bias": BIAS,
       "c_inf": C_INF, "c_span": C_0 - C_INF, "f_c": F_C, "eps": EPSILON})


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("outdir")
    ap.add_argument("--mseedpack", required=True, help="the project's miniSEED packer")
    ap.add_argument("--seed", type=int, default=SEED)
    args = ap.parse_args()
    os.makedirs(args.outdir, exist_ok=True)

    rng = random.Random(args.seed)
    stations = station_positions()
    records = synthesise(stations, rng)

    for (name, x, y), rec in zip(stations, records):
        if name == "st04":
            add_footsteps(rec)
        add_burst(rec, x, y)
        if name == "st06":
            kill_stretch(rec)
        clip(rec)
        write_mseed(os.path.join(args.outdir, name + ".mseed"), name, rec, args.mseedpack)

    write_dispersion(args.outdir)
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
