#!/usr/bin/env bash
# The built program where no screen can be opened must end at once with
# status 1 and exactly one line on standard error: ours, carrying the reason,
# with nothing printed by SDL itself. Two ways: SDL told to use X11 with no X
# display, and no display at all (where SDL would otherwise fall back to a
# driver that shows nothing and the program would run on unseen, or try
# Wayland and let libwayland print its own complaint).
#
# Usage: no_screen.sh <folder with quorvel and Zelkonat.sbx>
set -euo pipefail

bin="$(cd "${1:?usage: no_screen.sh <bin folder>}" && pwd)"
[ -x "$bin/quorvel" ] || { echo "no_screen: $bin/quorvel is not built"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Each case: the environment to run in, then the line expected.
check() {
  local expected="$1"; shift
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" \
      timeout 20 "$bin/quorvel" >"$work/out" 2>"$work/err" </dev/null || status=$?
  if [ "$status" != 1 ] || [ "$(cat "$work/err")" != "$expected" ] || [ "$(wc -l <"$work/err")" != 1 ]; then
    echo "no_screen: FAIL with $*: expected status 1 and the one line"
    echo "  $expected"
    echo "got status $status and:"
    sed 's/^/  /' "$work/err"
    exit 1
  fi
  echo "no_screen: with $*: $(cat "$work/err")"
}

check "quorvel: error 1: the screen could not be opened (x11 not available)" SDL_VIDEODRIVER=x11
check "quorvel: error 1: the screen could not be opened (no display found)" XDG_RUNTIME_DIR="$work"
# With no runtime folder, libwayland would print a line of its own.
check "quorvel: error 1: the screen could not be opened (no display found)" -u XDG_RUNTIME_DIR
