#!/usr/bin/env python3
"""Draws the recorder's picker pictures: the selection window's icon and
cursor, the window finder's two icons and cursor, and the mark inverted into
the selection frame. Run from anywhere; writes beside this script."""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
RED = (220, 30, 30, 255)
GREY = (90, 90, 90, 255)
CLEAR = (0, 0, 0, 0)


def canvas(w, h, fill=CLEAR):
    return [[fill for _ in range(w)] for _ in range(h)]


def rect(px, x0, y0, x1, y1, c):
    for y in range(max(0, y0), min(len(px), y1)):
        for x in range(max(0, x0), min(len(px[0]), x1)):
            px[y][x] = c


def ring(px, cx, cy, r0, r1, c):
    for y in range(len(px)):
        for x in range(len(px[0])):
            d = math.hypot(x - cx, y - cy)
            if r0 <= d < r1:
                px[y][x] = c


def disc(px, cx, cy, r, c):
    ring(px, cx, cy, -1, r, c)


def crosshair(px, cx, cy, reach, gap):
    # A white edge keeps the black lines visible on dark screens.
    for colour, grow in ((WHITE, 1), (BLACK, 0)):
        rect(px, cx - reach - grow, cy - grow, cx - gap + grow, cy + 1 + grow, colour)
        rect(px, cx + gap + 1 - grow, cy - grow, cx + reach + 1 + grow, cy + 1 + grow, colour)
        rect(px, cx - grow, cy - reach - grow, cx + 1 + grow, cy - gap + grow, colour)
        rect(px, cx - grow, cy + gap + 1 - grow, cx + 1 + grow, cy + reach + 1 + grow, colour)


def target(px, cx, cy):
    ring(px, cx, cy, 6.5, 9.5, WHITE)
    ring(px, cx, cy, 7.3, 8.7, BLACK)
    crosshair(px, cx, cy, 12, 2)


def window_box(px):
    rect(px, 2, 3, 30, 29, GREY)
    rect(px, 3, 4, 29, 8, (40, 70, 170, 255))
    rect(px, 3, 8, 29, 28, WHITE)


def icon_file(path, px, hotspot=None):
    h, w = len(px), len(px[0])
    xor = b"".join(bytes((b, g, r, a)) for row in reversed(px) for (r, g, b, a) in row)
    mask_stride = ((w + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(px):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + bytes(mask)
    kind = 2 if hotspot else 1
    first, second = hotspot if hotspot else (1, 32)
    entry = struct.pack("<BBBBHHII", w, h, 0, 0, first, second, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, kind, 1) + entry + image)


def bitmap_file(path, px):
    h, w = len(px), len(px[0])
    stride = (w * 3 + 3) & ~3
    rows = b""
    for row in reversed(px):
        line = b"".join(bytes((b, g, r)) for (r, g, b, _) in row)
        rows += line + bytes(stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(struct.pack("<HIHHI", 0x4D42, 14 + 40 + len(rows), 0, 0, 54) + info + rows)


def main():
    # Selection window: a frame with a recording dot; its cursor a cross hair.
    px = canvas(32, 32)
    rect(px, 2, 2, 30, 30, BLACK)
    rect(px, 4, 4, 28, 28, WHITE)
    disc(px, 15.5, 15.5, 7, RED)
    icon_file(os.path.join(HERE, "SelectionWindow.ico"), px)
    px = canvas(32, 32)
    crosshair(px, 15, 15, 12, 0)
    icon_file(os.path.join(HERE, "Selection.cur"), px, hotspot=(15, 15))

    # Finder: a window with the target in it, the same window empty while the
    # target is being dragged, and the target as the dragging cursor.
    px = canvas(32, 32)
    window_box(px)
    target(px, 16, 18)
    icon_file(os.path.join(HERE, "Finder.ico"), px)
    px = canvas(32, 32)
    window_box(px)
    icon_file(os.path.join(HERE, "FinderEmpty.ico"), px)
    px = canvas(32, 32)
    target(px, 15, 15)
    icon_file(os.path.join(HERE, "Finder.cur"), px, hotspot=(15, 15))

    # The frame's mark is inverted into the screen: white inverts, black keeps.
    px = canvas(30, 32, BLACK)
    rect(px, 2, 11, 20, 25, WHITE)
    for i in range(7):
        rect(px, 20, 15 - i // 2, 22 + i, 21 + i // 2, WHITE)
    disc(px, 7, 7, 4, WHITE)
    disc(px, 15, 7, 4, WHITE)
    bitmap_file(os.path.join(HERE, "RecordMark.bmp"), px)


if __name__ == "__main__":
    main()
