#!/usr/bin/env python3
"""Does a rendered PDF page show what the board showed? Reads a screenshot
of the board and a page rendered by pdftoppm, takes the marks of each
(dark or strongly coloured pixels: ink, figures, text; not the whiteboard's
light grid or a light page background) and checks that the marks of one lie
where the other has marks, once the board is scaled and moved onto the page.

  lesson_pages.py SCREEN.png L,T,R,B RENDER.ppm sheet|page [XL,XT,XR,XB...]

L,T,R,B: the board's rectangle on the screen; XL,XT,XR,XB: rectangles of the
screen left out (windows over the board: the tool bar, the tray). "page": the
PDF page is the board itself (same proportions, from its corner). "sheet": a
printed sheet, where the board is drawn smaller inside a frame, with the
date and the page number outside it. Prints what it found; exit 1 when the
page does not show the board's marks.

  lesson_pages.py ink BEFORE.png WITHOUT.png AFTER.png L,T,R,B [XL,XT,XR,XB...]

Three screenshots of one board page: the ink is what BEFORE shows and
WITHOUT does not; it must be there (at least a few strokes' worth) and AFTER
must show it again in its place."""
import subprocess
import sys

GRID = 2  # screen pixels are looked at in steps of this many


def read_ppm(data):
    # "P6 w h 255" and the pixels; the header fields are separated by blanks.
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    assert fields[0] == b"P6", "not a PPM picture"
    return int(fields[1]), int(fields[2]), data[pos + 1:]


def is_mark(r, g, b):
    return max(r, g, b) < 110 or max(r, g, b) - min(r, g, b) > 100


def marks(width, height, pixels, box, skips=(), step=1):
    x0, y0, x1, y1 = box
    found = []
    for y in range(max(0, y0), min(height, y1), step):
        row = y * width * 3
        for x in range(max(0, x0), min(width, x1), step):
            if any(s[0] <= x < s[2] and s[1] <= y < s[3] for s in skips):
                continue
            i = row + x * 3
            if is_mark(pixels[i], pixels[i + 1], pixels[i + 2]):
                found.append((x, y))
    return found


def frame_of(width, height, pixels):
    """The printed frame: the outermost rows and columns that are dark over
    most of the sheet's width or height. None when there is none."""
    def dark(x, y):
        i = (y * width + x) * 3
        return max(pixels[i], pixels[i + 1], pixels[i + 2]) < 110
    rows = [y for y in range(height) if sum(dark(x, y) for x in range(0, width, 2)) > width // 4]
    cols = [x for x in range(width) if sum(dark(x, y) for y in range(0, height, 2)) > height // 4]
    if len(rows) < 2 or len(cols) < 2:
        return None
    return cols[0], rows[0], cols[-1], rows[-1]


def bounds(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def cells_of(targets, radius):
    return {(int(x) // radius, int(y) // radius) for x, y in targets}


def is_near(point, cells, radius):
    cx, cy = int(point[0]) // radius, int(point[1]) // radius
    return any((cx + dx, cy + dy) in cells for dx in (-1, 0, 1) for dy in (-1, 0, 1))


def near_fraction(points, targets, radius):
    """The share of points with a target within radius (a square)."""
    cells = cells_of(targets, radius)
    hit = sum(1 for p in points if is_near(p, cells, radius))
    return hit / len(points) if points else 0.0


def screen_marks(path, board, skips):
    w, h, px = read_ppm(subprocess.run(["convert", path, "ppm:-"], check=True, capture_output=True).stdout)
    return marks(w, h, px, board, skips, GRID)


def ink_back(argv):
    before, without, after = argv[2:5]
    board = [int(v) for v in argv[5].split(",")]
    skips = [tuple(int(v) for v in a.split(",")) for a in argv[6:]]
    a, b, c = (screen_marks(p, board, skips) for p in (before, without, after))
    without_cells = cells_of(b, 3)
    ink = [p for p in a if not is_near(p, without_cells, 3)]
    back = near_fraction(ink, c, 3)
    print("marks: %d before, %d without the ink, %d after; the ink: %d marks, %.0f%% of them back"
          % (len(a), len(b), len(c), len(ink), back * 100))
    if len(ink) < 40:
        print("FAIL: the ink did not leave the page")
        return 1
    if back < 0.75:
        print("FAIL: the ink did not come back")
        return 1
    return 0


def main(argv):
    if argv[1] == "ink":
        return ink_back(argv)
    screen, render, mode = argv[1], argv[3], argv[4]
    board = [int(v) for v in argv[2].split(",")]
    skips = [tuple(int(v) for v in a.split(",")) for a in argv[5:]]
    sw, sh, spx = read_ppm(subprocess.run(["convert", screen, "ppm:-"], check=True, capture_output=True).stdout)
    rw, rh, rpx = read_ppm(open(render, "rb").read())
    bw, bh = board[2] - board[0], board[3] - board[1]

    seen = marks(sw, sh, spx, board, skips, GRID)
    seen = [(x - board[0], y - board[1]) for x, y in seen]
    if mode == "sheet":
        frame = frame_of(rw, rh, rpx)
        inner = (frame[0] + 3, frame[1] + 3, frame[2] - 2, frame[3] - 2) if frame else (0, rh // 16, rw, rh - rh // 16)
        shown = marks(rw, rh, rpx, inner)
    else:
        frame, inner = None, (0, 0, rw, rh)
        # A page of the board's proportions: the windows left out of the
        # screen are left out of it too (a recorded screen shows them).
        k = rw / bw
        shown = marks(rw, rh, rpx, inner, [tuple(int((v - board[i % 2]) * k) for i, v in enumerate(s)) for s in skips])
    print("board %dx%d: %d marks; page %dx%d%s: %d marks" % (
        bw, bh, len(seen), rw, rh, " framed at %s" % (frame,) if frame else "", len(shown)))
    if len(seen) < 20:
        print("the board shows next to nothing to compare with")
        return 1
    if len(shown) < 10:
        print("the page shows nothing of the board")
        return 1

    s0, p0 = bounds(seen), bounds(shown)
    sx = (p0[2] - p0[0] + 1) / (s0[2] - s0[0] + GRID)
    sy = (p0[3] - p0[1] + 1) / (s0[3] - s0[1] + GRID)
    failures = []
    if abs(sx - sy) > 0.08 * (sx + sy) / 2:
        failures.append("the marks are stretched: x %.3f, y %.3f" % (sx, sy))
    if mode == "page":
        # The page is the board at the page's scale, from its corner.
        scale, ox, oy, reach = rw / bw, 0.0, 0.0, max(4, int(0.02 * rw))
    else:
        scale = (sx + sy) / 2
        ox, oy, reach = p0[0] - s0[0] * scale, p0[1] - s0[1] * scale, 8
        # The board fits the frame, keeping its proportions.
        fit = min((inner[2] - inner[0]) / bw, (inner[3] - inner[1]) / bh)
        if not 0.75 * fit <= scale <= 1.02 * fit:
            failures.append("the board is drawn at %.3f, the frame takes %.3f" % (scale, fit))
    radius = max(3, int(3 * scale + 1.5))
    shown_cells = cells_of(shown, radius)

    def there_at(dx, dy, points):
        return sum(1 for x, y in points if is_near((x * scale + ox + dx, y * scale + oy + dy), shown_cells, radius))

    # The best place within reach: coarse steps on a part of the marks, then
    # every pixel around the best of them.
    sample = seen[::4]
    best = max(((there_at(dx, dy, sample), -abs(dx) - abs(dy), dx, dy)
                for dx in range(-reach, reach + 1, 3) for dy in range(-reach, reach + 1, 3)))
    best = max(((there_at(dx, dy, seen), -abs(dx) - abs(dy), dx, dy)
                for dx in range(best[2] - 2, best[2] + 3) for dy in range(best[3] - 2, best[3] + 3)))
    ox, oy = ox + best[2], oy + best[3]
    print("board drawn at %.3f with its corner at %.1f, %.1f" % (scale, ox, oy))
    if mode == "page" and (abs(ox) > 4 or abs(oy) > 4):
        failures.append("the page is the board moved by %.0f, %.0f" % (ox, oy))
    there = best[0] / len(seen)
    back = near_fraction([((x - ox) / scale, (y - oy) / scale) for x, y in shown], seen, max(3, int(radius / scale)))
    print("board marks found on the page: %.0f%%; page marks found on the board: %.0f%%" % (there * 100, back * 100))
    if there < 0.75:
        failures.append("the page lacks the board's marks")
    if back < 0.75:
        failures.append("the page has marks the board does not show")
    for f in failures:
        print("FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
