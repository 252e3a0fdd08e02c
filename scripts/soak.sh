#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Soaks the real window for longer than the test command does: every calculator
# driven at random for SECONDS (default 600), then checked against quillometry-calc.
# Build first (scripts/build.sh); uses a virtual X display when there is none.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=build/tests/gui/tst_soak
[[ -x $exe ]] || { echo "missing $exe: build first (bash scripts/build.sh)" >&2; exit 1; }
export QM_SOAK_SECONDS=${1:-600}
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$exe"
fi
exec "$exe"
