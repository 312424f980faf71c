#!/usr/bin/env python3
"""Draws the recorder's main-window pictures: the program icon, the window and
tray icon, and the tool bar's strip of four 22 x 22 buttons (Record, Pause,
Stop, Options) on the button-face grey, which the tool bar leaves out (its own
face shows there; a disabled button shows the picture's shape in grey). Run
from anywhere; writes beside this script."""
import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("pickers", os.path.join(HERE, "make-picker-pictures.py"))
pictures = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(pictures)
canvas, rect, disc, ring = pictures.canvas, pictures.rect, pictures.disc, pictures.ring
BLACK, WHITE, RED, GREY = pictures.BLACK, pictures.WHITE, pictures.RED, pictures.GREY
FACE = (192, 192, 192, 255)
BLUE = (40, 70, 170, 255)


def camera(px, size):
    s = size / 32.0
    rect(px, int(3 * s), int(9 * s), int(22 * s), int(25 * s), GREY)
    rect(px, int(5 * s), int(11 * s), int(20 * s), int(23 * s), BLUE)
    for y in range(int(12 * s), int(22 * s)):
        half = (y - int(12 * s)) // 2 if y < int(17 * s) else (int(22 * s) - y) // 2
        rect(px, int(22 * s), y - 0, int(22 * s) + half + 2, y + 1, GREY)
    disc(px, 10 * s, 17 * s, 3 * s, RED)


def main():
    px = canvas(32, 32)
    camera(px, 32)
    pictures.icon_file(os.path.join(HERE, "Vidorama.ico"), px)
    px = canvas(32, 32)
    camera(px, 32)
    ring(px, 24.5, 7.5, -1, 6, RED)
    pictures.icon_file(os.path.join(HERE, "Recording.ico"), px)

    strip = canvas(88, 22, FACE)
    disc(strip, 10.5, 10.5, 7, RED)                     # record
    rect(strip, 22 + 6, 4, 22 + 10, 18, BLACK)          # pause
    rect(strip, 22 + 13, 4, 22 + 17, 18, BLACK)
    rect(strip, 44 + 5, 5, 44 + 17, 17, BLACK)          # stop
    ring(strip, 66 + 10.5, 10.5, 4, 7, GREY)            # options: a cog
    for k in range(8):
        a = k * math.pi / 4
        cx, cy = 66 + 10.5 + 7.5 * math.cos(a), 10.5 + 7.5 * math.sin(a)
        disc(strip, cx, cy, 1.6, GREY)
    pictures.bitmap_file(os.path.join(HERE, "Toolbar.bmp"), strip)


if __name__ == "__main__":
    main()
