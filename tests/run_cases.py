#!/usr/bin/env python3
"""Runs a built program on a directory of cases and compares its whole output.

Usage: run_cases.py [--wrapper CMD] [--windows] [--path DIR] --program PATH CASES_DIR

Each subdirectory of CASES_DIR is one case; every file in it is optional:
  stdin           standard input of the program (empty when missing)
  args            the program's command-line arguments, one per line (none when missing)
  files/          copied into a fresh working directory before the run
  setup.sh        run with sh in the working directory before the program (links, FIFOs, ...)
  expect_stdout   standard output, byte for byte (when missing, standard output must be empty)
  expect_status   "0" (the default), "nonzero", or an exact number
  expect_stderr   each non-empty line must occur in standard error; when missing, standard
                  error must be empty on status 0 and one line "program: ..." otherwise
  expect_files/   each file must exist in the working directory with exactly this content
  absent_files    names (one per line) that must not exist after the run
  check.sh        run with sh in the working directory after the program; must exit 0
  stdout_full     when present, standard output goes to /dev/full
  posix_only      when present, the case needs what only a POSIX system has (symbolic links,
                  FIFOs, /dev); it is skipped with --windows
  windows_only    when present, the case is run only with --windows (device names such as NUL)
--path DIR puts DIR first in the PATH of setup.sh and check.sh (helper programs of the build that
make a case's input files). The program runs in the working directory, through the wrapper command when one is given
(--wrapper /usr/lib/wine/wine64 for a Windows build); a program name ending in ".exe" names the
tool without it. The last line is "N passed, M failed" (and ", K skipped"); the exit status is
non-zero when any case failed or none passed.
"""
import argparse
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

import emulated


def first_difference(want: bytes, have: bytes) -> str:
    wl = want.split(b"\n")
    hl = have.split(b"\n")
    for i in range(max(len(wl), len(hl))):
        w = wl[i] if i < len(wl) else None
        h = hl[i] if i < len(hl) else None
        if w != h:
            return f"line {i + 1}: want {w!r}, have {h!r}"
    return "no line differs"


def run_case(program: str, case: str, wrapper: list, env: dict, path: str) -> list:
    problems = []
    name = os.path.basename(case)
    work = tempfile.mkdtemp(prefix=f"case-{name}-")
    args_path = os.path.join(case, "args")
    args = open(args_path).read().splitlines() if os.path.exists(args_path) else []
    try:
        files = os.path.join(case, "files")
        if os.path.isdir(files):
            shutil.copytree(files, work, dirs_exist_ok=True, symlinks=True)
        setup = os.path.join(case, "setup.sh")
        if os.path.exists(setup):
            subprocess.run(["sh", setup], cwd=work, check=True, env=env)
        stdin_path = os.path.join(case, "stdin")
        if not os.path.exists(stdin_path):
            stdin_path = os.devnull
        to_full = os.path.exists(os.path.join(case, "stdout_full"))
        out = open("/dev/full", "wb") if to_full else subprocess.PIPE
        try:
            proc = emulated.run(wrapper, [program] + args, stdin_path, cwd=work, stdout=out,
                                stderr=subprocess.PIPE, timeout=120)
        finally:
            if to_full:
                out.close()
        stdout = proc.stdout or b""
        stderr = proc.stderr.decode("utf-8", "replace")

        status_path = os.path.join(case, "expect_status")
        want_status = "0"
        if os.path.exists(status_path):
            want_status = open(status_path).read().strip()
        if want_status == "nonzero":
            if proc.returncode == 0:
                problems.append("exit status 0, want non-zero")
        elif proc.returncode != int(want_status):
            problems.append(f"exit status {proc.returncode}, want {want_status}")

        if not to_full:
            want_out_path = os.path.join(case, "expect_stdout")
            want_out = open(want_out_path, "rb").read() if os.path.exists(want_out_path) else b""
            if stdout != want_out:
                problems.append("standard output differs: " + first_difference(want_out, stdout))

        err_path = os.path.join(case, "expect_stderr")
        if os.path.exists(err_path):
            for line in open(err_path).read().splitlines():
                if line and line not in stderr:
                    problems.append(f"standard error lacks {line!r}; it holds {stderr!r}")
        elif proc.returncode == 0:
            if stderr:
                problems.append(f"unexpected standard error {stderr!r}")
        else:
            prog = tool_name(program)
            lines = stderr.splitlines()
            if len(lines) != 1 or not lines[0].startswith(prog + ": "):
                problems.append(f"want one line '{prog}: ...' on standard error, have {stderr!r}")

        want_files = os.path.join(case, "expect_files")
        if os.path.isdir(want_files):
            for root, _, fnames in os.walk(want_files):
                for f in fnames:
                    rel = os.path.relpath(os.path.join(root, f), want_files)
                    have_path = os.path.join(work, rel)
                    want = open(os.path.join(root, f), "rb").read()
                    if not os.path.exists(have_path):
                        problems.append(f"file {rel} missing")
                        continue
                    have = open(have_path, "rb").read()
                    if have != want:
                        problems.append(f"file {rel} differs: " + first_difference(want, have))

        absent = os.path.join(case, "absent_files")
        if os.path.exists(absent):
            for f in open(absent).read().split():
                if os.path.lexists(os.path.join(work, f)):
                    problems.append(f"file {f} exists, want none")

        check = os.path.join(case, "check.sh")
        if os.path.exists(check):
            res = subprocess.run(["sh", check], cwd=work, capture_output=True, text=True, env=env)
            if res.returncode != 0:
                problems.append(f"check.sh failed: {res.stdout}{res.stderr}".strip())
    except subprocess.TimeoutExpired:
        problems.append("timed out")
    finally:
        if problems:
            problems.append("reproduce: " + reproduce_line(program, case, wrapper, args, path))
        shutil.rmtree(work, ignore_errors=True)
    return problems


def reproduce_line(program: str, case: str, wrapper: list, args: list, path: str) -> str:
    """A shell line that runs the case as run_case does: in a fresh directory with the case's
    files, after its setup.sh (with the helpers of --path first in PATH), with its arguments and
    standard input, and to /dev/full for stdout_full."""
    q = shlex.quote(case)
    steps = ["cd \"$(mktemp -d)\""]
    if os.path.isdir(os.path.join(case, "files")):
        steps.append(f"cp -RP {q}/files/. .")
    if os.path.exists(os.path.join(case, "setup.sh")):
        prefix = f"PATH={shlex.quote(path)}:\"$PATH\" " if path else ""
        steps.append(f"{prefix}sh {q}/setup.sh")
    run = shlex.join(wrapper + [program] + args)
    run += f" < {q}/stdin" if os.path.exists(os.path.join(case, "stdin")) else " < /dev/null"
    if os.path.exists(os.path.join(case, "stdout_full")):
        run += " > /dev/full"
    return " && ".join(steps + [run])


def tool_name(program: str) -> str:
    name = os.path.basename(program)
    return name[:-4] if name.lower().endswith(".exe") else name


def main() -> int:
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--wrapper", default="", help="command that runs the program (e.g. wine)")
    ap.add_argument("--windows", action="store_true",
                    help="the program is a Windows program: skip the cases marked posix_only, "
                         "run those marked windows_only")
    ap.add_argument("--path", default="", help="directory put first in PATH of setup.sh and check.sh")
    ap.add_argument("cases")
    args = ap.parse_args()
    program = os.path.abspath(args.program)
    wrapper = shlex.split(args.wrapper)
    env = dict(os.environ)
    if args.path:
        env["PATH"] = os.path.abspath(args.path) + os.pathsep + env.get("PATH", "")
    passed = failed = skipped = 0
    for name in sorted(os.listdir(args.cases)):
        case = os.path.join(args.cases, name)
        if not os.path.isdir(case):
            continue
        only = "posix_only" if args.windows else "windows_only"
        if os.path.exists(os.path.join(case, only)):
            skipped += 1
            print(f"skip {name} ({only.replace('_', ' ')})")
            continue
        problems = run_case(program, os.path.abspath(case), wrapper, env,
                            os.path.abspath(args.path) if args.path else "")
        if problems:
            failed += 1
            print(f"FAIL {name}")
            for p in problems:
                print(f"  {p}")
        else:
            passed += 1
            print(f"ok   {name}")
    print(f"{passed} passed, {failed} failed" + (f", {skipped} skipped" if skipped else ""))
    return 1 if failed or passed == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
