#!/usr/bin/env python3
"""Builds model/ShapeTemplates.cpp: the recogniser's template tables.

Each template is an ideal outline drawn the way people draw it (starting
corner, direction, how it splits into strokes, each separate piece either
way round, a fine grid of aspect ratios and angles), run through the
recogniser's own normalisation and resampling, so templates and ink meet in
the same space. For every class and stroke count the generator makes all
such candidate drawings and keeps a small set of them that leaves no
candidate farther than COVER from its nearest template (greedy set cover,
the published rows first). The counts per class follow from that.
Run: python3 model/tools/make_shape_templates.py > model/ShapeTemplates.cpp
"""
import math
import multiprocessing

N = 95

def trunc_div(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q

# ---- the recogniser's normalisation, in the same integer arithmetic ----

def normalise(strokes, points=None):
    """strokes: lists of (x, y) screen points. Returns P-point strokes in the
    95 box with y up, as the recogniser resamples ink (points overrides P)."""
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
    P = points or (12 if len(kept) == 1 else 6)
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

def grid(lo, hi, step):
    """Aspect ratios from lo to hi, each the last times step (log scale)."""
    n = max(1, round(math.log(hi / lo) / math.log(step)))
    return [lo * (hi / lo) ** (i / n) for i in range(n + 1)]

def compositions(n, parts):
    """Every way of cutting n sides, walked in order, into parts runs."""
    if parts == 1:
        return [(n,)]
    return [(first,) + rest for first in range(1, n - parts + 2) for rest in compositions(n - first, parts - 1)]

def polygon_drawings(unit, strokes, aspects):
    """A closed outline started at each vertex in either direction; with
    several strokes cut at vertices in every way, each piece drawn either way
    round (people mostly draw a separate side top to bottom or left to right,
    but not always)."""
    n = len(unit)
    out = []
    if strokes > n:
        return out
    for aspect in aspects:
        v = scale(unit, aspect)
        for start in range(n):
            for step in (1, -1):
                order = [v[(start + step * i) % n] for i in range(n + 1)]
                if strokes == 1:
                    out.append([ink(order)])
                    continue
                for runs in compositions(n, strokes):
                    cuts = [sum(runs[:i]) for i in range(strokes + 1)]
                    pieces = [order[cuts[i]:cuts[i + 1] + 1] for i in range(strokes)]
                    for mask in range(1 << strokes):
                        out.append([ink(p[::-1] if mask >> i & 1 else p) for i, p in enumerate(pieces)])
    return out

def ellipse_drawings(aspects):
    out = []
    for aspect in aspects:
        for start in range(0, 360, 5):
            for step in (1, -1):
                pts = []
                for i in range(0, 361, 6):
                    a = math.radians(start + step * i)
                    pts.append((0.5 + 0.5 * math.cos(a), 0.5 - 0.5 * math.sin(a)))
                out.append([ink(scale(pts, aspect))])
    return out

def arrow_parts(angle, length=300, head=0.25, spread=30):
    """Tail, tip and the two barb ends of an arrow pointing along angle."""
    tail = (250 - length / 2 * math.cos(angle), 250 - length / 2 * math.sin(angle))
    tip = (250 + length / 2 * math.cos(angle), 250 + length / 2 * math.sin(angle))
    barbs = []
    for side in (1, -1):
        a = angle + math.pi + side * math.radians(spread)
        barbs.append((tip[0] + head * length * math.cos(a), tip[1] + head * length * math.sin(a)))
    return tail, tip, barbs[0], barbs[1]

# Line kinds are drawn at any angle; heads are short or long, narrow or wide.
ANGLES = [math.radians(a) for a in range(0, 360, 5)]
HEADS = [(h, s) for h in (0.18, 0.24, 0.3) for s in (25, 35)]

def arrow_drawings(strokes, reversed_head):
    out = []
    for angle in ANGLES:
        for head, spread in HEADS:
            tail, tip, b1, b2 = arrow_parts(angle, head=head, spread=spread)
            for p, q in ((b1, b2), (b2, b1)):
                if strokes == 1:
                    out.append([ink([p, tip, q, tip, tail] if reversed_head else [tail, tip, p, tip, q])])
                elif strokes == 2:
                    out.append([ink([tip, tail] if reversed_head else [tail, tip]), ink([p, tip, q])])
                elif strokes == 3:
                    shaft = ink([tip, tail] if reversed_head else [tail, tip])
                    out.append([shaft, ink([p, tip]), ink([q, tip])])
                    out.append([shaft, ink([tip, p]), ink([tip, q])])
    return out

def double_arrow_drawings(strokes):
    out = []
    for angle in ANGLES:
        for head, spread in HEADS:
            tail, tip, b1, b2 = arrow_parts(angle, head=head, spread=spread)
            _, _, c1, c2 = arrow_parts(angle + math.pi, head=head, spread=spread)
            for p, q in ((b1, b2), (b2, b1)):
                for r, s in ((c1, c2), (c2, c1)):
                    if strokes == 1:
                        out.append([ink([r, tail, s, tail, tip, p, tip, q])])
                        out.append([ink([tail, tip, p, tip, q, tip, tail, r, tail, s])])
                    elif strokes == 2:
                        out.append([ink([r, tail, s]), ink([tail, tip, p, tip, q])])
                    elif strokes == 3:
                        out.append([ink([tail, tip]), ink([p, tip, q]), ink([r, tail, s])])
                    elif strokes == 4:
                        out.append([ink([tail, tip]), ink([p, tip, q]), ink([r, tail]), ink([s, tail])])
    return out

def line_drawings():
    out = []
    for tenth in range(0, 3600, 25):
        a = math.radians(tenth / 10)
        c, s = math.cos(a), math.sin(a)
        out.append([ink([(250 - 150 * c, 250 - 150 * s), (250 + 150 * c, 250 + 150 * s)])])
    return out

def cross_drawings():
    """Two crossing diagonals, each drawn either way round."""
    out = []
    for aspect in grid(0.6, 1.6, 1.08):
        tl, tr, br, bl = scale([(0, 0), (1, 0), (1, 1), (0, 1)], aspect)
        for first in ((tl, br), (br, tl)):
            for second in ((tr, bl), (bl, tr)):
                out.append([ink(list(first)), ink(list(second))])
    return out

def hatching(turns, w, h, along_x=True, start_high=True, backwards=False, band=(0.0, 1.0)):
    """Back-and-forth strokes across a w by h box, moving along one side,
    swinging between the band's two edges."""
    pts = []
    for i in range(turns + 1):
        u = i / turns
        v = band[0] if (i % 2 == 0) == start_high else band[1]
        if backwards:
            u = 1 - u
        pts.append((100 + u * w, 100 + v * h) if along_x else (100 + v * w, 100 + u * h))
    return ink(pts)

def loops(count, w, h, along_x=True, backwards=False, clockwise=True):
    """A row of overlapping loops, as when scrubbing something out."""
    pts = []
    steps = 24 * count
    for i in range(steps + 1):
        t = 2 * math.pi * count * i / steps
        u = (t / (2 * math.pi * count)) * 0.7 + 0.15 - 0.15 * math.sin(t)
        v = 0.5 - 0.5 * math.cos(t) * (1 if clockwise else -1)
        if backwards:
            u = 1 - u
        pts.append((100 + u * w, 100 + v * h) if along_x else (100 + v * w, 100 + u * h))
    return ink(pts)

# Scribble boxes: the long side first; hatching runs along either side.
SCRIBBLE_BOXES = [(300, 300 / a) for a in (1.0, 1.5, 2.0, 3.0, 4.5)]

def scribble_strokes():
    """Single scribble strokes by box: hatchings and loops of several turn
    counts, orientations and directions."""
    boxes = {}
    for w, h in SCRIBBLE_BOXES:
        for bw, bh in ((w, h), (h, w)):
            out = boxes.setdefault((bw, bh), [])
            for along_x in (True, False):
                for backwards in (False, True):
                    for turns in range(5, 21):
                        for high in (True, False):
                            out.append(hatching(turns, bw, bh, along_x, high, backwards))
                    for count in range(3, 9):
                        for cw in (True, False):
                            out.append(loops(count, bw, bh, along_x, backwards, cw))
    return boxes

def scribble_drawings(strokes):
    """Scribbles of one to four strokes, all strokes over the same box; for
    several strokes, strokes of different turn counts and kinds together."""
    out = []
    for box in scribble_strokes().values():
        m = len(box)
        for i in range(0, m, 1 if strokes == 1 else 3):
            out.append([box[(i + k * (m // strokes + 5)) % m] for k in range(strokes)])
    return out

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

def parallelogram(slant):
    """The top side shifted right, as the parallelogram figure is made."""
    return [(slant, 0), (1, 0), (1 - slant, 1), (0, 1)]

STEP = 1.08
ROUND = grid(0.75, 1 / 0.75, STEP)
LONG = grid(1 / 3.0, 0.75, STEP) + grid(1 / 0.75, 3.0, STEP)
ALL = grid(0.5, 2.0, STEP)
WIDE = grid(1.0, 2.0, STEP)
TALL = grid(0.5, 1.0, STEP)

def pool(code, strokes):
    """Every candidate drawing of a class with the given stroke count."""
    if code == 0x8000:
        return ellipse_drawings(ROUND)
    if code == 0x8010:
        return ellipse_drawings(LONG)
    # The second codes of a shape exist only in the one-stroke table: there
    # the two codes share the aspect ratios; elsewhere one code takes all.
    tri = {0x8020: (UP, WIDE), 0x8021: (DOWN, WIDE), 0x8022: (LEFT, TALL), 0x8023: (RIGHT, TALL),
           0x8040: (UP, TALL), 0x8041: (DOWN, TALL), 0x8042: (LEFT, WIDE), 0x8043: (RIGHT, WIDE),
           0x8030: (RT_BR, ALL), 0x8031: (RT_BL, ALL), 0x8032: (RT_TR, ALL), 0x8033: (RT_TL, ALL),
           0x8080: (RECT, ROUND), 0x8090: (RECT, LONG), 0x80A0: (DIAMOND, grid(0.6, 1 / 0.6, STEP))}
    if code in tri:
        unit, aspects = tri[code]
        if strokes > 1 and code in (0x8020, 0x8021, 0x8022, 0x8023):
            aspects = ALL
        return polygon_drawings(unit, strokes, aspects)
    if code == 0x80B0:
        return [d for slant in (0.2, 0.3) for d in polygon_drawings(parallelogram(slant), strokes, grid(1.0, 3.0, STEP))]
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

# The classes of each stroke count's table, in code order.
TABLES = {
    1: [0x8000, 0x8010, 0x8020, 0x8021, 0x8022, 0x8023, 0x8030, 0x8031, 0x8032, 0x8033, 0x8040, 0x8041, 0x8042,
        0x8043, 0x8050, 0x8060, 0x8061, 0x8070, 0x8080, 0x8090, 0x80A0, 0x80B0, 0xF000],
    2: [0x8020, 0x8021, 0x8022, 0x8023, 0x8030, 0x8031, 0x8032, 0x8033, 0x8060, 0x8061, 0x8070, 0x8080, 0x8090,
        0x80A0, 0x80B0, 0x9000, 0xF000],
    3: [0x8020, 0x8021, 0x8022, 0x8023, 0x8030, 0x8031, 0x8032, 0x8033, 0x8060, 0x8061, 0x8070, 0x8080, 0x8090,
        0x80A0, 0x80B0, 0xF000],
    4: [0x8070, 0x8080, 0x8090, 0x80A0, 0x80B0, 0xF000],
}
CLASSES = {(s, c) for s, codes in TABLES.items() for c in codes}

# Largest score (before the square root) an ideal drawing may have against
# its nearest template: what is left below the rejection score of 55 is room
# for the wobble of real ink.
COVER = {1: 20 ** 2, 2: 26 ** 2, 3: 26 ** 2, 4: 26 ** 2}

def flat(drawing):
    return [tuple(c for p in s for c in p) for s in drawing]

def score(drawn, template):
    """The recogniser's score of a drawing against a template (before the
    square root): each drawn stroke in turn takes the closest template stroke
    not yet taken. Both are flattened strokes."""
    taken, total = [False] * len(template), 0
    for sd in drawn:
        best, bd = -1, 0
        for t, st in enumerate(template):
            if taken[t]:
                continue
            d = sum([(a - b) * (a - b) for a, b in zip(sd, st)])
            if best < 0 or d < bd:
                best, bd = t, d
        taken[best] = True
        total += bd
    return total // len(drawn)

def candidates_of(job):
    """The unique normalised candidates of a class. A template's stroke order
    does not change any score, so drawings with the same strokes are one."""
    strokes, code = job
    seen, unique = set(), []
    for d in pool(code, strokes):
        c = normalise(d)
        key = tuple(sorted(tuple(s) for s in c))
        if len(c) == strokes and key not in seen:
            seen.add(key)
            unique.append(c)
    return unique

CANDIDATES = {}

def cover_rows(job):
    """For candidates first..last of a class: the set (as bits) of candidates
    each would cover as a template."""
    strokes, code, first, last = job
    cands = [flat(c) for c in CANDIDATES[(strokes, code)]]
    reach = SCRIBBLE_COVER ** 2 if code == 0xF000 else COVER[strokes]
    rows = []
    for t in cands[first:last]:
        bits = 0
        for j, c in enumerate(cands):
            if score(c, t) <= reach:
                bits |= 1 << j
        rows.append(bits)
    return rows

def choose(strokes, code, rows):
    """Greedy set cover: the published row first, then each time the
    candidate that covers the most candidates not yet covered."""
    cands = CANDIDATES[(strokes, code)]
    chosen = []
    left = (1 << len(cands)) - 1
    seed = PUBLISHED.get((strokes, code))
    if seed:
        chosen.append(seed)
        t = flat(seed)
        for j, c in enumerate(cands):
            if score(flat(c), t) <= COVER[strokes]:
                left &= ~(1 << j)
    while left and len(chosen) < (SCRIBBLE_CAP if code == 0xF000 else CAP):
        best = max(range(len(rows)), key=lambda i: ((rows[i] & left).bit_count(), -i))
        chosen.append(cands[best])
        left &= ~rows[best]
    return chosen

CHUNK = 64
# At most this many templates a class: the variant number is a byte.
CAP = 250
# Scribbles differ from each other as much as from anything: the ones that
# stand for the most others.
SCRIBBLE_CAP = 150
SCRIBBLE_COVER = 32
# No scribble template nearer than this to a shape template.
# A flat hatching lies close to a line, so one-stroke scribbles may come
# nearer to shapes than those of several strokes.
SCRIBBLE_CLEAR = {1: 20, 2: 36, 3: 32, 4: 32}

SHAPES = {}

def clear_of_shapes(job):
    """Whether each of scribble candidates first..last stays far enough from
    every shape template of its table that no shape drawn near one of those
    would come nearer to it."""
    strokes, first, last = job
    shapes = [flat(t) for t in SHAPES[strokes]]
    out = []
    for c in CANDIDATES[(strokes, 0xF000)][first:last]:
        t = flat(c)
        out.append(all(score(d, t) > SCRIBBLE_CLEAR[strokes] ** 2 for d in shapes))
    return out

def cover_all(jobs, workers):
    parts = [(s, c, i, min(i + CHUNK, len(CANDIDATES[(s, c)]))) for s, c in jobs for i in range(0, len(CANDIDATES[(s, c)]), CHUNK)]
    done = workers.map(cover_rows, parts, chunksize=1)
    rows = {job: [] for job in jobs}
    for (s, c, _, _), part in zip(parts, done):
        rows[(s, c)].extend(part)
    return {job: choose(job[0], job[1], rows[job]) for job in jobs}

# ---- scribbles of several strokes ----
#
# Such a scribble is a few independent scrubbing strokes over one box. Most
# of them lie far from every shape and are rejected by their score anyway;
# the templates are spent on the ones that come near a shape, each chosen so
# it beats that shape on as many of them as it can.

import random
from array import array
from math import isqrt

TUPLE_STROKES = (1, 2, 3)
TUPLE_ASPECTS = (1.0, 1.3, 1.7, 2.2, 3.0)
# Drawings tried per box: ones to cover, and template candidates.
TARGETS_PER_BOX = 3000
OFFERS_PER_BOX = 500
# A scribble is at risk when a shape template scores it at most this...
AT_RISK = 62
# ...and covered by a template that scores it at least this much lower.
BEAT = 4

def scribble_family():
    """Per box, the ideal scrubbing strokes over it: hatchings of many turn
    counts across and along the box, full height or in a band, and rows of
    loops; each as its ink."""
    family = []
    for a in TUPLE_ASPECTS:
        for bw, bh in ((300, 300 / a), (300 / a, 300)) if a != 1.0 else ((300, 300),):
            inks = []
            for along_x in (True, False):
                for backwards in (False, True):
                    for high in (True, False):
                        for turns in range(3, 21):
                            inks.append(hatching(turns, bw, bh, along_x, high, backwards))
                        for band in ((0.0, 0.6), (0.4, 1.0), (0.2, 0.8)):
                            for turns in range(4, 17, 3):
                                inks.append(hatching(turns, bw, bh, along_x, high, backwards, band))
                    for count in range(2, 9):
                        for cw in (True, False):
                            inks.append(loops(count, bw, bh, along_x, backwards, cw))
            family.append(((bw, bh), inks))
    return family

def normalised_in_box(ink_stroke, box, points):
    """One stroke normalised as it would be among others filling the box."""
    bw, bh = box
    corners = [[(100, 100)], [(round(100 + bw), round(100 + bh))]]
    return tuple(c for p in normalise([ink_stroke] + corners, points)[0] for c in p)

def sq(a, b):
    return sum([(x - y) * (x - y) for x, y in zip(a, b)])

def greedy(k, d):
    """The recogniser's score from the k by k stroke distances d[s * k + t]
    (drawn stroke s, template stroke t)."""
    if k == 2:
        return (d[0] + d[3] if d[0] <= d[1] else d[1] + d[2]) // 2
    taken, total = 0, 0
    for s in range(k):
        best, bd = -1, 0
        for t in range(k):
            if not taken >> t & 1 and (best < 0 or d[s * k + t] < bd):
                best, bd = t, d[s * k + t]
        taken |= 1 << best
        total += bd
    return total // k

T = {}

def t_dist_rows(r):
    U = T["U"]
    return [array("i", [sq(U[i], v) for v in U]) for i in range(*r)]

def t_shape_rows(r):
    U, S = T["U"], T["S"]
    return [array("i", [sq(U[i], v) for v in S]) for i in range(*r)]

def t_nearest_shape(r):
    """Best shape score of targets r (the scribble drawn, the shape the template)."""
    k, SD = T["k"], T["SD"]
    out = []
    for x in T["targets"][r[0]:r[1]]:
        rows = [SD[u] for u in x]
        best = 1 << 30
        for tpl in T["shapes"]:
            v = greedy(k, [rows[s][tpl[t]] for s in range(k) for t in range(k)])
            if v < best:
                best = v
        out.append(best)
    return out

def t_clear(r):
    """Whether offers r stay farther than the clear distance from every shape
    template drawn as ink."""
    k, SD = T["k"], T["SD"]
    reach = SCRIBBLE_CLEAR[k] ** 2
    out = []
    for o in T["offers"][r[0]:r[1]]:
        rows = [SD[u] for u in o]
        out.append(all(greedy(k, [rows[t][tpl[s]] for s in range(k) for t in range(k)]) > reach for tpl in T["shapes"]))
    return out

def t_cover(r):
    k, D = T["k"], T["D"]
    out = []
    for o in T["offers"][r[0]:r[1]]:
        bits = 0
        for j, (x, limit) in enumerate(T["risky"]):
            rows = [D[u] for u in x]
            if greedy(k, [rows[s][o[t]] for s in range(k) for t in range(k)]) <= limit:
                bits |= 1 << j
        out.append(bits)
    return out

def chunks(n, size=200):
    return [(i, min(i + size, n)) for i in range(0, n, size)]

def tuple_scribbles(k, shapes):
    """Scribble templates of k strokes that beat the given shape templates on
    the ideal k-stroke scribbles near them."""
    P = 12 if k == 1 else 6
    rnd = random.Random(k)
    U, index, targets, offers = [], {}, [], []
    for box, inks in scribble_family():
        ids = []
        for s in inks:
            v = normalised_in_box(s, box, P)
            if v not in index:
                index[v] = len(U)
                U.append(v)
            ids.append(index[v])
        ids = sorted(set(ids))
        if k == 1:
            targets += [(i,) for i in ids]
            offers += [(i,) for i in ids]
        else:
            targets += [tuple(rnd.sample(ids, k)) for _ in range(TARGETS_PER_BOX)]
            offers += [tuple(rnd.sample(ids, k)) for _ in range(OFFERS_PER_BOX)]
    S, sindex, stpl = [], {}, []
    for tpl in shapes:
        ids = []
        for stroke in flat(tpl):
            if stroke not in sindex:
                sindex[stroke] = len(S)
                S.append(stroke)
            ids.append(sindex[stroke])
        stpl.append(tuple(ids))
    T.clear()
    T.update(k=k, U=U, S=S, shapes=stpl, targets=targets, offers=offers)
    with multiprocessing.Pool() as workers:
        T["SD"] = [row for part in workers.map(t_shape_rows, chunks(len(U), 50)) for row in part]
    with multiprocessing.Pool() as workers:
        T["D"] = [row for part in workers.map(t_dist_rows, chunks(len(U), 50)) for row in part]
        nearest = [v for part in workers.map(t_nearest_shape, chunks(len(targets))) for v in part]
        keep = [c for part in workers.map(t_clear, chunks(len(offers))) for c in part]
    T["offers"] = offers = [o for o, c in zip(offers, keep) if c]
    T["risky"] = risky = [(x, (isqrt(v) - BEAT) ** 2) for x, v in zip(targets, nearest) if v <= AT_RISK ** 2]
    with multiprocessing.Pool() as workers:
        rows = [b for part in workers.map(t_cover, chunks(len(offers), 20)) for b in part]
    chosen, left = [], (1 << len(risky)) - 1
    while left and len(chosen) < CAP:
        best = max(range(len(rows)), key=lambda i: ((rows[i] & left).bit_count(), -i))
        if not rows[best] & left:
            break
        chosen.append([list(zip(U[u][0::2], U[u][1::2])) for u in offers[best]])
        left &= ~rows[best]
    import sys
    print("%d strokes: %d offers clear, %d of %d targets at risk, %d left uncovered, %d templates"
          % (k, len(offers), len(risky), len(targets), left.bit_count(), len(chosen)), file=sys.stderr)
    return chosen

def main():
    jobs = [(strokes, code) for strokes, codes in TABLES.items() for code in codes]
    with multiprocessing.Pool() as workers:
        CANDIDATES.update(zip(jobs, workers.map(candidates_of, jobs)))
    # Workers forked from here on share the candidates. Shapes first; then
    # the scribbles that keep clear of them.
    shape_jobs = [j for j in jobs if j[1] != 0xF000]
    with multiprocessing.Pool() as workers:
        chosen = cover_all(shape_jobs, workers)
    for strokes in TABLES:
        SHAPES[strokes] = [t for (s, c), ts in chosen.items() if s == strokes for t in ts]
    scribble_jobs = [j for j in jobs if j[1] == 0xF000 and j[0] not in TUPLE_STROKES]
    with multiprocessing.Pool() as workers:
        for s, c in scribble_jobs:
            cands = CANDIDATES[(s, c)]
            parts = [(s, i, min(i + CHUNK, len(cands))) for i in range(0, len(cands), CHUNK)]
            keep = [k for part in workers.map(clear_of_shapes, parts, chunksize=1) for k in part]
            CANDIDATES[(s, c)] = [d for d, k in zip(cands, keep) if k]
    with multiprocessing.Pool() as workers:
        chosen.update(cover_all(scribble_jobs, workers))
    for strokes in TUPLE_STROKES:
        chosen[(strokes, 0xF000)] = tuple_scribbles(strokes, SHAPES[strokes])
    print("// Generated by model/tools/make_shape_templates.py; edit the generator, not this file.")
    print('#include "ShapeRecognizer.h"')
    print()
    print("namespace {")
    print()
    for strokes, codes in TABLES.items():
        P = 12 if strokes == 1 else 6
        rows = []
        for code in codes:
            for variant, t in enumerate(chosen[(strokes, code)], 1):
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
