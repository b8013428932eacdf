#!/usr/bin/env python3
"""Checks meancurve against a real chain of runmean processes over the same curves.

Usage: meancurve_vs_chain.py [--wrapper CMD] RUNMEAN MEANCURVE CASES_DIR

Each subdirectory of CASES_DIR is one case:
  curves          the names of its curve files, in order, one per line
  files/          the curve files
  args            meancurve's options, one per line (--log, --x-limit X); none when missing
  expect_records  the number of records the average must hold (so that two empty outputs do
                  not pass for equal ones)
  expect_stderr   meancurve's standard error, line for line (empty when missing)
One more case is made here: many curves of seeded random values, some missing.

For a case of K curves, the chain is K runs of runmean: run k gets log_flag 1 under --log (else
0), pass k of K, the x_limit of --x-limit (else 1e30), the state file of run k-1, curve k and a
state file of its own. meancurve runs on the same folder twice, with the curves as operands and
with --list, and must write the chain's last state byte for byte, say what the chain says (each
"runmean: " line as a "meancurve: " line) and end with status 0, as every run of the chain must.
The last line is "N passed, M failed"; the exit status is non-zero when any case failed.
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests"))
import emulated  # noqa: E402


def run(wrapper, cmd, cwd, stdin=b""):
    p = emulated.run(wrapper, cmd, cwd=cwd, input=stdin, capture_output=True, timeout=300)
    # A Windows program writes its standard error with CR LF line ends.
    return p.returncode, p.stderr.decode("utf-8", "replace").replace("\r\n", "\n")


def chain(wrapper, runmean, work, curves, log_flag, x_limit):
    """Runs the chain; returns its last state file's bytes and its standard error."""
    prev, err = "st0.txt", ""
    for k, c in enumerate(curves, 1):
        state = f"chain_{k}.txt"
        control = f"{log_flag}\n{k} {len(curves)}\n{x_limit}\n{prev}\n{c}\n{state}\n"
        status, e = run(wrapper, [runmean], work, control.encode())
        if status != 0:
            raise RuntimeError(f"runmean pass {k} ended with status {status}: {e}")
        err += e
        prev = state
    return open(os.path.join(work, prev), "rb").read(), err


def first_difference(want, have):
    wl, hl = want.split(b"\n"), have.split(b"\n")
    for i in range(max(len(wl), len(hl))):
        w = wl[i] if i < len(wl) else None
        h = hl[i] if i < len(hl) else None
        if w != h:
            return f"line {i + 1}: chain {w!r}, meancurve {h!r}"
    return "no line differs"


def check_case(wrapper, runmean, meancurve, work, curves, args, records, want_err):
    problems = []
    log_flag = 1 if "--log" in args else 0
    x_limit = args[args.index("--x-limit") + 1] if "--x-limit" in args else "1e30"
    want, chain_err = chain(wrapper, runmean, work, curves, log_flag, x_limit)
    have_records = want.count(b"\n")
    if have_records != records:
        problems.append(f"the chain wrote {have_records} records, want {records}")
    if chain_err.replace("runmean: ", "meancurve: ") != want_err:
        problems.append(f"the chain said {chain_err!r}, want it as {want_err!r}")
    with open(os.path.join(work, "list.txt"), "w") as f:
        f.write("".join(c + "\n" for c in curves))
    for form in (curves, ["--list", "list.txt"]):
        status, err = run(wrapper, [meancurve] + args + ["-o", "mean.txt"] + form, work)
        have = open(os.path.join(work, "mean.txt"), "rb").read()
        how = "with --list" if form[0] == "--list" else "with operands"
        if status != 0:
            problems.append(f"{how}: status {status}")
        if have != want:
            problems.append(f"{how}: output differs, {first_difference(want, have)}")
        if err != want_err:
            problems.append(f"{how}: standard error {err!r}, want {want_err!r}")
        os.remove(os.path.join(work, "mean.txt"))
    return problems


def seeded_case(work):
    """40 curves of 30 records: values over five decades (10 significant digits in the state
    records matter), every seventh one missing, and one curve shorter than the rest."""
    rng = random.Random(20260301)
    curves = []
    for k in range(1, 41):
        name = f"hv_{k:04d}.txt"
        n = 25 if k == 17 else 30
        with open(os.path.join(work, name), "w") as f:
            for i in range(n):
                v = 999 if rng.randrange(7) == 0 else 10 ** rng.uniform(-2, 3)
                f.write(f"{0.5 * 1.1 ** i!r} {v!r}\n")
        curves.append(name)
    return curves


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--wrapper", default="")
    ap.add_argument("runmean")
    ap.add_argument("meancurve")
    ap.add_argument("cases")
    a = ap.parse_args()
    wrapper = [a.wrapper] if a.wrapper else []
    runmean, meancurve = os.path.abspath(a.runmean), os.path.abspath(a.meancurve)
    passed = failed = 0
    names = sorted(os.listdir(a.cases)) + ["seeded_many_curves"]
    for name in names:
        work = tempfile.mkdtemp(prefix=f"meancurve-{name}-")
        try:
            if name == "seeded_many_curves":
                curves, args, records, want_err = seeded_case(work), [], 25, ""
            else:
                case = os.path.join(a.cases, name)
                shutil.copytree(os.path.join(case, "files"), work, dirs_exist_ok=True)
                curves = open(os.path.join(case, "curves")).read().split()
                args_path = os.path.join(case, "args")
                args = open(args_path).read().split() if os.path.exists(args_path) else []
                records = int(open(os.path.join(case, "expect_records")).read())
                err_path = os.path.join(case, "expect_stderr")
                want_err = open(err_path).read() if os.path.exists(err_path) else ""
            problems = check_case(wrapper, runmean, meancurve, work, curves, args, records,
                                  want_err)
        except (OSError, RuntimeError, subprocess.TimeoutExpired) as e:
            problems = [str(e)]
        finally:
            shutil.rmtree(work, ignore_errors=True)
        if problems:
            failed += 1
            print(f"FAIL {name}")
            for p in problems:
                print(f"  {p}")
        else:
            passed += 1
            print(f"ok   {name}")
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed or not passed else 0)


if __name__ == "__main__":
    main()
