#!/usr/bin/env python3
"""Builds model/ShapeTemplates.cpp: the recogniser's template tables.

Each template is an ideal outline drawn the way people draw it (starting
corner, direction, how it splits into strokes, several aspect ratios), run
through the recogniser's own normalisation and resampling, so templates and
ink meet in the same space. The hand-picked rows come first in their class.
Run: python3 model/tools/make_shape_templates.py > model/ShapeTemplates.cpp
"""
import math
import multiprocessing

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

def natural(piece):
    """Separate sides are mostly drawn top to bottom, level ones left to right."""
    a, b = piece[0], piece[-1]
    return (a[1], a[0]) <= (b[1], b[0])

def cuts_of(n, strokes):
    """Every way of cutting a closed n-gon, walked from one vertex, into the
    given number of strokes at vertices; even cuts are the common ones."""
    if strokes == 1:
        return [((0, n), 1.0)]
    out = []
    def rec(prefix, left, k):
        if k == 1:
            out.append(prefix + [prefix[-1] + left])
            return
        for first in range(1, left - k + 2):
            rec(prefix + [prefix[-1] + first], left - first, k - 1)
    rec([0], n, strokes)
    even = max(out, key=lambda c: -max(b - a for a, b in zip(c, c[1:])))
    return [(tuple(c), 1.0 if max(b - a for a, b in zip(c, c[1:])) == max(b - a for a, b in zip(even, even[1:])) else 0.3)
            for c in out]

def polygon_drawings(unit, strokes, aspects, weight=1.0):
    """A closed outline started at each vertex in both directions, cut into
    strokes at vertices; each separate piece drawn in its natural direction
    or, less often, against it. Returns (drawing, weight) pairs."""
    n = len(unit)
    out = []
    if strokes > n:
        return out
    for aspect in aspects:
        v = scale(unit, aspect)
        for start in range(n):
            for step in (1, -1):
                order = [v[(start + step * i) % n] for i in range(n + 1)]
                for cut, w in cuts_of(n, strokes):
                    pieces = [order[cut[i]:cut[i + 1] + 1] for i in range(strokes)]
                    if strokes == 1:
                        out.append(([ink(pieces[0])], weight * w))
                        continue
                    # each piece either way round; against the natural
                    # direction is the rarer habit
                    for mask in range(1 << strokes):
                        drawing, pw = [], weight * w
                        for i, p in enumerate(pieces):
                            nat = p if natural(p) else p[::-1]
                            if mask >> i & 1:
                                drawing.append(ink(nat[::-1]))
                                pw *= 0.3
                            else:
                                drawing.append(ink(nat))
                                pw *= 0.7
                        out.append((drawing, pw))
    return out

def ellipse_drawings(aspects):
    out = []
    for aspect in aspects:
        for start in range(0, 360, 15):
            for step in (1, -1):
                pts = []
                for i in range(0, 361, 6):
                    a = math.radians(start + step * i)
                    pts.append((0.5 + 0.5 * math.cos(a), 0.5 - 0.5 * math.sin(a)))
                out.append(([ink(scale(pts, aspect))], 1.0))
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
    """Two crossing diagonals, each drawn either way round."""
    out = []
    for aspect in grid(0.6, 1.6, 7):
        tl, tr, br, bl = scale([(0, 0), (1, 0), (1, 1), (0, 1)], aspect)
        for first in ((tl, br), (br, tl)):
            for second in ((tr, bl), (bl, tr)):
                w = (0.7 if first[0] is tl else 0.3) * (0.7 if second[0] is tr else 0.3)
                out.append(([ink(list(first)), ink(list(second))], w))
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

def grid(lo, hi, n):
    """n aspect ratios spread evenly on a log scale from lo to hi."""
    return [math.exp(math.log(lo) + (math.log(hi) - math.log(lo)) * i / (n - 1)) for i in range(n)]

ROUND = grid(0.75, 1 / 0.75, 5)
LONG = grid(1 / 3.0, 0.7, 5) + grid(1 / 0.7, 3.0, 5)
ALL = grid(0.5, 2.0, 9)
WIDE = grid(1.0, 2.0, 5)
TALL = grid(0.5, 1.0, 5)

def weighted(drawings):
    return [(d, 1.0) for d in drawings]

def pool(code, strokes):
    """Candidate drawings of a class, each with how common it is."""
    if code == 0x8000:
        return ellipse_drawings(ROUND)
    if code == 0x8010:
        return ellipse_drawings(LONG)
    # The second codes of a shape exist only in the one-stroke table: there
    # the two codes share the aspect ratios; elsewhere one code takes all.
    tri = {0x8020: (UP, WIDE), 0x8021: (DOWN, WIDE), 0x8022: (LEFT, TALL), 0x8023: (RIGHT, TALL),
           0x8040: (UP, TALL), 0x8041: (DOWN, TALL), 0x8042: (LEFT, WIDE), 0x8043: (RIGHT, WIDE),
           0x8030: (RT_BR, ALL), 0x8031: (RT_BL, ALL), 0x8032: (RT_TR, ALL), 0x8033: (RT_TL, ALL),
           0x8080: (RECT, ROUND), 0x8090: (RECT, LONG), 0x80A0: (DIAMOND, grid(0.7, 1 / 0.7, 7))}
    if code in tri:
        unit, aspects = tri[code]
        if strokes > 1 and code in (0x8020, 0x8021, 0x8022, 0x8023):
            aspects = ALL
        return polygon_drawings(unit, strokes, aspects)
    if code == 0x80B0:
        return polygon_drawings(PARALLEL, strokes, grid(1.0, 3.0, 6)) + polygon_drawings(PARALLEL_L, strokes, grid(1.0, 3.0, 4), 0.3)
    if code == 0x8050:
        return weighted(line_drawings())
    if code in (0x8060, 0x8061):
        return weighted(arrow_drawings(strokes, code == 0x8061))
    if code == 0x8070:
        return weighted(double_arrow_drawings(strokes))
    if code == 0x9000:
        return cross_drawings()
    if code == 0xF000:
        return weighted(scribble_drawings(strokes))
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

def score(drawn, template):
    """The recogniser's score of a drawing against a template (before the
    square root): each drawn stroke in turn takes the closest template stroke
    not yet taken."""
    taken, total = set(), 0
    for sd in drawn:
        best, bd = None, None
        for t, st in enumerate(template):
            if t in taken:
                continue
            d = sum((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2 for p, q in zip(sd, st))
            if bd is None or d < bd:
                best, bd = t, d
        taken.add(best)
        total += bd
    return total // len(drawn)

# A drawing farther than this from every template of its class gains nothing
# from a closer one: room is left for the wobble of real ink below the
# recogniser's rejection score of 55.
REACH = {1: 38 ** 2, 2: 48 ** 2, 3: 48 ** 2, 4: 48 ** 2}

def choose(candidates, count, seed):
    """Up to count templates that cover the class best: each next one is the
    candidate that most lowers the weighted distance (capped at REACH) from
    every candidate drawing to its nearest chosen template."""
    # Stroke order does not change a score much: drawings that differ only
    # in it count as one.
    index, unique, weights = {}, [], []
    for c, w in candidates:
        key = tuple(sorted(tuple(s) for s in c))
        if key in index:
            weights[index[key]] += w
        else:
            index[key] = len(unique)
            unique.append(c)
            weights.append(w)
    chosen = list(seed)
    if not unique:
        return chosen[:count]
    near = [REACH[len(unique[0])]] * len(unique)
    for t in chosen:
        near = [min(n, score(c, t)) for n, c in zip(near, unique)]
    dist = [[score(c, t) for c in unique] for t in unique]
    picked = set()
    while len(chosen) < count and len(picked) < len(unique):
        best, gain = None, -1
        for i in range(len(unique)):
            if i in picked:
                continue
            g = sum(w * (n - d) for w, n, d in zip(weights, near, dist[i]) if d < n)
            if g > gain:
                best, gain = i, g
        picked.add(best)
        chosen.append(unique[best])
        near = [min(n, d) for n, d in zip(near, dist[best])]
    return chosen[:count]

def spread(candidates, count, seed):
    """Up to count templates, spread out: each next one is the candidate
    farthest from those already chosen. Suits the line kinds, whose drawings
    differ in angle more than in anything else."""
    unique = []
    for c, _ in candidates:
        if c not in unique:
            unique.append(c)
    chosen = list(seed)
    rest = [c for c in unique if c not in chosen]
    if not chosen and rest:
        chosen.append(rest.pop(0))
    while len(chosen) < count and rest:
        best = max(rest, key=lambda c: min(score(c, d) for d in chosen))
        rest.remove(best)
        chosen.append(best)
    return chosen[:count]

LINE_KINDS = (0x8050, 0x8060, 0x8061, 0x8070, 0xF000)

def templates_of(job):
    strokes, code, count = job
    seed = PUBLISHED.get((strokes, code), None)
    cands = [(normalise(d), w) for d, w in pool(code, strokes)]
    cands = [(c, w) for c, w in cands if len(c) == strokes]
    pick = spread if code in LINE_KINDS else choose
    return pick(cands, count, [seed] if seed else [])

def main():
    jobs = [(strokes, code, count) for strokes, classes in TABLES.items() for code, count in classes]
    with multiprocessing.Pool() as workers:
        chosen = dict(zip(jobs, workers.map(templates_of, jobs)))
    print("// Generated by model/tools/make_shape_templates.py; edit the generator, not this file.")
    print('#include "ShapeRecognizer.h"')
    print()
    print("namespace {")
    print()
    for strokes, classes in TABLES.items():
        P = 12 if strokes == 1 else 6
        rows = []
        for code, count in classes:
            for variant, t in enumerate(chosen[(strokes, code, count)], 1):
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
