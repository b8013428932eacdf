#!/usr/bin/env python3
"""Writes the generated program cases of gausspick under tests/generated_cases/ (run from anywhere).

The folder belongs to this script: it is emptied and written anew on each run. Cases made by
hand live in tests/cases/, which the script never touches.

The data files hold pseudo-normal samples (a sum of twelve uniforms from a fixed linear
congruential sequence, so the files are the same on every machine) with the faults each case is
about written in at known records. Expected outputs are written here by hand, from the design of
each case, not taken from a run of the tool.
"""
import os
import shutil

CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "generated_cases")


class Normal:
    """Irwin-Hall samples from the Park-Miller sequence: exact in any floating-point arithmetic."""

    def __init__(self, seed):
        self.x = seed

    def uniform(self):
        self.x = (48271 * self.x) % 2147483647
        return self.x / 2147483647

    def __call__(self):
        return sum(self.uniform() for _ in range(12)) - 6.0


def records(seed, n, ncomp, lead=lambda k: "%d" % k, faults=None):
    """n record lines 'lead c1 .. cncomp'; faults maps (record, component) to a value text."""
    g = Normal(seed)
    faults = faults or {}
    lines = []
    for k in range(1, n + 1):
        vals = ["%.4f" % g() for _ in range(ncomp)]
        for m in range(ncomp):
            if (k, m + 1) in faults:
                vals[m] = faults[(k, m + 1)]
        lines.append(" ".join([lead(k)] + vals))
    return lines


def f14(x):
    s = "%14.8f" % x
    return s if len(s) == 14 else "*" * 14


def i14(n):
    return "%14d" % n


def result(nkeep, nlen, dt, starts):
    return [i14(nkeep), f14(nlen * dt), f14(dt)] + [f14(t) for t in starts]


def case(name, stdin, files=None, stdout=None, status=None, stderr=None, setup=None,
         stdout_full=False, extra=None):
    d = os.path.join(CASES, name)
    os.makedirs(d)
    with open(os.path.join(d, "stdin"), "w") as f:
        f.write("\n".join(stdin) + "\n")
    for fname, lines in (files or {}).items():
        os.makedirs(os.path.join(d, "files"), exist_ok=True)
        with open(os.path.join(d, "files", fname), "w") as f:
            f.write("\n".join(lines) + "\n")
    if stdout is not None:
        with open(os.path.join(d, "expect_stdout"), "w") as f:
            f.write("\n".join(stdout) + "\n")
    if status is not None:
        with open(os.path.join(d, "expect_status"), "w") as f:
            f.write(status + "\n")
    if stderr is not None:
        with open(os.path.join(d, "expect_stderr"), "w") as f:
            f.write("\n".join(stderr) + "\n")
    if setup is not None:
        with open(os.path.join(d, "setup.sh"), "w") as f:
            f.write(setup)
    if stdout_full:
        open(os.path.join(d, "stdout_full"), "w").close()
    for fname, text in (extra or {}).items():  # files of the case itself, beside setup.sh
        with open(os.path.join(d, fname), "w") as f:
            f.write(text)


def stream(names, ncomp, twin, dt, starts):
    return [str(len(names)), str(ncomp)] + names + [str(len(starts)), twin, dt] + starts


def main():
    if os.path.isdir(CASES):
        shutil.rmtree(CASES)
    os.makedirs(CASES)

    # The example stream: two stations, windows of 40.96 s at 0.01 s from 0, 40.96 and 81.92 s.
    # The files are made at run time (12288 lines each) by the case's samples.py, which setup.sh
    # runs; a spike in window 2 of st02.txt.
    samples = """# The records of the example case: two stations of 12288 lines, three components of a
# normal law (the sum of twelve uniform draws of a fixed Lehmer generator, less 6), a spike of 40
# in record 6001 of st02.txt.
class Normal:
    def __init__(self, seed):
        self.x = seed
    def uniform(self):
        self.x = (48271 * self.x) % 2147483647
        return self.x / 2147483647
    def __call__(self):
        return sum(self.uniform() for _ in range(12)) - 6.0
for name, seed in (("st01.txt", 11), ("st02.txt", 12)):
    g = Normal(seed)
    with open(name, "w") as f:
        for k in range(12288):
            v = ["%.4f" % g() for _ in range(3)]
            if name == "st02.txt" and k == 6000:
                v[1] = "40.0"
            f.write("%.2f %s\\n" % (k * 0.01, " ".join(v)))
"""
    case("example", stream(["st01.txt", "st02.txt"], 3, "40.96", "0.01",
                           ["0.0", "40.96", "81.92"]),
         setup='python3 "$(dirname "$0")/samples.py"\n', extra={"samples.py": samples},
         stdout=result(2, 4096, 0.01, [0.0, 81.92]))

    # Windows of 16 records at 0.25 s in two files of two components: a clean window, a spike,
    # a constant stretch, integers on a straight line, and a clean window with further values on
    # its lines (never examined).
    st01 = records(21, 80, 2, faults={(33 + j, 2): "2.5000" for j in range(16)})
    st02 = records(22, 80, 2, faults=dict([((20, 1), "25.0")] +
                                          [((49 + j, 2), "%d" % (3 + 2 * j)) for j in range(16)]))
    for k in (66, 70, 79):
        st01[k - 1] += " 99999 further values x y"
    case("accept_reject", stream(["st01.txt", "st02.txt"], 2, "4.0", "0.25",
                                 ["0.0", "4.0", "8.0", "12.0", "16.0"]),
         files={"st01.txt": st01, "st02.txt": st02},
         stdout=result(2, 16, 0.25, [0.0, 16.0]))

    # Windows out of order, overlapping and repeated; start times taken to the sampling grid;
    # a spike at record 40; a window that would begin before the first sample.
    st01 = records(31, 64, 1, faults={(40, 1): "30.0"})
    case("order_overlap", stream(["st01.txt"], 1, "4.0", "0.25",
                                 ["6.0", "0.0", "2.0", "6.0", "1.1", "10.0", "0.0", "7.9", "-0.3",
                                  "-0.4"]),
         files={"st01.txt": st01},
         stdout=result(6, 16, 0.25, [0.0, 2.0, 1.0, 10.0, 0.0, 0.0]),
         stderr=["gausspick: window 10 (records 0 to 15) rejected: it starts before the first "
                 "sample"])

    # Record 5 spreads over lines 5 and 6. A window from line 1 reads it as one record; a window
    # from line 6 begins inside it, so its first record takes the leading value of line 7 (1007)
    # as its first component and is rejected; a window from line 7 reads whole lines again.
    st01 = records(41, 40, 3, lead=lambda k: "%d" % (1000 + k))
    v = st01[4].split()
    st01[4:5] = [" ".join(v[:3]), v[3]]
    case("record_span", stream(["st01.txt"], 3, "4.0", "0.25", ["0.0", "1.25", "1.5"]),
         files={"st01.txt": st01},
         stdout=result(2, 16, 0.25, [0.0, 1.5]))

    # Lines before a window are skipped whole, unexamined; blank lines inside a record's read
    # add nothing; a comma ends a value as a blank does.
    st01 = ["station header line", "x y z", "1,2,,", "/"] + records(51, 12, 2)
    st01[6] = st01[6].replace(" ", ",")
    st01.insert(8, "")
    case("skipped_lines", stream(["st01.txt"], 2, "2.0", "0.25", ["1.0"]),
         files={"st01.txt": st01},
         stdout=result(1, 8, 0.25, [1.0]))

    # A file shorter than the later windows, and an unreadable value inside one window.
    st01 = records(61, 40, 1)
    st01[11] = "12 1.0x"
    st02 = records(62, 20, 1)
    case("short_file", stream(["st01.txt", "st02.txt"], 1, "2.0", "0.25",
                              ["0.0", "3.0", "4.0", "20.0", "2.0"]),
         files={"st01.txt": st01, "st02.txt": st02},
         stdout=result(2, 8, 0.25, [0.0, 3.0]),
         stderr=["gausspick: window 3 (records 17 to 24) rejected: 'st02.txt' ends after line 20",
                 "gausspick: window 4 (records 81 to 88) rejected: 'st01.txt' ends after line 40",
                 "gausspick: window 4 (records 81 to 88) rejected: 'st02.txt' ends after line 20",
                 "gausspick: window 5 (records 9 to 16) rejected: unreadable value in line 12 "
                 "of 'st01.txt'"])

    # A missing data file ends the run without a result list, after the warnings met before it.
    case("missing_file", stream(["st01.txt", "st02.txt"], 1, "2.0", "0.25", ["-1.0", "0.0"]),
         files={"st01.txt": records(71, 20, 1)},
         status="nonzero",
         stderr=["gausspick: window 1 (records -2 to 5) rejected: it starts before the first "
                 "sample",
                 "gausspick: cannot open 'st02.txt'"])
    # A window that starts before the first sample is rejected, but it opens the files like
    # every window: a missing one still ends the run.
    case("early_window_opens_files", stream(["st01.txt"], 1, "2.0", "0.25", ["-1.0"]),
         status="nonzero",
         stderr=["gausspick: window 1 (records -2 to 5) rejected: it starts before the first "
                 "sample",
                 "gausspick: cannot open 'st01.txt'"])
    case("no_windows", stream(["st01.txt"], 3, "40.96", "0.01", []),
         stdout=result(0, 4096, 0.01, []))

    # No files: every window is accepted. No components: the files are still read.
    case("no_files", stream([], 3, "2.0", "0.25", ["0.0", "5.0"]),
         stdout=result(2, 8, 0.25, [0.0, 5.0]))
    case("no_components", stream(["st01.txt"], 0, "2.0", "0.25", ["0.0", "1.0"]),
         files={"st01.txt": ["%d" % k for k in range(1, 11)]},
         stdout=result(1, 8, 0.25, [0.0]),
         stderr=["gausspick: window 2 (records 5 to 12) rejected: 'st01.txt' ends after line 10"])

    # 0.29 / 0.01 is 28.999999999999996: the window has 29 samples and 0.29 starts at record 30.
    case("rounding", stream(["st01.txt"], 1, "0.29", "0.01", ["0.29"]),
         files={"st01.txt": records(81, 60, 1)},
         stdout=result(1, 29, 0.01, [0.29]))

    # Start times of 100000 and more do not fit F14.8.
    case("wide_fields", stream(["st01.txt"], 1, "8000", "1000", ["100000", "0"]),
         files={"st01.txt": records(91, 108, 1)},
         stdout=result(2, 8, 1000.0, [100000.0, 0.0]))

    # Input rejected before any data file is opened (st01.txt does not exist).
    for name, twin, dt, msg in (
            ("reject_dt_zero", "2.0", "0", "sampling interval 0 is not a positive finite number"),
            ("reject_dt_negative", "2.0", "-0.25",
             "sampling interval -0.25 is not a positive finite number"),
            ("reject_dt_nan", "2.0", "NaN",
             "sampling interval NaN is not a positive finite number"),
            ("reject_short_window", "0.3", "0.25",
             "window length 0.3 at sampling interval 0.25 gives 1 samples, fewer than 2")):
        case(name, stream(["st01.txt"], 1, twin, dt, ["0.0"]), status="nonzero",
             stderr=["gausspick: " + msg])
    case("reject_stream_ends", ["1", "1", "st01.txt", "2", "2.0", "0.25", "0.0"],
         status="nonzero", stderr=["gausspick: expected a window start time"])

    # The result list to a full device.
    case("stdout_full", stream([], 1, "2.0", "0.25", ["0.0"]), status="nonzero",
         stdout_full=True)


if __name__ == "__main__":
    main()
