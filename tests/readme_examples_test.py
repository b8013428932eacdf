#!/usr/bin/env python3
"""The README's examples of the tools' output, run again and compared with what it shows.

Usage: readme_examples_test.py README BUILD_DIR

An example is a fenced block of the README that shows commands, each on a line that starts with
"$ ", each followed by the lines it writes. Every such block must have a recipe below, which makes
the files it reads (the example survey, made records, curves, a simulated array); then each
command runs with sh in the recipe's folder, with the tools of BUILD_DIR first on PATH, and its
output must be the lines shown: its standard output when it writes any, else its standard error
(mseed2rec's and hvpeak's lines for people); a command shown with no lines must write nothing on
standard output. A shown line that ends in "..." stands for every line that begins with the text
before it. runmean's and meancurve's examples show commands without "$ " and then the file they
make; their recipe runs them and compares the file.

So an example that no longer matches its tool fails, and so does a new example that no recipe
makes the inputs of. The recipes share one folder for the example survey (mtsurvey example and
run, whose miniSEED files, gausspick list and summary the mseed2rec, hvratio and mtsurvey examples
use). The phasevel example reads 30 minutes of an array simulated by
phasevel/tests/simulate_array.py, which needs numpy: without it that example is skipped (status 77
when everything else passed).

Exit status: 0 when every example matches; 1 otherwise (the scratch folder is kept); 77 as above.
"""
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The tools and where a build tree keeps them (build/<folder>/<tool>).
TOOLS = {
    "arrayplan": "arrayplan", "gausspick": "gausspick", "lambdalim": "lambdalim",
    "runmean": "runmean", "meancurve": "runmean", "mseed2rec": "mseed2rec",
    "mseedpack": "mseed2rec", "hvratio": "hvratio", "hvpeak": "hvpeak", "phasevel": "phasevel",
    "mtsurvey": "mtsurvey",
}


class Skip(Exception):
    pass


def blocks(readme):
    """The fenced blocks: (line of the opening fence, [lines inside])."""
    out = []
    lines = open(readme, encoding="utf-8").read().split("\n")
    i = 0
    while i < len(lines):
        if lines[i].startswith("```"):
            start = i + 1
            j = start
            while j < len(lines) and not lines[j].startswith("```"):
                j += 1
            out.append((start, lines[start:j]))
            i = j + 1
        else:
            i += 1
    return out


def session(body):
    """A block's commands and the lines shown after each: [(command, [lines])]."""
    out = []
    for line in body:
        if line.startswith("$ "):
            out.append((line[2:], []))
        elif out:
            out[-1][1].append(line)
    return out


def matches(shown, have):
    """The lines a command wrote against those shown ("..." at a line's end: any rest)."""
    if len(shown) != len(have):
        return f"{len(have)} lines written, {len(shown)} shown:\n" + "\n".join(have)
    for s, h in zip(shown, have):
        ok = h.startswith(s[:-3]) if s.endswith("...") else h == s
        if not ok:
            return f"shown: {s!r}\nwritten: {h!r}"
    return None


def run(cmd, cwd, env):
    return subprocess.run(["sh", "-c", cmd], cwd=cwd, env=env, capture_output=True, text=True)


# Inputs made for the examples.

def gausspick_records(folder):
    """st01.txt and st02.txt, three windows of 40.96 s at 100 Hz (12288 records of time and three
    components), Gaussian noise of a fixed seed; in st02.txt the second window's vertical
    component holds 20 spikes of 30 standard deviations (footsteps), which no normal sample of
    4096 has: gausspick rejects it and accepts windows 1 and 3 (starts 0 and 81.92 s). Normal
    noise fails the 99 % test with a chance of 1 in 100 per component; with this seed none of
    the twelve components of windows 1 and 3 does."""
    rng = random.Random(1)
    for name, spoiled in (("st01.txt", False), ("st02.txt", True)):
        with open(os.path.join(folder, name), "w") as fh:
            for k in range(3 * 4096):
                z, n, e = (round(rng.gauss(0.0, 1000.0)) for _ in range(3))
                if spoiled and 4096 <= k < 2 * 4096 and k % 200 == 0:
                    z += 30000
                fh.write(f"{k / 100:.2f} {z} {n} {e}\n")


def example_survey(folder, env):
    """The example survey (mtsurvey example and run) in out/example; its first station's
    miniSEED file and gausspick's list where the mseed2rec and hvratio examples read them."""
    if os.path.isdir(os.path.join(folder, "out", "example", "results")):
        return
    for cmd in ("mtsurvey example out/example", "mtsurvey run out/example"):
        r = run(cmd, folder, env)
        if r.returncode != 0:
            raise RuntimeError(f"{cmd}: status {r.returncode}\n{r.stdout}{r.stderr}")
    shutil.copy(os.path.join(folder, "out", "example", "st01.mseed"), folder)
    shutil.copy(os.path.join(folder, "out", "example", "results", "gausspick.out"), folder)


def mseed2rec_survey(folder, env):
    """The three stations of mseed2rec's test fixture (survey.sh, packed by mseedpack), and the
    folder out that -d names."""
    os.makedirs(os.path.join(folder, "out"))
    r = run("sh " + os.path.join(SOURCE, "mseed2rec", "tests", "fixtures", "survey.sh"), folder, env)
    if r.returncode != 0:
        raise RuntimeError(f"survey.sh: {r.stderr}")


def hvpeak_curves(folder, env):
    """The three curves of hvpeak's clear_peak case (a clear peak near 2.5 Hz)."""
    shutil.copytree(os.path.join(SOURCE, "hvpeak", "tests", "cases", "clear_peak", "files", "hv"),
                    os.path.join(folder, "hv"))


def simulated_array(folder, env):
    """30 minutes of a centre and six stations on 30 m, c(f) = 150 + 650 exp(-f / 2.5) m/s,
    eps = 0.05, seed 1: simulate_array.py's defaults."""
    try:
        import numpy  # noqa: F401  (the simulator's)
    except ImportError:
        raise Skip("no numpy for phasevel/tests/simulate_array.py")
    r = subprocess.run([sys.executable, os.path.join(SOURCE, "phasevel", "tests", "simulate_array.py"),
                        folder], capture_output=True, text=True)
    if r.returncode != 0:
        raise RuntimeError(f"simulate_array.py: {r.stderr}")


# The recipes: the first command of a block (a prefix of it) -> (folder, what makes the inputs).
RECIPES = {
    'echo "1 1 2 3 0.02 0" | arrayplan': ("arrayplan", None),
    "printf '2\\n3\\nst01.txt\\nst02.txt": ("gausspick", lambda d, env: gausspick_records(d)),
    "printf '10 10\\n0.05": ("lambdalim", None),
    "mseed2rec -o st01.txt st01.mseed": ("example", example_survey),
    "mseed2rec --survey XX.ST01.00,XX.ST02.00,XX.ST03.00": ("mseed2rec_survey", mseed2rec_survey),
    "hvratio --fmin 0.5 --fmax 20 -w gausspick.out": ("example", example_survey),
    "hvpeak --window-length 40 --station XX.ST01.00": ("hvpeak", hvpeak_curves),
    "phasevel --fmin 1 --fmax 4 --nfreq 4": ("phasevel", simulated_array),
    "sed -n '/^H\\/V per station/": ("example", example_survey),
}


def runmean_chain(readme_blocks, folder, env):
    """runmean's two passes and meancurve's one run, each against the s2.txt that the README
    shows after them (d1.txt holds "1.0 1", d2.txt "1.0 3", as the commands' comments say)."""
    problems = []
    chain = next(((at, b) for at, b in readme_blocks
                  if any(line.startswith("printf '0\\n1 2\\n1e30") for line in b)), None)
    if chain is None:
        return ["no runmean example (printf '0\\n1 2\\n1e30 ...) in the README"]
    after = [b for at, b in readme_blocks if at > chain[0]]
    want = after[0] if after else []
    mean = next(((at, b) for at, b in readme_blocks
                 if any(line.startswith("meancurve -o s2.txt d1.txt d2.txt") for line in b)), None)
    for name, text in (("d1.txt", "1.0 1\n"), ("d2.txt", "1.0 3\n")):
        with open(os.path.join(folder, name), "w") as fh:
            fh.write(text)
    for label, at, cmds in (("runmean", chain[0], chain[1]),
                            ("meancurve", mean[0] if mean else 0, mean[1] if mean else [])):
        if not cmds:
            problems.append("no meancurve example (meancurve -o s2.txt d1.txt d2.txt) in the README")
            continue
        if os.path.exists(os.path.join(folder, "s2.txt")):
            os.remove(os.path.join(folder, "s2.txt"))
        for cmd in cmds:
            r = run(cmd, folder, env)
            if r.returncode != 0:
                problems.append(f"README.md:{at + 1}: {label}: {cmd}: status {r.returncode}: {r.stderr}")
        have = open(os.path.join(folder, "s2.txt")).read().split("\n")[:-1] \
            if os.path.exists(os.path.join(folder, "s2.txt")) else []
        diff = matches(want, have)
        if diff:
            problems.append(f"README.md:{at + 1}: {label}: s2.txt differs from the README's\n{diff}")
        else:
            print(f"ok   README.md:{at + 1}: {label} (s2.txt)")
    return problems


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: readme_examples_test.py README BUILD_DIR")
    readme, build = sys.argv[1], os.path.abspath(sys.argv[2])
    scratch = tempfile.mkdtemp(prefix="readme_examples.")
    bin_dir = os.path.join(scratch, "bin")
    os.mkdir(bin_dir)
    for tool, folder in TOOLS.items():
        path = os.path.join(build, folder, tool)
        if not os.access(path, os.X_OK):
            sys.exit(f"FAIL: no {tool} at {path}")
        os.symlink(path, os.path.join(bin_dir, tool))
    env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"], LC_ALL="C")

    readme_blocks = blocks(readme)
    problems = []
    skipped = []
    made = set()
    n = 0
    for at, body in readme_blocks:
        cmds = session(body)
        if not cmds:
            continue
        n += 1
        first = cmds[0][0]
        key = next((k for k in RECIPES if first.startswith(k)), None)
        if key is None:
            problems.append(f"README.md:{at + 1}: no recipe makes the inputs of this example: {first}")
            continue
        folder_name, make = RECIPES[key]
        folder = os.path.join(scratch, folder_name)
        os.makedirs(folder, exist_ok=True)
        try:
            if make is not None and (folder_name, make) not in made:
                make(folder, env)
                made.add((folder_name, make))
        except Skip as why:
            skipped.append(f"README.md:{at + 1}: {first}: skipped ({why})")
            continue
        except RuntimeError as why:
            problems.append(f"README.md:{at + 1}: the inputs of the example could not be made: {why}")
            continue
        for cmd, shown in cmds:
            r = run(cmd, folder, env)
            out = r.stdout.split("\n")[:-1] if r.stdout else []
            err = r.stderr.split("\n")[:-1] if r.stderr else []
            have = out if out or not shown else err
            diff = matches(shown, have)
            if r.returncode != 0 or diff:
                problems.append(f"README.md:{at + 1}: $ {cmd}\n  status {r.returncode}\n  "
                                + (diff or r.stderr).replace("\n", "\n  "))
        if not any(p.startswith(f"README.md:{at + 1}:") for p in problems):
            print(f"ok   README.md:{at + 1}: {first}")
    runmean_folder = os.path.join(scratch, "runmean")
    os.makedirs(runmean_folder)
    problems += runmean_chain(readme_blocks, runmean_folder, env)

    for s in skipped:
        print(s)
    for p in problems:
        print("FAIL " + p)
    print(f"{n} examples with commands, {len(problems)} problems, {len(skipped)} skipped")
    if problems:
        print(f"scratch folder kept: {scratch}")
        return 1
    shutil.rmtree(scratch)
    return 77 if skipped else 0


if __name__ == "__main__":
    sys.exit(main())
