#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the property fuzzer longer than the test command does:
#   bash scripts/fuzz.sh [SECONDS-PER-MODEL] [OBJECT ...]     (default 600 s, every model
#                                                             the fuzzer names)
# The corpus grows in build-asan/tests/fuzz/corpus/<object>/. An input that fails is
# copied to tests/fuzz/regressions/<stem>/: commit it, and every test run replays it.
# The input holding the slowest single write found so far is kept in
# tests/fuzz/slowest/<stem>.bin, which build/bench/bench_writes replays. The stem is the
# object's name, after the cancer site where the name carries more (vizoThyroid).
# Run without objects, it then fuzzes the DVH readers as long, one target per form of
# file; a failing input is copied to tests/fuzz/dvh/<form>/, which every run replays
# (and the dose-grid DVH's targets, into tests/fuzz/dosegrid/<mode>/).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
objects=("$@")
readers=$([[ ${#objects[@]} -eq 0 ]] && echo "csv text dicom structureset" || true)
bash scripts/build_sanitize.sh >/dev/null
fuzzer=build-asan/tests/fuzz/fuzz_models
if [[ ${#objects[@]} -eq 0 ]]; then
  # Every object of quillometry-calc --list with inputs, as the registry has them.
  mapfile -t objects < <(QM_FUZZ_LIST=1 QT_QPA_PLATFORM=offscreen "$fuzzer")
fi
artifacts=build-asan/tests/fuzz/artifacts
mkdir -p "$artifacts" tests/fuzz/slowest
status=0
for object in "${objects[@]}"; do
  corpus=build-asan/tests/fuzz/corpus/$object
  stem=${object/SpecMort/}
  regressions=tests/fuzz/regressions/$stem
  mkdir -p "$corpus" "$regressions"
  rm -f "$artifacts/$object"-*
  if ! QM_FUZZ_OBJECT=$object QM_FUZZ_SLOWEST=tests/fuzz/slowest/$stem.bin QT_QPA_PLATFORM=offscreen \
      "$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -len_control=0 -max_len=512 \
      -close_fd_mask=2 -artifact_prefix="$artifacts/$object-" "$corpus" "$regressions" \
      > "$artifacts/$object.log" 2>&1; then
    status=1
    for f in "$artifacts/$object"-*; do
      [[ -f "$f" ]] && cp "$f" "$regressions/" && echo "$object: failing input kept as $regressions/$(basename "$f")"
    done
    grep -v '^    #' "$artifacts/$object.log" | tail -20
  fi
  tail -n 1 "$artifacts/$object.log"
done
for form in $readers; do
  target=fuzz_dvh_$form
  corpus=build-asan/tests/fuzz/corpus/dvh_$form
  mkdir -p "$corpus"
  rm -f "$artifacts/$target"-*
  if ! QT_QPA_PLATFORM=offscreen "build-asan/tests/fuzz/$target" -max_total_time="$seconds" -timeout=20 \
      -rss_limit_mb=4096 -max_len=4096 -artifact_prefix="$artifacts/$target-" "$corpus" "tests/fuzz/dvh/$form" \
      > "$artifacts/$target.log" 2>&1; then
    status=1
    for f in "$artifacts/$target"-*; do
      [[ -f "$f" ]] && cp "$f" "tests/fuzz/dvh/$form/" && echo "$target: failing input kept in tests/fuzz/dvh/$form/"
    done
    tail -20 "$artifacts/$target.log"
  fi
  tail -n 1 "$artifacts/$target.log"
done
# The DVH from the dose grid, one target per input (tests/fuzz/dosegrid/<mode>/ holds
# its seeds and every input that ever failed).
grid_modes=$([[ -n "$readers" ]] && echo "dose structureset geometry" || true)
for mode in $grid_modes; do
  target=fuzz_dosegrid_$mode
  corpus=build-asan/tests/fuzz/corpus/dosegrid_$mode
  mkdir -p "$corpus"
  rm -f "$artifacts/$target"-*
  if ! QT_QPA_PLATFORM=offscreen "build-asan/tests/fuzz/$target" -max_total_time="$seconds" -timeout=20 \
      -rss_limit_mb=4096 -max_len=4096 -artifact_prefix="$artifacts/$target-" "$corpus" "tests/fuzz/dosegrid/$mode" \
      > "$artifacts/$target.log" 2>&1; then
    status=1
    for f in "$artifacts/$target"-*; do
      [[ -f "$f" ]] && cp "$f" "tests/fuzz/dosegrid/$mode/" && echo "$target: failing input kept in tests/fuzz/dosegrid/$mode/"
    done
    tail -20 "$artifacts/$target.log"
  fi
  tail -n 1 "$artifacts/$target.log"
done
# Reading case files (tests/fuzz/casefile/ holds its seeds and every input that ever failed).
if [[ -n "$readers" ]]; then
  target=fuzz_casefile
  corpus=build-asan/tests/fuzz/corpus/casefile
  mkdir -p "$corpus"
  rm -f "$artifacts/$target"-*
  if ! QT_QPA_PLATFORM=offscreen "build-asan/tests/fuzz/$target" -max_total_time="$seconds" -timeout=20 \
      -rss_limit_mb=4096 -max_len=8192 -artifact_prefix="$artifacts/$target-" "$corpus" "tests/fuzz/casefile" \
      > "$artifacts/$target.log" 2>&1; then
    status=1
    for f in "$artifacts/$target"-*; do
      [[ -f "$f" ]] && cp "$f" "tests/fuzz/casefile/" && echo "$target: failing input kept in tests/fuzz/casefile/"
    done
    tail -20 "$artifacts/$target.log"
  fi
  tail -n 1 "$artifacts/$target.log"
fi
exit "$status"
