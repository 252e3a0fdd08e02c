#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one window test on a virtual X display of its own, so that window tests
# can run side by side without taking each other's keyboard focus. The server
# picks a free display number itself (-displayfd), so parallel starts never race.
#   own_display.sh COMMAND [ARGS...]
set -u
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 200); do
  [[ -s $dir/display ]] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "own_display.sh: the virtual display did not start:" >&2
    cat "$dir/log" >&2
    exit 1
  fi
  sleep 0.05
done
[[ -s $dir/display ]] || { echo "own_display.sh: no virtual display after 10 s" >&2; exit 1; }
DISPLAY=":$(head -n 1 "$dir/display")" "$@"
status=$?
exit "$status"
