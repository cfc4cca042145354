#!/usr/bin/env bash
# End to end in a real X server: the built program, started from a folder that
# holds only the executable and its media pack, is driven with real pointer
# events (xdotool) and checked on screenshots (xwd). It must end through
# " Quit " with status 0. Clicks with no hold at all (a touchpad tap) must
# act, and a press whose release the hidden window never got must not keep
# the next tap from acting. Further runs must end on Page Up and Page Down
# down together however briefly, and never on the two tapped apart, even back
# to back. Started without
# the pack it must end with status 3 (the font cannot be read) and a
# one-line message naming the font file.
#
# Usage: real_window.sh <folder with quorvel and Zelkonat.sbx>
set -euo pipefail

bin="$(cd "${1:?usage: real_window.sh <bin folder>}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
# The system's own interpreter starts much faster than a version-manager shim.
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3
for tool in Xvfb xdotool xwd "$python"; do
  command -v "$tool" >/dev/null || { echo "real_window: $tool is missing (tools/install-deps.sh installs it)"; exit 1; }
done
[ -x "$bin/quorvel" ] || { echo "real_window: $bin/quorvel is not built"; exit 1; }
[ -f "$bin/Zelkonat.sbx" ] || { echo "real_window: $bin/Zelkonat.sbx is not built"; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "real_window: FAIL: $*"
  [ -f "$work/out.log" ] && sed 's/^/  program: /' "$work/out.log" | tail -n 20
  exit 1
}

# ---- an X server on a free display -----------------------------------------
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11
# In a sanitizer build, the desktop libraries SDL loads (the session bus
# among them) leave allocations behind at exit that are not ours; the leak
# check of our own code is the headless suites' job. Memory errors are still
# caught here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# ---- the program from a folder of its own ------------------------------------
mkdir "$work/run"
cp "$bin/quorvel" "$bin/Zelkonat.sbx" "$work/run/"
start_program() {
  (cd / && exec "$work/run/quorvel") >"$work/out.log" 2>&1 &
  app_pid=$!
  wid="$(timeout 10 xdotool search --sync --onlyvisible --name '^Zelkonat$' | head -n 1)" || true
  [ -n "$wid" ] || fail "no window named Zelkonat appeared"
  eval "$(xdotool getwindowgeometry --shell "$wid")"  # WIDTH, HEIGHT
  scale=$(( WIDTH / 320 < HEIGHT / 240 ? WIDTH / 320 : HEIGHT / 240 ))
  [ "$scale" -ge 1 ] || fail "window is ${WIDTH}x${HEIGHT}, smaller than 320x240"
  ox=$(( (WIDTH - 320 * scale) / 2 ))
  oy=$(( (HEIGHT - 240 * scale) / 2 ))
  echo "real_window: window $wid ${WIDTH}x${HEIGHT}, scale $scale"
}
expect_end() {  # what; the program must end with status 0
  local status=0
  for _ in $(seq 50); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after $1"
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" = 0 ] || fail "$1 should end with status 0, not $status"
}
start_program

shot() { xwd -silent -id "$wid" -out "$work/shot.xwd" || fail "xwd failed"; }
q() { "$python" "$here/xshot.py" "$work/shot.xwd" "$ox" "$oy" "$scale" "$@"; }
expect_pixel() {  # x y RRGGBB what
  q is "$1" "$2" "$3" || fail "$4"
}
point_at() {  # x y, in the program's 320x240 coordinates
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
  xdotool mousemove --window "$wid" $(( ox + $1 * scale + scale / 2 )) $(( oy + $2 * scale + scale / 2 ))
  sleep 0.08
}
tap() {  # x y: held for several frames, as a stylus touch
  point_at "$1" "$2"
  xdotool mousedown 1
  sleep 0.12
  xdotool mouseup 1
  sleep 0.15
}
click() {  # x y: down and up back to back, as a touchpad tap
  point_at "$1" "$2"
  xdotool click 1
  sleep 0.15
}
settle() { sleep 0.3; shot; }

# Band colours as the screen paints them.
black=000000; gold=D4AF37; red=FF0000; yellow=FFFF00; violet=DF00DF; brown=BF7039
green=00E902; orange=FFAD08
band() {  # n colour what
  local xs=(55 67 78 102)
  expect_pixel "${xs[$1]}" 80 "$2" "band $1 should be $3"
}

# Wait for the first painted frame (the gold tolerance band), then check the start.
for _ in $(seq 50); do
  shot
  q is 102 80 "$gold" >/dev/null && break
  sleep 0.1
done
band 0 $black black; band 1 $black black; band 2 $black black; band 3 $gold gold
expect_pixel 55 106 FFFF02 "the arrow should sit under band 0"
expect_pixel 240 70 D1D2FF "the value box should be empty"
[ "$(q ink 203 66 268 73 000000)" = 0 ] || fail "the value box should hold no text at start"

# A swatch colours the selected band.
tap 84 132          # "2"
settle
band 0 $red red

# Band 2 and gold: the value box shows the two-decimal form.
tap 78 80           # ring of band 2
tap 96 184          # "G"
settle
band 2 $gold gold
expect_pixel 78 106 FFFF02 "the arrow should sit under band 2"

# Typing 470 on the keyboard.
tap 240 67          # the value box
settle
expect_pixel 150 137 00F6FF "the keyboard should be open"
tap 137 160         # "4"
tap 194 160         # "7"
tap 251 160         # "0"
tap 247 223         # " ok "
settle
q is 150 137 00F6FF >/dev/null && fail "the keyboard should have closed"
band 0 $yellow yellow; band 1 $violet violet; band 2 $brown brown; band 3 $gold gold
# "470": ink in the first three character cells, none after them.
[ "$(q ink 203 66 220 73 000000)" -gt 0 ] || fail "the value box should show three digits"
[ "$(q ink 221 66 268 73 000000)" = 0 ] || fail "the value box should show no more than three digits"
[ -n "${QUORVEL_E2E_SHOT:-}" ] && q png "$QUORVEL_E2E_SHOT"

# Clicks with no hold: band 1's ring, then the "5" swatch.
click 67 80
click 32 158
settle
expect_pixel 67 106 FFFF02 "a click with no hold should select band 1"
band 1 $green green

# A press on the "6" swatch whose release comes while the window is unmapped
# ends there; the next click, on "3", acts at once.
point_at 58 158
xdotool mousedown 1
sleep 0.12
xdotool windowunmap --sync "$wid"
sleep 0.1
xdotool mouseup 1
sleep 0.1
xdotool windowmap --sync "$wid"
sleep 0.2
click 110 132
settle
band 1 $orange "orange after a release the window never saw"

# Two clicks sent back to back, well inside one frame: band 2's ring, then the
# "7" swatch. Both act, in order.
kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
xdotool mousemove --window "$wid" $(( ox + 78 * scale )) $(( oy + 80 * scale )) click --delay 0 1 \
        mousemove --window "$wid" $(( ox + 84 * scale )) $(( oy + 158 * scale )) click --delay 0 1
settle
expect_pixel 78 106 FFFF02 "the first of two quick clicks should select band 2"
band 2 $violet "violet after the second of two quick clicks"

# " Quit " ends the program with status 0.
tap 272 222
expect_end "Quit"

# ---- the device's exit buttons ------------------------------------------------
# Page Up and Page Down count together when both are down at one moment, by
# the order their key events arrive, however short the overlap; tapped one
# after the other they never do, even back to back inside one frame. Each run
# taps them apart first, then together, and must end with status 0.
start_keys_run() {
  start_program
  xdotool windowfocus --sync "$wid"
  sleep 0.3
}
expect_running() {  # what
  sleep 0.3
  kill -0 "$app_pid" 2>/dev/null || fail "$1 should not end the program"
}
tap_apart() {
  xdotool key --delay 0 Next Prior
  expect_running "Page Down and Page Up tapped apart back to back"
  xdotool key --delay 0 Prior Next
  expect_running "Page Up and Page Down tapped apart back to back"
}

start_keys_run
xdotool key --delay 0 Next
sleep 0.2
xdotool key --delay 0 Prior
expect_running "Page Down and Page Up tapped apart"
tap_apart
xdotool key --delay 0 Prior+Next  # all four events back to back
expect_end "Page Up and Page Down tapped together at once"

# At xdotool's own pace a two-finger tap overlaps for about 6 ms, less than
# a frame: Page Up down, 6 ms, Page Down down, 6 ms, Page Up up, 6 ms,
# Page Down up.
for run in 1 2 3 4 5; do
  start_keys_run
  tap_apart
  xdotool key Prior+Next
  expect_end "Page Up and Page Down tapped together at xdotool's pace (run $run)"
done
for run in 1 2 3 4 5; do
  start_keys_run
  tap_apart
  xdotool keydown Prior sleep 0.006 keydown Next sleep 0.006 keyup Prior sleep 0.006 keyup Next
  expect_end "Page Up and Page Down overlapping for 6 ms (run $run)"
done

# ---- without the pack the font is missing --------------------------------------
mkdir "$work/bare"
cp "$bin/quorvel" "$work/bare/"
status=0
timeout 20 "$work/bare/quorvel" >"$work/bare.out" 2>"$work/bare.err" || status=$?
[ "$status" = 3 ] || fail "without the font the exit status should be 3, not $status"
lines="$(wc -l <"$work/bare.err")"
[ "$lines" = 1 ] || { cat "$work/bare.err"; fail "expected a one-line message on standard error, got $lines lines"; }
grep -q 'Vexlo.vxq' "$work/bare.err" || fail "the message should name the missing font file"
echo "real_window: missing font reported as: $(cat "$work/bare.err")"

echo "real_window: all checks passed"
