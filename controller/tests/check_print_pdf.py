#!/usr/bin/env python3
"""Reads the PDFs the print test left beside their expectation files: page
count and orientation (pdfinfo), pictures (pdfimages), and boxes of the
rendered sheets (pdftoppm) that must hold red ink, dark marks or nothing."""
import glob
import os
import re
import subprocess
import sys

DPI = 60


def run(*args):
    return subprocess.run(args, check=True, capture_output=True).stdout


def sheet_pixels(pdf, sheet):
    data = run("pdftoppm", "-r", str(DPI), "-f", str(sheet), "-l", str(sheet), pdf)
    m = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    width, height = int(m.group(1)), int(m.group(2))
    return width, height, data[m.end():]


def box_holds(pixels, box, kind):
    width, height, data = pixels
    x0, y0, x1, y1 = (int(box[0] * width), int(box[1] * height), int(box[2] * width + 0.999),
                      int(box[3] * height + 0.999))
    red = dark = other = 0
    for y in range(max(0, y0), min(height, y1)):
        for x in range(max(0, x0), min(width, x1)):
            i = (y * width + x) * 3
            r, g, b = data[i], data[i + 1], data[i + 2]
            if r > g + 60 and r > b + 60:
                red += 1
            elif r < 200 and g < 200 and b < 200:
                dark += 1
            elif r < 245 or g < 245 or b < 245:
                other += 1
    if kind == "red":
        return red > 0
    if kind == "dark":
        return dark > 0
    if kind == "ink":
        return red + dark > 0
    return red == 0 and dark == 0 and other == 0


def check(pdf, expect):
    failures = []
    lines = [line.split() for line in open(expect, encoding="ascii") if line.strip()]
    info = run("pdfinfo", pdf).decode("utf-8", "replace")
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    rot = re.search(r"^Page rot:\s+(\d+)", info, re.M)
    rot = int(rot.group(1)) if rot else 0
    size = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+)", info, re.M)
    if not re.search(r"^Title:\s+Vextrum\s*$", info, re.M):
        failures.append("the title is not Vextrum")
    if size and abs(float(size.group(1)) - 595) > 3 and abs(float(size.group(2)) - 595) > 3:
        failures.append("not A4: " + size.group(0))
    cache = {}
    for words in lines:
        if words[0] == "pages" and pages != int(words[1]):
            failures.append("%d sheets, expected %s" % (pages, words[1]))
        elif words[0] == "landscape":
            landscape = rot in (90, 270)
            if landscape != (words[1] == "1"):
                failures.append("page rot %d, expected landscape %s" % (rot, words[1]))
        elif words[0] == "images":
            listed = run("pdfimages", "-list", pdf).decode().splitlines()[2:]
            if len(listed) != int(words[1]):
                failures.append("%d pictures, expected %s" % (len(listed), words[1]))
        elif words[0] == "box":
            sheet, kind, box = int(words[1]), words[2], [float(v) for v in words[3:7]]
            if sheet not in cache:
                cache[sheet] = sheet_pixels(pdf, sheet)
            if not box_holds(cache[sheet], box, kind):
                failures.append("sheet %d: no %s in %s" % (sheet, kind, " ".join(words[3:7])))
    return failures


def main():
    folder = sys.argv[1]
    expects = sorted(glob.glob(os.path.join(folder, "*.txt")))
    if not expects:
        print("no printed PDFs to check", file=sys.stderr)
        return 1
    failed = 0
    for expect in expects:
        pdf = expect[:-4] + ".pdf"
        name = os.path.basename(pdf)
        if not os.path.exists(pdf):
            print("FAIL: %s was not printed" % name, file=sys.stderr)
            failed += 1
            continue
        failures = check(pdf, expect)
        for f in failures:
            print("FAIL: %s: %s" % (name, f), file=sys.stderr)
        failed += bool(failures)
        if not failures:
            print("%s: as expected" % name)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
