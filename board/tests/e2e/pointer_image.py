#!/usr/bin/env python3
"""Prints the X server's current pointer image: a first line "hotx hoty width
height", then one row of 0 and 1 per line (1 where the pointer is at least
half opaque). With a second argument, also writes the image as a PAM file
(RGB_ALPHA) that ImageMagick converts."""
import ctypes
import ctypes.util
import sys


class XFixesCursorImage(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_short), ("y", ctypes.c_short),
        ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
        ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
        ("cursor_serial", ctypes.c_ulong),
        ("pixels", ctypes.POINTER(ctypes.c_ulong)),
        ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p),
    ]


def main():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(XFixesCursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    image = xfixes.XFixesGetCursorImage(display)
    if not image:
        sys.exit("the server gives no pointer image")
    c = image.contents
    w, h = c.width, c.height
    pixels = [c.pixels[i] & 0xFFFFFFFF for i in range(w * h)]
    print(c.xhot, c.yhot, w, h)
    for y in range(h):
        print("".join("1" if (pixels[y * w + x] >> 24) >= 128 else "0" for x in range(w)))
    if len(sys.argv) > 1:
        with open(sys.argv[1], "wb") as out:
            out.write(b"P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (w, h))
            for p in pixels:
                out.write(bytes(((p >> 16) & 255, (p >> 8) & 255, p & 255, p >> 24)))


main()
