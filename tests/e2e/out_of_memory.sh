#!/usr/bin/env bash
# A small media pack whose two pictures are 4096x4096 PNGs needs more memory
# to decode than a 140 MB address-space limit leaves. Under that limit the
# program must still start with its font, leave out the pictures it has no
# memory for, run, and end normally (status 0, nothing on standard error)
# when asked to stop; never abort.
#
# The screen is SDL's dummy driver, so no display is needed; SIGTERM becomes
# SDL's quit event, which ends the program through its normal end.
#
# Usage: out_of_memory.sh <folder with quorvel and Vexlo.vxq>
set -euo pipefail

bin="$(cd "${1:?usage: out_of_memory.sh <bin folder>}" && pwd)"
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3
command -v "$python" >/dev/null || { echo "out_of_memory: $python is missing"; exit 1; }
[ -x "$bin/quorvel" ] || { echo "out_of_memory: $bin/quorvel is not built"; exit 1; }
[ -f "$bin/Vexlo.vxq" ] || { echo "out_of_memory: $bin/Vexlo.vxq is not built"; exit 1; }
if grep -qa __asan_init "$bin/quorvel"; then
  # AddressSanitizer reserves terabytes of address space for its shadow
  # memory, so it cannot start under any small address-space limit.
  echo "out_of_memory: SKIP: a sanitizer build cannot run under ulimit -v"
  exit 77
fi

work="$(mktemp -d)"
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The pack: the real font and two 4096x4096 pictures of one colour, which
# deflate to a few kilobytes.
mkdir "$work/run"
cp "$bin/quorvel" "$work/run/"
"$python" - "$bin/Vexlo.vxq" "$work/run/Zelkonat.sbx" <<'PY'
import struct, sys, zipfile, zlib

def png(side):
    row = b"\x00" + b"\x40\x80\xc0" * side
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(row * side, 9))
            + chunk(b"IEND", b""))

picture = png(4096)
with zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_DEFLATED) as pack:
    pack.write(sys.argv[1], "Vexlo.vxq")
    pack.writestr("grafica/ZK_resistore.png", picture)
    pack.writestr("grafica/Omega.png", picture)
PY

(
  ulimit -v $((140 * 1024))
  exec env SDL_VIDEODRIVER=dummy "$work/run/quorvel" >"$work/out" 2>"$work/err" </dev/null
) &
app_pid=$!
# Long enough to load the pack and both pictures and reach the frame loop.
sleep 2
if ! kill -0 "$app_pid" 2>/dev/null; then
  status=0
  wait "$app_pid" || status=$?
  app_pid=""
  echo "out_of_memory: FAIL: the program ended by itself with status $status:"
  sed 's/^/  /' "$work/err"
  exit 1
fi
kill -TERM "$app_pid"
status=0
wait "$app_pid" || status=$?
app_pid=""
if [ "$status" != 0 ] || [ -s "$work/err" ]; then
  echo "out_of_memory: FAIL: expected status 0 and nothing on standard error, got status $status and:"
  sed 's/^/  /' "$work/err"
  exit 1
fi
echo "out_of_memory: ran under the limit and ended normally"
