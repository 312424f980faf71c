#!/usr/bin/env python3
# Draws the laser pointer's picture: a red spot, opaque in its middle, with a
# glow that fades out towards the edge of a 32 x 32 square. Writes a PNG of
# 8-bit RGBA pixels with nothing but the standard library.
#   board/res/make-laser-pointer.py [output]   (default: LaserPointer.png beside it)
import math
import os
import struct
import sys
import zlib

SIZE = 32
CORE = 5.0   # fully opaque red inside this radius
GLOW = 15.5  # transparent from this radius on


def pixel(x, y):
    c = (SIZE - 1) / 2.0
    d = math.hypot(x - c, y - c)
    if d <= CORE:
        # A lighter centre, as a bright spot on a wall looks.
        t = d / CORE
        light = int(round(120 * (1 - t) ** 2))
        return (255, light, light, 255)
    if d >= GLOW:
        return (0, 0, 0, 0)
    t = (d - CORE) / (GLOW - CORE)
    return (255, 0, 0, int(round(200 * (1 - t) ** 2)))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png():
    rows = bytearray()
    for y in range(SIZE):
        rows.append(0)  # no filter
        for x in range(SIZE):
            rows.extend(pixel(x, y))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                              "LaserPointer.png")
    with open(out, "wb") as f:
        f.write(png())
