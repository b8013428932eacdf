#!/bin/sh
# shellcheck source-path=SCRIPTDIR
# A campaign on a real one-node Slurm cluster started on this machine, against the same surveys
# run alone:
#   1. munged on a socket of its own with a key of its own, slurmctld and slurmd as root, a
#      slurm.conf of the test's own (SLURM_CONF) with ports found free now, the state and spool
#      folders, logs and pid files all in one scratch folder;
#   2. two example surveys (the second with a setting of its own) run alone: the reference;
#   3. copies of them run as a campaign with --engine slurm (one job array, one task per survey):
#      status 0, both complete in the table, each task's Slurm output there, every text result
#      (hv_peaks.csv too) byte for byte the reference's, and campaign.csv the two surveys' tables
#      of peaks under one header;
#   4. the three daemons ended by their process ids, the scratch folder removed.
# Usage: campaign_slurm_test.sh MTSURVEY
# Exit status: 0 when every check passes; 1 otherwise (the daemons' logs are shown); 77 (skipped,
# with the reason) where the daemons cannot run: not root, Slurm or munge not installed, or no
# cgroup file system for slurmd.
set -u
mtsurvey=$1
here=$(cd "$(dirname "$0")" && pwd)

[ "$(id -u)" -eq 0 ] || { echo "skipped: slurmctld and slurmd run as root here (SlurmUser=root); run as root"; exit 77; }
for p in munged slurmctld slurmd sbatch sinfo scancel python3; do
    command -v "$p" > /dev/null 2>&1 ||
        { echo "skipped: no $p (Debian: apt-get install slurm-wlm munge python3)"; exit 77; }
done

# munged refuses a socket folder that others cannot enter: the scratch folder is 0755.
tmp=$(mktemp -d "${TMPDIR:-/tmp}/campaign_slurm.XXXXXX")
chmod 755 "$tmp"
# shellcheck source=same_results.sh
. "$here/same_results.sh"
kept=0

stop_daemon() {
    [ -f "$tmp/$1.pid" ] || return 0
    pid=$(cat "$tmp/$1.pid")
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    # Gone, or a zombie waiting for a parent that is not this script: either way ended.
    n=0
    while [ "$n" -lt 100 ]; do
        state=$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null) || return 0
        case $state in "" | Z*) return 0 ;; esac
        sleep 0.1
        n=$((n + 1))
    done
    kill -9 "$pid" 2>/dev/null
}

cleanup() {
    stop_daemon slurmd
    stop_daemon slurmctld
    stop_daemon munged
    if [ "$kept" -eq 0 ]; then rm -rf "$tmp"; fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "FAIL: $*"
    for l in munged slurmctld slurmd; do
        [ -f "$tmp/$l.log" ] && { echo "--- $l.log (last lines)"; tail -n 15 "$tmp/$l.log"; }
    done
    kept=1
    echo "scratch folder kept: $tmp"
    exit 1
}

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

echo "== a one-node Slurm cluster in $tmp"
mkdir "$tmp/state" "$tmp/spool" || exit 1
dd if=/dev/urandom of="$tmp/munge.key" bs=1024 count=1 2>/dev/null
chmod 600 "$tmp/munge.key"
munged --socket="$tmp/munge.sock" --key-file="$tmp/munge.key" --pid-file="$tmp/munged.pid" \
    --log-file="$tmp/munged.log" --seed-file="$tmp/munged.seed" || fail "munged did not start"

ctld_port=$(free_port)
slurmd_port=$(free_port)
while [ "$slurmd_port" = "$ctld_port" ]; do slurmd_port=$(free_port); done
node=$(hostname -s 2>/dev/null || uname -n)
cat > "$tmp/slurm.conf" <<EOF
# A one-node cluster of a test: everything in $tmp.
ClusterName=mtsurveytest
SlurmctldHost=$node(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
AuthType=auth/munge
AuthInfo=socket=$tmp/munge.sock
CredType=cred/munge
SlurmUser=root
SlurmdUser=root
StateSaveLocation=$tmp/state
SlurmdSpoolDir=$tmp/spool
SlurmctldPidFile=$tmp/slurmctld.pid
SlurmdPidFile=$tmp/slurmd.pid
SlurmctldLogFile=$tmp/slurmctld.log
SlurmdLogFile=$tmp/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
MpiDefault=none
MailProg=/bin/true
ReturnToService=2
NodeName=$node NodeAddr=127.0.0.1 CPUs=$(nproc) State=UNKNOWN
PartitionName=test Nodes=ALL Default=YES MaxTime=INFINITE State=UP
EOF
SLURM_CONF=$tmp/slurm.conf
export SLURM_CONF
slurmctld -i || fail "slurmctld did not start"
# slurmd sets up its cgroup plugin even with proctrack/linuxproc and task/none, and needs a
# cgroup file system under /sys/fs/cgroup for that. Where none is mounted (a chroot whose /sys
# was bound without what is mounted below it), slurmd runs in a private mount namespace in which
# the test mounts a cgroup hierarchy of its own (version 1, named systemd, no controllers).
if grep -qs ' /sys/fs/cgroup[ /]' /proc/mounts; then
    slurmd || fail "slurmd did not start"
else
    echo "no cgroup file system under /sys/fs/cgroup: slurmd runs in a mount namespace with one"
    command -v unshare > /dev/null 2>&1 ||
        { echo "skipped: no cgroup file system for slurmd, and no unshare to mount one"; exit 77; }
    # The root of a chroot is no mount point that unshare could make private: /sys is made
    # private instead, so that nothing mounted below it shows outside the namespace.
    unshare -m --propagation unchanged sh -c 'mount --make-rprivate /sys 2>/dev/null
        mount -t tmpfs none /sys/fs/cgroup && mkdir /sys/fs/cgroup/systemd &&
        mount -t cgroup -o none,name=systemd cgroup /sys/fs/cgroup/systemd || exit 77
        exec slurmd'
    case $? in
        0) ;;
        77) echo "skipped: no cgroup file system for slurmd, and none can be mounted here"; exit 77 ;;
        *) fail "slurmd did not start" ;;
    esac
fi
n=0
until [ "$(sinfo -h -o %t 2>/dev/null)" = idle ]; do
    n=$((n + 1))
    [ "$n" -lt 60 ] || fail "the node is not idle after 60 s: $(sinfo 2>&1)"
    sleep 1
done
echo "node $node idle after about $n s; slurmctld on port $ctld_port, slurmd on $slurmd_port"

echo "== two example surveys, alone and as a Slurm campaign"
"$mtsurvey" example "$tmp/base" > "$tmp/example.log" 2>&1 || { cat "$tmp/example.log"; fail "mtsurvey example"; }
for i in 1 2; do
    cp -R "$tmp/base" "$tmp/alone $i"
done
set_key "$tmp/alone 2" overlap 50
for i in 1 2; do
    cp -R "$tmp/alone $i" "$tmp/survey $i"
    "$mtsurvey" run "$tmp/alone $i" > "$tmp/alone_$i.out" 2>&1 ||
        { cat "$tmp/alone_$i.out"; fail "mtsurvey run on survey $i alone"; }
done
cd "$tmp" || exit 1
"$mtsurvey" campaign --engine slurm --log-dir logs "survey 1" "survey 2" > c.out 2> c.err ||
    { cat c.out c.err logs/slurm-*.log; fail "the Slurm campaign ended with status $?"; }
cat c.out
for i in 1 2; do
    grep -q "^survey $i  *complete  " logs/table.txt || fail "survey $i not complete in the table"
    same_results "alone $i" "survey $i" || fail "survey $i: results under Slurm differ from its run alone"
done
[ "$(find logs -name 'slurm-*_[01].log' | wc -l)" -eq 2 ] ||
    fail "no Slurm output of the two tasks in logs/"
campaign_csv "survey 1=complete" "survey 2=complete" > want.csv
cmp logs/campaign.csv want.csv || { diff want.csv logs/campaign.csv; fail "campaign.csv of the Slurm campaign"; }
cd /
echo "campaign on Slurm: all checks passed"
