#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test (the window tests in
# virtual X displays); builds the sanitizer build meanwhile, then runs the unit
# and command-line tests under ASan + UBSan and a short run of the property
# fuzzer on every model. Prints each stage's time at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

names=()
seconds=()
notes=()
begun=$(date +%s)
stage_start=$begun
# Records the stage that just ended and how long it took.
stage_done() {
  local now
  now=$(date +%s)
  names+=("$1")
  seconds+=($((now - stage_start)))
  notes+=("${2:-}")
  stage_start=$now
}
report() {
  local i
  echo "Stage times:"
  for i in "${!names[@]}"; do
    printf '  %-16s %5d s  %s\n' "${names[$i]}" "${seconds[$i]}" "${notes[$i]}"
  done
  printf '  %-16s %5d s\n' "total" $(($(date +%s) - begun))
}
asan_build=
finish() {
  # A run cut short leaves no build behind.
  [[ -n $asan_build ]] && kill "$asan_build" 2>/dev/null
  report
}
trap finish EXIT

bash scripts/deps.sh
stage_done "packages"
bash scripts/build.sh
stage_done "build"

# The window tests mostly wait for windows, so the sanitizer build (which needs
# no display) runs beside them at the lowest priority, using the processor time
# they leave; its output goes to a log, shown if it fails.
mkdir -p artifacts
asan_log=artifacts/sanitizer-build.log
(
  started=$(date +%s)
  built=0
  nice -n 19 bash scripts/build_sanitize.sh >"$asan_log" 2>&1 || built=$?
  echo "$(($(date +%s) - started))" >"$asan_log.seconds"
  exit "$built"
) &
asan_build=$!

# Twice as many tests as cores: the window tests mostly wait, each on its own display.
jobs=${QM_JOBS:-$(nproc)}
run=(ctest --test-dir build --output-on-failure -j"$((jobs * 2))")
if [[ -z "${DISPLAY:-}" ]]; then
  run=(xvfb-run -a -s "-screen 0 1920x1080x24" "${run[@]}")
fi
# The Slurm job-array test (label slurm) starts its own slurmctld and slurmd,
# which needs root; elsewhere CTest reports it skipped, and this says why.
if [[ $(id -u) -ne 0 ]]; then
  echo "The Slurm job-array test will be SKIPPED: starting slurmd needs root (this runs as $(id -un))."
elif ! command -v slurmctld >/dev/null 2>&1 || ! command -v munged >/dev/null 2>&1; then
  echo "The Slurm job-array test will be SKIPPED: slurm-wlm or munge is not installed."
else
  echo "The Slurm job-array test runs: root, slurm-wlm and munge are here."
fi
status=0
"${run[@]}" || status=$?
stage_done "tests"

asan_status=0
wait "$asan_build" || asan_status=$?
asan_build=
# Its own time, most of it beside the tests; the total counts only what it added.
waited=$(($(date +%s) - stage_start))
stage_done "sanitizer build" "(beside the tests; ${waited} s after them)"
seconds[-1]=$(cat "$asan_log.seconds" 2>/dev/null || echo 0)
if [[ $asan_status -ne 0 ]]; then
  tail -n 60 "$asan_log" >&2
  echo "The sanitizer build failed (the whole log: $asan_log)." >&2
  exit "$asan_status"
fi
ctest --test-dir build-asan --output-on-failure -j"$jobs" -L 'sanitize|fuzz' || status=$?
stage_done "sanitizer tests"
exit "$status"
