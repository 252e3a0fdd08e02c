#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then configures and builds everything into build/;
# with --program-only, only what the program needs, and the program alone.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ "${1:-}" == "--program-only" ]]; then
  bash scripts/deps.sh --program-only
  bash scripts/cmake_build.sh build "$(command -v clang++ || command -v c++)" quillometry \
    -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF
  exit 0
fi
bash scripts/deps.sh
# Clang, which deps.sh installs for the sanitizer build anyway: with the test
# programs' shared precompiled header it compiles the whole build in about half
# of GCC's processor time.
compiler=$(command -v clang++ || command -v c++)
bash scripts/cmake_build.sh build "$compiler" all -DQM_BUILD_TESTS=ON -DQM_BUILD_BENCH=ON
