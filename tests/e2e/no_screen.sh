#!/usr/bin/env bash
# The built program where no screen can be opened (no X display, SDL told to
# use X11) must end at once with status 1 and exactly one line on standard
# error: ours, carrying SDL's reason, with nothing printed by SDL itself.
#
# Usage: no_screen.sh <folder with quorvel and Zelkonat.sbx>
set -euo pipefail

bin="$(cd "${1:?usage: no_screen.sh <bin folder>}" && pwd)"
[ -x "$bin/quorvel" ] || { echo "no_screen: $bin/quorvel is not built"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

status=0
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 \
    timeout 20 "$bin/quorvel" >"$work/out" 2>"$work/err" </dev/null || status=$?

expected="quorvel: error 1: the screen could not be opened (x11 not available)"
if [ "$status" != 1 ] || [ "$(cat "$work/err")" != "$expected" ] || [ "$(wc -l <"$work/err")" != 1 ]; then
  echo "no_screen: FAIL: expected status 1 and the one line"
  echo "  $expected"
  echo "got status $status and:"
  sed 's/^/  /' "$work/err"
  exit 1
fi
echo "no_screen: reported as: $(cat "$work/err")"
