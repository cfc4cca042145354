#!/usr/bin/env python3
"""Reads an XWD screenshot and answers questions about the calculator's
window in it, in the program's own 320x240 coordinates.

  xshot.py FILE WX WY SCALE pixel X Y          -> "R G B" (top 5/6/5 bits kept)
  xshot.py FILE WX WY SCALE is X Y RRGGBB      -> exit status 0 when the pixel has that colour
  xshot.py FILE WX WY SCALE ink X1 Y1 X2 Y2 RGB -> count of pixels of that colour
  xshot.py FILE WX WY SCALE png OUT            -> the window as a 320x240 PNG

WX, WY: the window's top-left on the screen; SCALE: screen pixels per program
pixel. Colours are compared after reducing to RGB565, as the program draws.
"""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    (header_size, _version, _fmt, _depth, width, height, _xoff, byte_order, _unit, _bit_order, _pad, bpp,
     bytes_per_line, _vclass, red_mask, green_mask, blue_mask, _bits_rgb, _cmap_entries, ncolors) = fields[:20]
    offset = header_size + ncolors * 12
    if bpp not in (24, 32):
        sys.exit("xshot: unsupported %d bits per pixel" % bpp)
    step = bpp // 8
    endian = "<" if byte_order == 0 else ">"

    def shift_of(mask):
        s = 0
        while mask and not (mask >> s) & 1:
            s += 1
        return s

    shifts = [shift_of(m) for m in (red_mask, green_mask, blue_mask)]
    masks = (red_mask, green_mask, blue_mask)

    def pixel(x, y):
        at = offset + y * bytes_per_line + x * step
        raw = data[at:at + step]
        if step == 3:
            raw = raw + b"\0" if endian == "<" else b"\0" + raw
        value = struct.unpack(endian + "I", raw)[0]
        return tuple((value & m) >> s for m, s in zip(masks, shifts))

    return width, height, pixel


def to565(rgb):
    r, g, b = rgb
    return (r >> 3, g >> 2, b >> 3)


def hex565(text):  # "RRGGBB" reduced to RGB565
    return to565(tuple(int(text[i:i + 2], 16) for i in (0, 2, 4)))


def main():
    path, wx, wy, scale, cmd = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
    _w, _h, pixel = read_xwd(path)

    def at(x, y):  # centre of the program pixel's square on the screen
        return pixel(wx + x * scale + scale // 2, wy + y * scale + scale // 2)

    if cmd == "pixel":
        r, g, b = to565(at(int(sys.argv[6]), int(sys.argv[7])))
        print(r, g, b)
    elif cmd == "is":
        want = hex565(sys.argv[8])
        got = to565(at(int(sys.argv[6]), int(sys.argv[7])))
        if got != want:
            print("pixel (%s, %s): expected RGB565 %s, found %s" % (sys.argv[6], sys.argv[7], want, got))
            sys.exit(1)
    elif cmd == "ink":
        x1, y1, x2, y2 = (int(v) for v in sys.argv[6:10])
        want = hex565(sys.argv[10])
        print(sum(1 for y in range(y1, y2 + 1) for x in range(x1, x2 + 1) if to565(at(x, y)) == want))
    elif cmd == "png":
        rows = b"".join(b"\0" + bytes(v for x in range(320) for v in at(x, y)) for y in range(240))

        def chunk(tag, body):
            return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 320, 240, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
        open(sys.argv[6], "wb").write(png)
    else:
        sys.exit("xshot: unknown command " + cmd)


if __name__ == "__main__":
    main()
