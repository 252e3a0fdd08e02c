#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (the window tests in a
# virtual X display when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
mkdir -p artifacts
run=(ctest --test-dir build --output-on-failure -j"$(nproc)")
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "${run[@]}"
fi
exec "${run[@]}"
