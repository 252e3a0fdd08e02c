#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One array task: shard SLURM_ARRAY_TASK_ID of N of the batch. The shard file is
# written under a temporary name and renamed when the run ends well, so the
# merge never reads a half-written shard. (Started by submit.sh.)
#SBATCH --job-name=quillometry-shard
set -euo pipefail
calc=$1 shards=$2 workdir=$3
shift 3
k=${SLURM_ARRAY_TASK_ID:?this runs as a Slurm array task}
part="$workdir/shard-$k.qms"
status=0
"$calc" "$@" --shard "$k/$shards" >"$part.partial" || status=$?
# 1: some rows failed; their output rows say why and the merge reports it.
if [[ $status -le 1 ]]; then
  mv "$part.partial" "$part"
  exit 0
fi
exit "$status"
