#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts Quillometry; with --program-only
# it installs and builds only what the program needs (no tests).
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ "${1:-}" == "--program-only" ]]; then
  shift
  bash scripts/build.sh --program-only
else
  bash scripts/build.sh
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  cat >&2 <<'MSG'
Quillometry is a desktop program and needs a desktop session: no display was found
(neither DISPLAY nor WAYLAND_DISPLAY is set). Start it from a desktop session, or in a
virtual one with:  xvfb-run -a -s "-screen 0 1920x1080x24" build/app/quillometry
MSG
  exit 1
fi
exec build/app/quillometry "$@"
