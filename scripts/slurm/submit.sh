#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a quillometry-calc batch as a Slurm job array, one shard per array task,
# and a merge job that starts when every task has succeeded:
#
#   scripts/slurm/submit.sh [-n SHARDS] [-c CPUS] [-d WORKDIR] [-o OUT] [-- SBATCH OPTIONS --]
#       OBJECT [Property=value ...] --batch FILE [--summary FILE] [--group COLUMN] ...
#
# Everything from OBJECT on is passed to every shard unchanged (each task adds
# --shard K/N); the merge writes OUT (default WORKDIR/result.csv) and, with
# --summary, the summary file, exactly as one process would have written them.
# Each task uses the CPUs Slurm gives it (-c, default 1): quillometry-calc starts
# as many workers as its CPU affinity and cgroup quota allow.
# QM_CALC names the program (default: quillometry-calc on the PATH). Prints the
# array's and the merge's job ids.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
shards=4
cpus=1
workdir=$PWD/quillometry-shards
out=
sbatch_options=()
usage() { sed -n '2,15p' "$0" >&2; exit 2; }
while [[ $# -gt 0 ]]; do
  case $1 in
    -n) shards=$2; shift 2 ;;
    -c) cpus=$2; shift 2 ;;
    -d) workdir=$2; shift 2 ;;
    -o) out=$2; shift 2 ;;
    --) shift
        while [[ $# -gt 0 && $1 != -- ]]; do sbatch_options+=("$1"); shift; done
        [[ $# -gt 0 ]] || usage
        shift ;;
    -h|--help) usage ;;
    *) break ;;
  esac
done
[[ $# -gt 0 ]] || usage
[[ $shards =~ ^[1-9][0-9]*$ ]] || { echo "submit.sh: -n is a number of shards, not '$shards'" >&2; exit 2; }
calc=${QM_CALC:-quillometry-calc}
mkdir -p "$workdir"
workdir=$(cd "$workdir" && pwd)
out=${out:-$workdir/result.csv}

array=$(sbatch --parsable "${sbatch_options[@]}" --job-name=quillometry-shard \
  --array=0-$((shards - 1)) --cpus-per-task="$cpus" --chdir="$PWD" \
  --output="$workdir/shard-%a.log" \
  "$here/shard.sh" "$calc" "$shards" "$workdir" "$@")
array=${array%%;*}
merge=$(sbatch --parsable "${sbatch_options[@]}" --job-name=quillometry-merge \
  --dependency=afterok:"$array" --chdir="$PWD" --output="$workdir/merge.log" \
  "$here/merge.sh" "$calc" "$shards" "$workdir" "$out")
merge=${merge%%;*}
echo "array $array"
echo "merge $merge"
