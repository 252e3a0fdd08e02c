#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The merge job: every shard file of the array into the one file the whole run
# would have written (and its summary, when the shards were run with --summary).
# (Started by submit.sh, after the array has succeeded.)
#SBATCH --job-name=quillometry-merge
set -euo pipefail
calc=$1 shards=$2 workdir=$3 out=$4
files=()
for ((k = 0; k < shards; k++)); do files+=("$workdir/shard-$k.qms"); done
status=0
"$calc" --merge "$out" "${files[@]}" || status=$?
[[ $status -le 1 ]] || exit "$status"
echo "merged $shards shards into $out"
