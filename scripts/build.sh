#!/usr/bin/env bash
# Installs what is missing, then configures and builds everything into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# Clang, which deps.sh installs for the sanitizer build anyway: with the test
# programs' shared precompiled header it compiles the whole build in about half
# of GCC's processor time.
compiler=$(command -v clang++ || command -v c++)
bash scripts/cmake_build.sh build "$compiler" all
