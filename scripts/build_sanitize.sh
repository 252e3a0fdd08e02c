#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds the sanitizer build into build-asan/: clang with AddressSanitizer
# and UndefinedBehaviorSanitizer, only the models, quillometry-calc, the unit and
# command-line tests and the property fuzzer (no window, no benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/cmake_build.sh build-asan clang++ sanitize_targets -DQM_SANITIZE=ON -DQM_BUILD_BENCH=OFF
