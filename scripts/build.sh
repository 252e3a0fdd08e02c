#!/usr/bin/env bash
# Installs what is missing, then configures and builds everything into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# Compiler-cache hits across clones: paths inside the clone are hashed relative to it.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# Depend mode: on a miss the cache reads the compiler's own dependency file instead
# of running the preprocessor once more (a tenth of each compile on a fresh machine).
export CCACHE_DEPEND=${CCACHE_DEPEND:-1}
# Clang, which deps.sh installs for the sanitizer build anyway: with the test
# programs' shared precompiled header it compiles the whole build in about half
# of GCC's processor time.
compiler=$(command -v clang++ || command -v c++)
# Ninja; a folder configured for another generator or compiler is configured afresh.
if [[ -f build/CMakeCache.txt ]] && { ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' build/CMakeCache.txt ||
  ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$compiler" build/CMakeCache.txt; }; then
  rm -rf build
fi
cmake -G Ninja -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$compiler"
cmake --build build -j"$(nproc)"
