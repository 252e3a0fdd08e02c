#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The job-array scripts on a real Slurm: starts munged, slurmctld and slurmd for
# this machine alone (listening on the loopback only, on free ports, with their
# own munge key, socket and configuration in a temporary folder), submits a 4-task array over a generated cohort of 2,000
# persons with histories and the Monte Carlo, merges it, and compares the rows
# and the cohort summary with one process's, byte for byte. Every daemon it
# started is stopped when it ends, however it ends.
#
#   scripts/slurm/test_slurm.sh QUILLOMETRY_CALC
#
# Exit 77 (CTest's skip) when Slurm cannot be started here, saying why.
set -euo pipefail
calc=$(readlink -f "${1:?usage: test_slurm.sh QUILLOMETRY_CALC}")
here=$(cd "$(dirname "$0")" && pwd)

skip() { echo "SKIPPED: the Slurm test needs $1" >&2; exit 77; }
[[ $(id -u) -eq 0 ]] || skip "root (to start slurmd and its jobs), as in CI; run as $(id -un)"
for tool in munged slurmctld slurmd sbatch squeue sinfo python3; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool (scripts/deps.sh installs slurm-wlm and munge)"
done

# Two free ports on the loopback; the daemons bind to 127.0.0.1 alone
# (NoInAddrAny and NoCtldInAddrAny, every host named 127.0.0.1).
read -r ctld_port slurmd_port < <(python3 - <<'PY'
import socket
sockets = [socket.socket() for _ in range(2)]
for s in sockets:
    s.bind(("127.0.0.1", 0))
print(*[s.getsockname()[1] for s in sockets])
PY
)
tmp=$(mktemp -d /tmp/qm-slurm.XXXXXX)
pids=()
cleanup() {
  local status=$?
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  if [[ $status -ne 0 && $status -ne 77 ]]; then
    for log in "$tmp"/*.log "$tmp"/work/*.log; do [[ -f $log ]] && { echo "== $log"; tail -n 20 "$log"; }; done >&2
  fi
  rm -rf "$tmp"
  exit "$status"
}
trap cleanup EXIT INT TERM

# munge: its own key, socket and state.
mkdir -p "$tmp/munge" "$tmp/state" "$tmp/spool" "$tmp/work"
chmod 700 "$tmp/munge"
head -c 1024 /dev/urandom >"$tmp/munge/munge.key"
chmod 400 "$tmp/munge/munge.key"
socket=$tmp/munge/munge.socket
munged --force --foreground --key-file="$tmp/munge/munge.key" --socket="$socket" \
  --pid-file="$tmp/munge/munged.pid" --log-file="$tmp/munged.log" --seed-file="$tmp/munge/seed" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [[ -S $socket ]] && break; sleep 0.1; done
[[ -S $socket ]] || { echo "munged did not start" >&2; exit 1; }

cpus=4
cat >"$tmp/slurm.conf" <<CONF
ClusterName=quillometry-test
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$socket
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
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SchedulerType=sched/builtin
SchedulerParameters=sched_interval=1
SlurmdParameters=config_overrides
ReturnToService=2
MpiDefault=none
JobCompType=jobcomp/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MinJobAge=600
CommunicationParameters=NoInAddrAny,NoCtldInAddrAny
NodeName=localhost NodeAddr=127.0.0.1 CPUs=$cpus State=UNKNOWN
PartitionName=test Nodes=localhost Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF=$tmp/slurm.conf
slurmctld -D -i -f "$SLURM_CONF" >>"$tmp/slurmctld.log" 2>&1 &
pids+=($!)
slurmd -D -N localhost -f "$SLURM_CONF" >>"$tmp/slurmd.log" 2>&1 &
pids+=($!)
ready=
for _ in $(seq 300); do
  state=$(sinfo -h -n localhost -o %T 2>/dev/null || true)
  [[ $state == idle* ]] && { ready=1; break; }
  sleep 0.1
done
[[ -n $ready ]] || { echo "the Slurm node did not come up (state '${state:-none}')" >&2; exit 1; }

# 2,000 persons, one to five exposures each, some of their rows apart.
cd "$tmp/work"
python3 - <<'PY'
import random
r = random.Random(43)
rows = []
for p in range(2000):
    sex = r.choice(["FEMALE", "MALE"])
    site = r.choice(["north", "south", "east"])
    for e in range(r.randint(1, 5)):
        rows.append(f"p{p:05d},{sex if e == 0 else ''},{site if e == 0 else ''},{r.randint(1, 70)},{r.uniform(0.5, 40):.2f},mSv\n")
for i in range(0, len(rows) - 40, 97):  # some rows out of their person's run
    rows[i], rows[i + 40] = rows[i + 40], rows[i]
with open("cohort.csv", "w") as f:
    f.write("person,Sex,hospital,age_at_exposure,dose,unit\n")
    f.writelines(rows)
PY
options=(beir UncertaintyEnabled=true UncertaintySamples=200 UncertaintySeed=11 --batch cohort.csv
         --summary "$tmp/work/summary.csv" --group hospital)

ids=$(QM_CALC=$calc "$here/submit.sh" -n 4 -c 1 -d "$tmp/work/shards" -o "$tmp/work/merged.csv" -- --time=10 -- \
  "${options[@]}")
merge=$(awk '$1 == "merge" {print $2}' <<<"$ids")
[[ -n $merge ]] || { echo "submit.sh printed no merge job: $ids" >&2; exit 1; }
done_=
for _ in $(seq 600); do
  state=$(squeue -h -j "$merge" -o %T 2>/dev/null || true)
  if [[ -z $state || $state == COMPLETED ]]; then
    [[ -f $tmp/work/merged.csv ]] && { done_=1; break; }
  fi
  [[ $state == FAILED || $state == CANCELLED* || $state == TIMEOUT ]] && break
  squeue -h -o '%T %r' 2>/dev/null | grep -q DependencyNeverSatisfied && break
  sleep 0.1
done
[[ -n $done_ ]] || { echo "the merge job did not finish (state '${state:-gone}')" >&2; squeue >&2 || true; exit 1; }
for k in 0 1 2 3; do [[ -f shards/shard-$k.qms ]] || { echo "no shard $k" >&2; exit 1; }; done

mv summary.csv merged-summary.csv
"$calc" "${options[@]}" >single.csv
cmp single.csv merged.csv
cmp summary.csv merged-summary.csv
rows=$(python3 -c 'import csv,sys; print(sum(1 for _ in csv.reader(open("single.csv"))) - 1)')
[[ $rows -eq 2000 ]] || { echo "the run has $rows persons, not 2000" >&2; exit 1; }
echo "Slurm: 4 array tasks and the merge give the single process's $rows rows and summary byte for byte"
