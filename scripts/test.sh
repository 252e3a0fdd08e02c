#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (the window tests in a
# virtual X display when there is no display); then builds the sanitizer build and
# runs the unit and command-line tests under ASan + UBSan and a short run of the
# property fuzzer on every model.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
mkdir -p artifacts
run=(ctest --test-dir build --output-on-failure -j"$(nproc)")
if [[ -z "${DISPLAY:-}" ]]; then
  run=(xvfb-run -a -s "-screen 0 1920x1080x24" "${run[@]}")
fi
status=0
"${run[@]}" || status=$?

bash scripts/build_sanitize.sh
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -L 'sanitize|fuzz' || status=$?
exit "$status"
