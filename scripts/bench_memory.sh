#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Resident memory of the program: right after start-up (its first frame drawn and
# settled) and after every calculator of the list has been opened in turn, each
# with its first page, viewer and chart. Runs the start-up benchmark with
# --memory RUNS times (default 3) and prints the median of each figure. Uses a
# virtual X display when there is none. Build first (scripts/build.sh).
# Measures the window at the screen's size, set explicitly (QM_BENCH_SIZE, WxH,
# 1920x1080 unless set; the virtual display has no window manager, under which
# maximising a window does nothing), and as the program opens it the first time
# (1280 x 800): the frame buffers grow with it. Each heading gives the size the
# window had, as the benchmark reports it.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
size=${QM_BENCH_SIZE:-1920x1080}
exe=build/bench/startup_frame
[[ -x $exe ]] || { echo "missing $exe: build with Google Benchmark installed" >&2; exit 1; }

measure() {
  export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
  for _ in $(seq "$runs"); do
    "$exe" --memory --size "$size" 2>/dev/null | sed 's/^/large_/'
    "$exe" --memory --first-window 2>/dev/null | sed 's/^/first_/'
  done
}

if [[ -z "${DISPLAY:-}" ]]; then
  out=$(xvfb-run -a -s "-screen 0 ${size}x24" bash -c "$(declare -f measure); exe=$exe runs=$runs size=$size measure")
else
  out=$(measure)
fi

summary() {
  sort -n | awk -v name="$1" '{ v[NR] = $1 / 1024 } END {
    if (NR == 0) { print name ": no data"; exit 1 }
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%s: median %.1f MB (min %.1f, max %.1f, %d runs)\n", name, m, v[1], v[NR], NR }'
}
for window in large first; do
  shown=$(grep "^${window}_window_size" <<<"$out" | sort -u | cut -d' ' -f2 | paste -sd, -)
  [[ $window == first ]] && echo "window as first opened (${shown:-?}):" || echo "window at the screen's size (${shown:-?}):"
  opened=$(grep "^${window}_calculators_opened" <<<"$out" | head -1 | cut -d' ' -f2)
  grep "^${window}_resident_after_start_kb" <<<"$out" | cut -d' ' -f2 | summary "  resident after start"
  grep "^${window}_resident_after_all_kb" <<<"$out" | cut -d' ' -f2 | summary "  resident after opening all ${opened:-?} calculators"
  grep "^${window}_resident_peak_kb" <<<"$out" | cut -d' ' -f2 | summary "  resident at most"
done
