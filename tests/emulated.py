"""Runs a program of the build, through the emulator of a cross build when one is given.

Now and then wine ends a program that it never started: exit status 1, nothing on standard
output or standard error. The tools end with status 0, or 2 on a failure, and say why; so a
run through the emulator with that outcome is run once more (with a note on standard error),
and only the second outcome counts. A tool that really ends so fails both times.

As a program: emulated.py WRAPPER PROGRAM [ARG ...] runs PROGRAM so, with this standard input,
and hands on its standard output, standard error and exit status (a second start without the
note, for tests that match the whole output).
"""
import subprocess
import sys


def _not_started(proc: subprocess.CompletedProcess) -> bool:
    return proc.returncode == 1 and not proc.stdout and not proc.stderr


def run(wrapper: list, cmd: list, stdin_path: str = None, note: bool = True,
        **kwargs) -> subprocess.CompletedProcess:
    """subprocess.run(wrapper + cmd, **kwargs); stdin_path names a file read as standard input
    afresh on each try (kwargs' input= and stdin= serve when it is None)."""
    tries = 2 if wrapper else 1
    for attempt in range(1, tries + 1):
        if stdin_path is not None:
            with open(stdin_path, "rb") as stdin:
                proc = subprocess.run(wrapper + cmd, stdin=stdin, **kwargs)
        else:
            proc = subprocess.run(wrapper + cmd, **kwargs)
        if attempt == tries or not _not_started(proc):
            return proc
        if note:
            print(f"note: {' '.join(wrapper)} ended {cmd[0]} with status 1 and no output; "
                  "running it again", file=sys.stderr)


if __name__ == "__main__":
    # Standard input is read whole, for a second start; a terminal is left to the program.
    given = {} if sys.stdin.isatty() else {"input": sys.stdin.buffer.read()}
    done = run([sys.argv[1]], sys.argv[2:], note=False, capture_output=True, **given)
    sys.stdout.buffer.write(done.stdout)
    sys.stderr.buffer.write(done.stderr)
    sys.exit(done.returncode)
