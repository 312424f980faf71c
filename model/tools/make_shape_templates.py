#!/usr/bin/env python3
"""Builds model/ShapeTemplates.cpp: the recogniser's template tables.

Each template is an ideal outline drawn the way people draw it (starting
corner, direction, how it splits into strokes, several aspect ratios), run
through the recogniser's own normalisation and resampling, so templates and
ink meet in the same space. The hand-picked rows come first in their class.
Run: python3 model/tools/make_shape_templates.py > model/ShapeTemplates.cpp
"""
import math

N = 95

def trunc_div(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q

# ---- the recogniser's normalisation, in the same integer arithmetic ----

def normalise(strokes):
    """strokes: lists of (x, y) screen points. Returns P-point strokes in the
    95 box with y up, as the recogniser resamples ink."""
    flipped = [[(x, 32767 - y) for x, y in s] for s in strokes]
    xs = [p[0] for s in flipped for p in s]
    ys = [p[1] for s in flipped for p in s]
    minx, miny = min(xs), min(ys)
    w, h = max(xs) - minx + 1, max(ys) - miny + 1
    m = max(w, h)
    offx, offy = (N - w * N // m) // 2, (N - h * N // m) // 2
    kept, running, last = [], 0, None
    for s in flipped:
        pts = []
        for x, y in s:
            nx, ny = (x - minx) * N // m + offx, (y - miny) * N // m + offy
            if last is not None:
                d = max(abs(nx - last[0]), abs(ny - last[1]))
                if pts and d == 0:
                    continue
                running += d
            pts.append((nx, ny, running))
            last = (nx, ny)
        if len(pts) == 1:
            running += 1
            pts.append((last[0] + 1, last[1] + 1, running))
            last = pts[-1][:2]
        kept.append(pts)
    P = 12 if len(kept) == 1 else 6
    out = []
    for pts in kept:
        s0, s1 = pts[0][2], pts[-1][2]
        span = s1 - s0
        res = [(pts[0][0], pts[0][1])]
        j = 1
        for k in range(1, P - 1):
            t = s0 + k * span // (P - 1)
            while j < len(pts) - 1 and pts[j][2] <= t:
                j += 1
            a, b = pts[j - 1], pts[j]
            x, y = a[0], a[1]
            if b[2] != a[2] and t != a[2]:
                x = a[0] + trunc_div((t - a[2]) * (b[0] - a[0]), b[2] - a[2])
                y = a[1] + trunc_div((t - a[2]) * (b[1] - a[1]), b[2] - a[2])
            res.append((x, y))
        res.append((pts[-1][0], pts[-1][1]))
        out.append(res)
    return out

# ---- ideal outlines on a screen box (y down) ----

SIZE = 300

def ink(path):
    """Dense 1-pixel ink along a polyline of (u, v) points in screen pixels."""
    pts = []
    for (x0, y0), (x1, y1) in zip(path, path[1:]):
        n = max(1, int(max(abs(x1 - x0), abs(y1 - y0))))
        for i in range(n):
            pts.append((round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n)))
    pts.append((round(path[-1][0]), round(path[-1][1])))
    return pts

def scale(unit, aspect):
    w = SIZE if aspect >= 1 else SIZE * aspect
    h = SIZE / aspect if aspect >= 1 else SIZE
    return [(100 + u * w, 100 + v * h) for u, v in unit]

ASPECTS = [1.0, 1.5, 1 / 1.5, 2.0, 0.5, 1.25, 0.8, 3.0, 1 / 3.0]

def polygon_drawings(unit, strokes, aspects=ASPECTS):
    """A closed outline started at each vertex in both directions, cut into
    the given number of strokes at vertices; multi-stroke sides are also
    drawn in the natural direction (left to right, top to bottom)."""
    n = len(unit)
    out = []
    for aspect in aspects:
        v = scale(unit, aspect)
        for start in range(n):
            for step in (1, -1):
                order = [v[(start + step * i) % n] for i in range(n + 1)]
                if strokes == 1:
                    out.append([ink(order)])
                    continue
                if strokes > n:
                    continue
                # cut points spread over the vertices
                cuts = [round(i * n / strokes) for i in range(strokes + 1)]
                pieces = [order[cuts[i]:cuts[i + 1] + 1] for i in range(strokes)]
                out.append([ink(p) for p in pieces])
                natural = []
                for p in pieces:
                    if (p[0][1], p[0][0]) > (p[-1][1], p[-1][0]):
                        p = p[::-1]
                    natural.append(ink(p))
                out.append(natural)
    return out

def ellipse_drawings(aspects):
    out = []
    for aspect in aspects:
        for start in range(0, 360, 45):
            for step in (1, -1):
                pts = []
                for i in range(0, 361, 6):
                    a = math.radians(start + step * i)
                    pts.append((0.5 + 0.5 * math.cos(a), 0.5 - 0.5 * math.sin(a)))
                out.append([ink(scale(pts, aspect))])
    return out

def rotate(points, angle, cx=250, cy=250):
    c, s = math.cos(angle), math.sin(angle)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]

def arrow_parts(angle, length=300, head=0.28):
    """Tail, tip and the two barb ends of an arrow pointing along angle."""
    tail = (250 - length / 2 * math.cos(angle), 250 - length / 2 * math.sin(angle))
    tip = (250 + length / 2 * math.cos(angle), 250 + length / 2 * math.sin(angle))
    barbs = []
    for side in (1, -1):
        a = angle + math.pi + side * math.radians(30)
        barbs.append((tip[0] + head * length * math.cos(a), tip[1] + head * length * math.sin(a)))
    return tail, tip, barbs[0], barbs[1]

ANGLES = [math.radians(a) for a in range(0, 360, 45)] + [math.radians(a) for a in (20, 70, 110, 160, 200, 250, 290, 340)]

# One-stroke heads are drawn without lifting the pen, and their size varies
# more: a shorter head as well.
def heads(strokes):
    return (0.28, 0.18) if strokes == 1 else (0.28,)

def arrow_drawings(strokes, reversed_head):
    out = []
    for angle, head in [(a, h) for h in heads(strokes) for a in ANGLES]:
        tail, tip, b1, b2 = arrow_parts(angle, head=head)
        shaft = [tip, tail] if reversed_head else [tail, tip]
        if strokes == 1:
            if reversed_head:
                out.append([ink([b1, tip, b2, tip, tail])])
                out.append([ink([b2, tip, b1, tip, tail])])
            else:
                out.append([ink([tail, tip, b1, tip, b2])])
                out.append([ink([tail, tip, b2, tip, b1])])
        elif strokes == 2:
            out.append([ink(shaft), ink([b1, tip, b2])])
            out.append([ink(shaft), ink([b2, tip, b1])])
        elif strokes == 3:
            out.append([ink(shaft), ink([b1, tip]), ink([b2, tip])])
            out.append([ink(shaft), ink([tip, b1]), ink([tip, b2])])
    return out

def double_arrow_drawings(strokes):
    out = []
    for angle, head in [(a, h) for h in heads(strokes) for a in ANGLES]:
        tail, tip, b1, b2 = arrow_parts(angle, head=head)
        _, _, c1, c2 = arrow_parts(angle + math.pi, head=head)
        if strokes == 1:
            out.append([ink([c1, tail, c2, tail, tip, b1, tip, b2])])
            out.append([ink([tail, tip, b1, tip, b2, tip, tail, c1, tail, c2])])
            # the barbs of each head in the other order
            out.append([ink([c2, tail, c1, tail, tip, b2, tip, b1])])
        elif strokes == 2:
            out.append([ink([c1, tail, c2]), ink([tail, tip, b1, tip, b2])])
        elif strokes == 3:
            out.append([ink([tail, tip]), ink([b1, tip, b2]), ink([c1, tail, c2])])
            out.append([ink([tail, tip]), ink([c1, tail, c2]), ink([b2, tip, b1])])
        elif strokes == 4:
            out.append([ink([tail, tip]), ink([b1, tip, b2]), ink([c1, tail]), ink([c2, tail])])
    return out

def line_drawings():
    return [[ink([(250 - 150 * math.cos(math.radians(a)), 250 - 150 * math.sin(math.radians(a))),
                  (250 + 150 * math.cos(math.radians(a)), 250 + 150 * math.sin(math.radians(a)))])]
            for a in range(0, 360, 15)]

def cross_drawings():
    out = []
    for aspect in ASPECTS[:7]:
        tl, tr, br, bl = scale([(0, 0), (1, 0), (1, 1), (0, 1)], aspect)
        out.append([ink([tl, br]), ink([tr, bl])])
        out.append([ink([tr, bl]), ink([tl, br])])
        out.append([ink([br, tl]), ink([bl, tr])])
    return out

def zigzag(turns, horizontal=True, w=300, h=200, loop=False):
    pts = []
    for i in range(turns + 1):
        u = i / turns
        v = 0.0 if i % 2 == 0 else 1.0
        if loop:
            v = 0.5 + 0.5 * math.sin(i * 2.1)
        pts.append((100 + u * w, 100 + v * h) if horizontal else (100 + v * h, 100 + u * w))
    return ink(pts)

def scribble_drawings(strokes):
    if strokes == 1:
        return [[zigzag(8)], [zigzag(10, False)], [zigzag(12, loop=True)], [zigzag(6, w=200, h=300)], [zigzag(14, False, loop=True)]]
    if strokes == 2:
        return [[zigzag(8), zigzag(8, False)], [zigzag(6), zigzag(10)], [zigzag(10, False), zigzag(7, False, loop=True)],
                [zigzag(9, loop=True), zigzag(9)], [zigzag(5, w=200), zigzag(12, False)]]
    return [[zigzag(6), zigzag(6, False), zigzag(8, loop=True), zigzag(7, False, loop=True)]]

# ---- classes ----

UP = [(0.5, 0), (1, 1), (0, 1)]
DOWN = [(0, 0), (1, 0), (0.5, 1)]
LEFT = [(0, 0.5), (1, 0), (1, 1)]
RIGHT = [(0, 0), (1, 0.5), (0, 1)]
RT_BR = [(1, 0), (1, 1), (0, 1)]
RT_BL = [(0, 0), (0, 1), (1, 1)]
RT_TR = [(0, 0), (1, 0), (1, 1)]
RT_TL = [(0, 0), (1, 0), (0, 1)]
RECT = [(0, 0), (1, 0), (1, 1), (0, 1)]
DIAMOND = [(0.5, 0), (1, 0.5), (0.5, 1), (0, 0.5)]
PARALLEL = [(0.3, 0), (1, 0), (0.7, 1), (0, 1)]
PARALLEL_L = [(0, 0), (0.7, 0), (1, 1), (0.3, 1)]

SQUARE_ASPECTS = [1.0, 1.25, 0.8]
LONG_ASPECTS = [1.5, 1 / 1.5, 2.0, 0.5, 3.0, 1 / 3.0]
WIDE = [1.0, 1.5, 2.0, 1.25]
TALL = [1.0, 1 / 1.5, 0.5, 0.8]

def pool(code, strokes):
    if code == 0x8000:
        return ellipse_drawings(SQUARE_ASPECTS)
    if code == 0x8010:
        return ellipse_drawings(LONG_ASPECTS)
    tri = {0x8020: (UP, WIDE), 0x8021: (DOWN, WIDE), 0x8022: (LEFT, TALL), 0x8023: (RIGHT, TALL),
           0x8040: (UP, TALL), 0x8041: (DOWN, TALL), 0x8042: (LEFT, WIDE), 0x8043: (RIGHT, WIDE),
           0x8030: (RT_BR, ASPECTS), 0x8031: (RT_BL, ASPECTS), 0x8032: (RT_TR, ASPECTS), 0x8033: (RT_TL, ASPECTS),
           0x8080: (RECT, SQUARE_ASPECTS), 0x8090: (RECT, LONG_ASPECTS), 0x80A0: (DIAMOND, ASPECTS)}
    if code in tri:
        unit, aspects = tri[code]
        return polygon_drawings(unit, strokes, aspects)
    if code == 0x80B0:
        return polygon_drawings(PARALLEL, strokes, WIDE + [3.0]) + polygon_drawings(PARALLEL_L, strokes, WIDE)
    if code == 0x8050:
        return line_drawings()
    if code in (0x8060, 0x8061):
        return arrow_drawings(strokes, code == 0x8061)
    if code == 0x8070:
        return double_arrow_drawings(strokes)
    if code == 0x9000:
        return cross_drawings()
    if code == 0xF000:
        return scribble_drawings(strokes)
    raise ValueError(hex(code))

# The published rows, kept exactly.
PUBLISHED = {
    (1, 0x8000): [[(45, 86), (69, 82), (90, 62), (93, 38), (77, 14), (52, 6), (28, 10), (7, 25), (0, 46), (7, 66), (27, 83), (46, 87)]],
    (1, 0x8050): [[(47, 94), (47, 85), (47, 77), (47, 68), (47, 60), (47, 51), (47, 43), (47, 34), (47, 26), (47, 17), (47, 9), (47, 1)]],
    (2, 0x8060): [[(20, 0), (31, 19), (43, 40), (54, 59), (63, 75), (72, 92)], [(64, 88), (67, 89), (72, 93), (75, 90), (74, 84), (74, 77)]],
    (2, 0x9000): [[(84, 94), (70, 73), (53, 56), (37, 36), (21, 20), (7, 6)], [(21, 89), (29, 73), (46, 53), (59, 34), (75, 17), (88, 0)]],
    (4, 0x8090): [[(2, 83), (20, 83), (39, 83), (57, 82), (76, 82), (94, 82)],
                  [(1, 80), (1, 66), (1, 53), (0, 39), (0, 26), (0, 12)],
                  [(94, 79), (94, 66), (94, 52), (94, 39), (94, 25), (94, 12)],
                  [(2, 11), (20, 11), (39, 12), (57, 12), (76, 12), (94, 12)]],
}

TABLES = {
    1: [(0x8000, 26), (0x8010, 44), (0x8020, 13), (0x8021, 7), (0x8022, 7), (0x8023, 9), (0x8030, 13), (0x8031, 13),
        (0x8032, 13), (0x8033, 11), (0x8040, 6), (0x8041, 6), (0x8042, 7), (0x8043, 6), (0x8050, 16), (0x8060, 34),
        (0x8061, 18), (0x8070, 43), (0x8080, 14), (0x8090, 31), (0x80A0, 19), (0x80B0, 32), (0xF000, 5)],
    2: [(0x8020, 4), (0x8021, 5), (0x8022, 3), (0x8023, 2), (0x8030, 5), (0x8031, 7), (0x8032, 4), (0x8033, 5),
        (0x8060, 9), (0x8061, 7), (0x8070, 3), (0x8080, 5), (0x8090, 3), (0x80A0, 4), (0x80B0, 2), (0x9000, 14), (0xF000, 5)],
    3: [(0x8020, 4), (0x8021, 2), (0x8022, 1), (0x8023, 3), (0x8030, 3), (0x8031, 1), (0x8033, 2), (0x8060, 8),
        (0x8061, 8), (0x8070, 32), (0x8080, 2), (0x8090, 9), (0x80A0, 2), (0x80B0, 4)],
    4: [(0x8070, 2), (0x8080, 1), (0x8090, 2), (0x80B0, 2), (0xF000, 1)],
}

def distance(a, b):
    return sum((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2 for sa, sb in zip(a, b) for p, q in zip(sa, sb))

def choose(candidates, count, seed):
    """Up to count templates, spread out: each next one is the candidate
    farthest from those already chosen."""
    unique = []
    for c in candidates:
        if c not in unique:
            unique.append(c)
    chosen = list(seed)
    rest = [c for c in unique if c not in chosen]
    if not chosen and rest:
        chosen.append(rest.pop(0))
    while len(chosen) < count and rest:
        best = max(rest, key=lambda c: min(distance(c, d) for d in chosen))
        rest.remove(best)
        chosen.append(best)
    return chosen[:count]

def main():
    print("// Generated by model/tools/make_shape_templates.py; edit the generator, not this file.")
    print('#include "ShapeRecognizer.h"')
    print()
    print("namespace {")
    print()
    for strokes, classes in TABLES.items():
        P = 12 if strokes == 1 else 6
        rows = []
        for code, count in classes:
            seed = PUBLISHED.get((strokes, code), None)
            cands = [normalise(d) for d in pool(code, strokes)]
            cands = [c for c in cands if len(c) == strokes]
            for variant, t in enumerate(choose(cands, count, [seed] if seed else []), 1):
                rows.append((code, variant, t))
        size = 6 + 2 * P * strokes
        print("// %d stroke(s), %d points each: %d templates of %d bytes after the header." % (strokes, P, len(rows), size))
        print("const uint8_t kTable%d[] = {" % strokes)
        print("    %d, %d, %s," % (len(rows) & 0xFF, len(rows) >> 8, ", ".join(["0"] * (size - 2))))
        for code, variant, t in rows:
            pts = ", ".join("%d, %d" % p for s in t for p in s)
            print("    0x%02X, 0x%02X, %d, 0x20, 0x40, 0x00, %s," % (code & 0xFF, code >> 8, variant, pts))
        print("};")
        print()
    print("}  // namespace")
    print()
    print("const ShapeTemplateTable kShapeTemplateTables[4] = {")
    for strokes in (1, 2, 3, 4):
        print("    {kTable%d, %d, %d}," % (strokes, strokes, 12 if strokes == 1 else 6))
    print("};")

if __name__ == "__main__":
    main()
