#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (the window tests in a
# virtual X display when there is no display); then builds the sanitizer build and
# runs the unit and command-line tests under ASan + UBSan and a short run of the
# property fuzzer on every model. Prints each stage's time at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

names=()
seconds=()
begun=$(date +%s)
stage_start=$begun
# Records the stage that just ended and how long it took.
stage_done() {
  local now
  now=$(date +%s)
  names+=("$1")
  seconds+=($((now - stage_start)))
  stage_start=$now
}
report() {
  local i
  echo "Stage times:"
  for i in "${!names[@]}"; do
    printf '  %-16s %5d s\n' "${names[$i]}" "${seconds[$i]}"
  done
  printf '  %-16s %5d s\n' "total" $(($(date +%s) - begun))
}
trap report EXIT

bash scripts/deps.sh
stage_done "packages"
bash scripts/build.sh
stage_done "build"

mkdir -p artifacts
run=(ctest --test-dir build --output-on-failure -j"$(nproc)")
if [[ -z "${DISPLAY:-}" ]]; then
  run=(xvfb-run -a -s "-screen 0 1920x1080x24" "${run[@]}")
fi
status=0
"${run[@]}" || status=$?
stage_done "tests"

bash scripts/build_sanitize.sh
stage_done "sanitizer build"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -L 'sanitize|fuzz' || status=$?
stage_done "sanitizer tests"
exit "$status"
