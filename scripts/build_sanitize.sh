#!/usr/bin/env bash
# Configures and builds the sanitizer build into build-asan/: clang with AddressSanitizer
# and UndefinedBehaviorSanitizer, only the models, quillometry-calc, the unit and
# command-line tests and the property fuzzer (no window, no benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# Compiler-cache hits across clones: paths inside the clone are hashed relative to it.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# Depend mode: on a miss the cache reads the compiler's own dependency file instead
# of running the preprocessor once more (a tenth of each compile on a fresh machine).
export CCACHE_DEPEND=${CCACHE_DEPEND:-1}
# Ninja; a folder configured for another generator is configured afresh.
if [[ -f build-asan/CMakeCache.txt ]] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' build-asan/CMakeCache.txt; then
  rm -rf build-asan
fi
cmake -G Ninja -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQM_SANITIZE=ON -DQM_BUILD_BENCH=OFF
cmake --build build-asan -j"$(nproc)" --target sanitize_targets
