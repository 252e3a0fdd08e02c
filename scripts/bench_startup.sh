#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up to first frame: runs the start-up benchmark RUNS times (default 15)
# and prints the median and the range of each measure (wall clock from main()
# and from the process's start, and processor time). Uses a virtual X
# display when there is none. Build first (scripts/build.sh).
#   bash scripts/bench_startup.sh [RUNS] [--first-window]
# The window has the screen's size, set explicitly (QM_BENCH_SIZE, WxH,
# 1920x1080 unless set: the virtual display has no window manager, so
# maximising does nothing), or with --first-window the size the program first
# opens at; the size measured at is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
window=${2:-}
size=${QM_BENCH_SIZE:-1920x1080}
[[ -n $window ]] || window="--size $size"
exe=build/bench/startup_frame
[[ -x $exe ]] || { echo "missing $exe: build with Google Benchmark installed" >&2; exit 1; }

measure() {
  export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
  "$exe" $window >/dev/null 2>&1 || true # warm the file cache once
  for _ in $(seq "$runs"); do "$exe" $window 2>/dev/null; done
}

if [[ -z "${DISPLAY:-}" ]]; then
  out=$(xvfb-run -a -s "-screen 0 ${size}x24" bash -c "$(declare -f measure); exe=$exe runs=$runs window='$window' measure")
else
  out=$(measure)
fi

summary() {
  sort -n | awk -v name="$1" '{ v[NR] = $1 } END {
    if (NR == 0) { print name ": no data"; exit 1 }
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%s: median %.1f ms (min %.1f, max %.1f, %d runs)\n", name, m, v[1], v[NR], NR }'
}
echo "window size: $(grep '^window_size' <<<"$out" | sort -u | cut -d' ' -f2 | paste -sd, -)"
grep '^main_to_first_frame_ms' <<<"$out" | cut -d' ' -f2 | summary "main() to first frame"
grep '^process_to_first_frame_ms' <<<"$out" | cut -d' ' -f2 | summary "process start to first frame"
# Processor time (all threads) until the first frame: what other work on the machine barely changes.
grep '^cpu_to_first_frame_ms' <<<"$out" | cut -d' ' -f2 | summary "processor time to first frame"
