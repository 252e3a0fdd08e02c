#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds one build folder with Ninja, the given compiler and the
# compiler cache; a folder configured for another generator or compiler is
# configured afresh. Called by build.sh and build_sanitize.sh:
#   cmake_build.sh FOLDER COMPILER TARGET [CMAKE OPTION ...]
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$1 compiler=$2 target=$3
shift 3
# Compiler-cache hits across clones: paths inside the clone are hashed relative to it.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# Depend mode: on a miss the cache reads the compiler's own dependency file instead
# of running the preprocessor once more (a tenth of each compile on a fresh machine).
export CCACHE_DEPEND=${CCACHE_DEPEND:-1}
compiler=$(command -v "$compiler")
if [[ -f $folder/CMakeCache.txt ]] && { ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$folder/CMakeCache.txt" ||
  ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$compiler" "$folder/CMakeCache.txt"; }; then
  rm -rf "$folder"
fi
cmake -G Ninja -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$compiler" "$@"
# QM_JOBS limits the build to fewer cores (default: all of them).
cmake --build "$folder" -j"${QM_JOBS:-$(nproc)}" --target "$target"
