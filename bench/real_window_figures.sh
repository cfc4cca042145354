#!/usr/bin/env bash
# Measures the real program in a real X server (Xvfb): the time from process
# load to the first presented frame and to the first painted main screen, and
# the processor share it takes while idle in its window. Prints the figures;
# asserts nothing.
#
# Usage: real_window_figures.sh <folder with quorvel and Zelkonat.sbx> [idle seconds]
set -euo pipefail
bin="$(cd "${1:?usage: real_window_figures.sh <bin folder> [seconds]}" && pwd)"
seconds="${2:-10}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -shared -fPIC -o "$work/probe.so" "$here/present_probe.c" -ldl
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n 1 "$work/display")"
export SDL_VIDEODRIVER=x11

mkdir "$work/run"
cp "$bin/quorvel" "$bin/Zelkonat.sbx" "$work/run/"
LD_PRELOAD="$work/probe.so" "$work/run/quorvel" >/dev/null 2>"$work/probe.log" &
app_pid=$!
sleep 2  # start-up done, the screen standing still
ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
t0="$(ticks)"
sleep "$seconds"
t1="$(ticks)"
hz="$(getconf CLK_TCK)"
cat "$work/probe.log"
awk -v d="$((t1 - t0))" -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "idle: %.1f%% of one core over %d s\n", 100 * d / (hz * s), s }'
