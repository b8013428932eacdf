#!/usr/bin/env python3
"""Checks the example survey's dispersion curves against what its generator planted.

Usage: example_dispersion.py GENERATOR SURVEY_DIR

GENERATOR is examples/make_survey.py, whose constants say what the records hold: the phase
velocity c(f) of the shared Rayleigh waves, the noise-to-signal ratio EPSILON of every vertical
record, the radius and the stations on the circle. SURVEY_DIR is the example survey after
`mtsurvey run`: its results/dispersion.txt marks where each method's velocity is usable, and
results/phasevel/ holds phasevel's curves and noise-to-signal ratio.

What each method should read is computed here, independently of phasevel: the method's ratio for
a wavefield from all directions at the planted kr = 2 pi f r / c(f), with the noise it does not
compensate (the centre as noisy as the circle, N stations):
    SPAC  J0 / (1 + eps)              CCA  (J0^2 + eps/N) / (J1^2 + eps/N)
    H0    (J0^2 + eps/N) / (1 + eps)  H1   (J1^2 + eps/N) / (1 + eps)     ncCCA  J0^2 / J1^2
read back as the kr at which the noise-free ratio (J0, J0^2 / J1^2, J0^2, J1^2) takes that value
on the method's branch (bisection), and c_e = 2 pi f r / kr. ncCCA's c_e is the planted c itself.
J_n(x) by Bessel's integral (1/pi) int_0^pi cos(n t - x sin t) dt, the midpoint rule on 64 points
(exact to rounding for x below 5: the integrand is periodic and smooth).

Tolerances, from the sampling error of the records, not from this run: phasevel's simulations of
two hours meet a median error of 3 % and a largest one of 15 % over each method's usable band;
the error of an average over windows shrinks as the square root of the data's length, and the
example's eleven accepted windows of 81.92 s hold 901 s, so both are widened by
sqrt(7200 / 901) = 2.83: median 8.5 %, largest 42 %. The noise-to-signal ratio: the issue's aim
for phasevel, 10 % (median over kr 0.25 to 1) on 30 minutes, widened by sqrt(1800 / 901) = 1.41:
14 %.
Exit status: 0 when every check passes, 1 otherwise (each failure named).
"""
import importlib.util
import math
import os
import sys

MEDIAN_TOL = 0.03 * math.sqrt(7200.0 / 901.12)
LARGEST_TOL = 0.15 * math.sqrt(7200.0 / 901.12)
EPS_TOL = 0.10 * math.sqrt(1800.0 / 901.12)
# The ends of the branches, where the noise-free ratios turn (first minimum of J0, first zero of
# J0, first maximum of J1).
BRANCH_END = {"spac": 3.8317, "cca": 2.4048, "nccca": 2.4048, "h0": 2.4048, "h1": 1.8412}


def bessel(n, x):
    m = 64
    return sum(math.cos(n * t - x * math.sin(t))
               for t in (math.pi * (i + 0.5) / m for i in range(m))) / m


def noise_free(method, x):
    j0, j1 = bessel(0, x), bessel(1, x)
    return {"spac": j0, "cca": j0 * j0 / (j1 * j1), "nccca": j0 * j0 / (j1 * j1),
            "h0": j0 * j0, "h1": j1 * j1}[method]


def with_noise(method, x, eps, n):
    j0, j1 = bessel(0, x), bessel(1, x)
    e = eps / n
    return {"spac": j0 / (1 + eps), "cca": (j0 * j0 + e) / (j1 * j1 + e),
            "nccca": j0 * j0 / (j1 * j1), "h0": (j0 * j0 + e) / (1 + eps),
            "h1": (j1 * j1 + e) / (1 + eps)}[method]


def read_back(method, ratio):
    """The kr on the method's branch at which the noise-free ratio equals `ratio`."""
    lo, hi = 1e-4, BRANCH_END[method]
    rising = noise_free(method, hi) > noise_free(method, lo)
    for _ in range(80):
        mid = 0.5 * (lo + hi)
        if (noise_free(method, mid) < ratio) == rising:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


def main():
    gen_path, survey = sys.argv[1], sys.argv[2]
    module_spec = importlib.util.spec_from_file_location("make_survey", gen_path)
    gen = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(gen)
    r, n, eps = gen.RADIUS, gen.NCIRCLE, gen.EPSILON
    results = os.path.join(survey, "results")
    failures = []

    with open(os.path.join(results, "dispersion.txt")) as fh:
        head = fh.readline().split()
        rows = [line.split() for line in fh if line.strip()]
    # "# f_Hz", then METHOD_c_m/s METHOD_c_low_m/s METHOD_c_high_m/s per method, then "spread_%".
    methods = [h[:-len("_c_m/s")] for h in head[2:-1:3]]
    if head[:2] != ["#", "f_Hz"] or methods != ["spac", "cca", "nccca", "h0", "h1"]:
        failures.append("the table's header names %s, not all five methods" % head)
    for k, method in enumerate(methods):
        errors = []
        for row in rows:
            c = float(row[1 + 3 * k])
            if math.isnan(c):
                continue
            f = float(row[0])
            kr = 2 * math.pi * f * r / gen.phase_velocity(f)
            c_e = 2 * math.pi * f * r / read_back(method, with_noise(method, kr, eps, n))
            errors.append(abs(c / c_e - 1))
        if len(errors) < 10:
            failures.append("%s: only %d usable velocities" % (method, len(errors)))
            continue
        errors.sort()
        med = errors[len(errors) // 2] if len(errors) % 2 else \
            0.5 * (errors[len(errors) // 2 - 1] + errors[len(errors) // 2])
        print("%-6s %2d usable velocities: median error %.1f %%, largest %.1f %%"
              % (method, len(errors), 100 * med, 100 * errors[-1]))
        if med > MEDIAN_TOL:
            failures.append("%s: median error %.1f %% beyond %.1f %%" % (method, 100 * med, 100 * MEDIAN_TOL))
        if errors[-1] > LARGEST_TOL:
            failures.append("%s: largest error %.1f %% beyond %.1f %%"
                            % (method, 100 * errors[-1], 100 * LARGEST_TOL))

    ratios = []
    with open(os.path.join(results, "phasevel", "nsr.txt")) as fh:
        for line in fh:
            f, e = map(float, line.split())
            kr = 2 * math.pi * f * r / gen.phase_velocity(f)
            if 0.25 <= kr <= 1.0:
                ratios.append(e / eps)
    ratios.sort()
    if not ratios:
        failures.append("no noise-to-signal ratio at kr 0.25 to 1")
    else:
        med = ratios[len(ratios) // 2]
        print("noise-to-signal ratio at kr 0.25 to 1: median %.4f (planted %g)" % (med * eps, eps))
        if abs(med - 1) > EPS_TOL:
            failures.append("noise-to-signal ratio: median %.4f, not within %.0f %% of %g"
                            % (med * eps, 100 * EPS_TOL, eps))

    for f in failures:
        print("FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
