#!/bin/sh
# runmean writing its output file onto a file system that fills up: the pass must end with one
# line "runmean: ..." on standard error and exit status 2, and leave the previous output file as
# it was, with no new file beside it. The file system is a small tmpfs mounted in a private mount
# namespace, so nothing outside the test sees it. Needs root and unshare(1); exits 77 (skipped)
# without them.
#
# Usage: disk_full_test.sh RUNMEAN
set -eu
prog=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

skip() {
    echo "skipped: $*"
    exit 77
}
[ "$(id -u)" = 0 ] || skip "a tmpfs in a private mount namespace needs root"
for c in unshare mount findmnt; do
    command -v $c >/dev/null 2>&1 || skip "no $c(8) on this system"
done

# A private mount namespace. unshare makes every mount in it private, which fails in a chroot
# whose root is no mount point; there the namespace keeps the propagation it inherits and the
# mount that holds the test folder is made private in it before anything is mounted.
private_ns() {
    if unshare -m true 2>/dev/null; then
        unshare -m "$@"
    else
        unshare -m --propagation unchanged "$@"
    fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir disk
private_ns sh -c 'mount --make-private "$(findmnt -no TARGET -T .)" &&
                  mount -t tmpfs -o size=64k tmpfs disk' >probe.txt 2>&1 ||
    skip "cannot mount a tmpfs in a private mount namespace: $(cat probe.txt)"

# The test proper runs inside the namespace; its output is the report.
cat >inside.sh <<'EOF'
set -u
prog=$1
mount --make-private "$(findmnt -no TARGET -T .)" || exit 1
mount -t tmpfs -o size=64k tmpfs disk || exit 1
failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}
# records N: a data file of N records (x v), one 126-byte output line each.
records() {
    awk -v n="$1" 'BEGIN { for (i = 1; i <= n; i++) printf "%d %d\n", i, i % 7 }'
}
# pass DATA OUT: a first pass of two over DATA into OUT.
pass() {
    printf '0\n1 2\n1e30\nst0.txt\n%s\n%s\n' "$1" "$2" | "$prog" >out.txt 2>err.txt
}
# expect_failure WHAT OUT: status 2 and one line "runmean: cannot write 'OUT': No space ...".
expect_failure() {
    status=$1
    what=$2
    [ "$status" = 2 ] || fail "$what: exit status $status, want 2"
    [ "$(wc -l <err.txt)" = 1 ] && grep -q "^runmean: cannot write '$3': No space left on device$" err.txt ||
        fail "$what: standard error is not the one report line: $(cat err.txt)"
}

# The previous output: a pass over 100 records (12600 bytes, four pages of the tmpfs).
records 100 >small.txt
pass small.txt disk/out.txt || fail "the first output does not fit on the empty disk: $(cat err.txt)"
cp disk/out.txt before.txt
free=$(( $(stat -f -c '%a * %S' disk) ))

# 1. A pass whose output fills the disk half-way through (4000 records, 504000 bytes).
records 4000 >large.txt
status=0
pass large.txt disk/out.txt || status=$?
expect_failure "$status" "disk full half-way" disk/out.txt
cmp -s before.txt disk/out.txt || fail "disk full half-way: the previous output file changed"
[ "$(ls disk)" = out.txt ] || fail "disk full half-way: files left on the disk: $(ls disk)"

# 2. A pass whose output overflows the disk by less than one buffer, so that only the last
# flush fails: every earlier write fits.
records $((free / 126 + 5)) >edge.txt
status=0
pass edge.txt disk/out.txt || status=$?
expect_failure "$status" "disk full at the last flush" disk/out.txt
cmp -s before.txt disk/out.txt || fail "disk full at the last flush: the previous output file changed"
[ "$(ls disk)" = out.txt ] || fail "disk full at the last flush: files left on the disk: $(ls disk)"

# 3. A new output file that does not fit: nothing is left under its name.
status=0
pass large.txt disk/new.txt || status=$?
expect_failure "$status" "a new file on a full disk" disk/new.txt
[ "$(ls disk)" = out.txt ] || fail "a new file on a full disk: files left on the disk: $(ls disk)"

[ "$failures" = 0 ] && echo "ok: runmean on a full disk ($free bytes free after the first output)"
exit "$failures"
EOF
private_ns sh inside.sh "$prog"
