// Shape recognition on ink drawn the way people draw, not the way the templates
// were made. The hand model here knows nothing of the template tables: closed
// outlines are started anywhere on the outline, left open or run past their
// start, drawn with rounded, overshot or cut corners, tilted, wobbling slowly,
// sampled unevenly with pauses and pen-down hooks, split into strokes anywhere
// and drawn in any order and direction, 40 to 800 pixels across. Scribbles of
// many kinds must not become shapes. Each drawing goes through the recogniser
// the figure code calls, and through the template matcher alone for a
// baseline in the same run. The same seed always draws the same ink. Rows
// marked "+" take ways of drawing that their class holds among others alone
// (closed arrow heads, double arrows in four strokes, isoceles triangles a
// stroke a side, tilted outlines); they are not counted in the overall rate.
//
//   bench_handdrawn.exe [drawings per class (default 300)] [seed (default 5001)] [seeds (default 10)]
//
// With several seeds (seed, seed + 1, ...) it reports each class by its worst
// seed and each scribble kind by the seed that made the most shapes of it.
// The recogniser was tuned on other seeds than the default ones.
#include "BenchClock.h"
#include "MathConstants.h"
#include "ShapeRecognizer.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

struct P
{
    double x, y;
};
using Path = std::vector<P>;
using Ink = std::vector<Path>;

P operator+(P a, P b)
{
    return {a.x + b.x, a.y + b.y};
}
P operator-(P a, P b)
{
    return {a.x - b.x, a.y - b.y};
}
P operator*(P a, double k)
{
    return {a.x * k, a.y * k};
}
double Len(P a)
{
    return std::hypot(a.x, a.y);
}
P Unit(P a)
{
    double l = Len(a);
    return l > 0 ? a * (1 / l) : P{1, 0};
}

// splitmix64: a generator of our own so every library draws the same ink.
class Rng
{
public:
    explicit Rng(uint64_t seed) : m_state(seed) {}
    uint64_t Next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double U(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1p-53; }
    int Int(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    bool Chance(double p) { return U(0, 1) < p; }
    double Gauss()
    {
        double u = U(1e-12, 1), v = U(0, 1);
        return std::sqrt(-2 * std::log(u)) * std::cos(2 * kPi * v);
    }
    double LogU(double lo, double hi) { return std::exp(U(std::log(lo), std::log(hi))); }

private:
    uint64_t m_state;
};

// Arc length positions of a polyline.
std::vector<double> Lengths(const Path& p)
{
    std::vector<double> s(p.size(), 0);
    for (size_t i = 1; i < p.size(); ++i)
        s[i] = s[i - 1] + Len(p[i] - p[i - 1]);
    return s;
}

P At(const Path& p, const std::vector<double>& s, double t)
{
    if (t <= 0)
        return p.front();
    if (t >= s.back())
        return p.back();
    size_t i = std::upper_bound(s.begin(), s.end(), t) - s.begin();
    double f = s[i] - s[i - 1] > 0 ? (t - s[i - 1]) / (s[i] - s[i - 1]) : 0;
    return p[i - 1] + (p[i] - p[i - 1]) * f;
}

// The piece of a closed outline (first point == last point) from arc length a
// to b, b may pass the perimeter (the pen goes round again) or be below a (the
// pen runs the other way).
Path Piece(const Path& loop, const std::vector<double>& s, double a, double b, double step)
{
    double per = s.back();
    Path out;
    int n = std::max(2, static_cast<int>(std::fabs(b - a) / step) + 1);
    for (int i = 0; i <= n; ++i)
    {
        double t = a + (b - a) * i / n;
        t = std::fmod(t, per);
        if (t < 0)
            t += per;
        out.push_back(At(loop, s, t));
    }
    return out;
}

// The pen: a path becomes samples of uneven spacing with a slow wobble,
// small tremor, pauses and hooks where the pen lands and lifts.
struct Hand
{
    double size;    // the figure's larger extent
    double wobbleA; // slow wobble amplitude, pixels
    double wobbleL1, wobbleL2, phase1, phase2;
    double step; // mean distance between samples
};

Hand MakeHand(Rng& r, double size)
{
    Hand h;
    h.size = size;
    h.wobbleA = r.U(0, 0.03) * size;
    h.wobbleL1 = r.U(0.6, 2.0) * size;
    h.wobbleL2 = r.U(0.6, 2.0) * size;
    h.phase1 = r.U(0, 2 * kPi);
    h.phase2 = r.U(0, 2 * kPi);
    h.step = r.U(1.5, 9) * std::max(1.0, size / 300);
    return h;
}

Path Pen(Rng& r, const Hand& h, const Path& path, double& travelled)
{
    // Dense path first, so the pen speed can vary along it.
    std::vector<double> s = Lengths(path);
    double total = s.back();
    Path out;
    if (r.Chance(0.4))
    {
        // Pen-down hook: the pen lands a little off and slides in.
        P dir = {r.U(-1, 1), r.U(-1, 1)};
        double hook = r.U(2, 7);
        P start = path.front() + Unit(dir) * hook;
        int n = 1 + r.Int(3);
        for (int i = 0; i < n; ++i)
            out.push_back(start + (path.front() - start) * (static_cast<double>(i) / n));
    }
    double t = 0;
    double speed = 1;
    while (true)
    {
        P p = At(path, s, t);
        double u = travelled + t;
        P wob = {h.wobbleA * std::sin(2 * kPi * u / h.wobbleL1 + h.phase1),
                 h.wobbleA * std::sin(2 * kPi * u / h.wobbleL2 + h.phase2)};
        out.push_back(p + wob + P{r.Gauss() * 0.4, r.Gauss() * 0.4});
        if (r.Chance(0.01))
            for (int k = r.Int(6); k > 0; --k) // a pause: the pen rests
                out.push_back(out.back() + P{r.Gauss() * 0.3, r.Gauss() * 0.3});
        if (t >= total)
            break;
        speed = std::clamp(speed + r.U(-0.25, 0.25), 0.3, 1.8);
        t = std::min(total, t + h.step * speed);
    }
    travelled += total;
    if (r.Chance(0.25))
    {
        // Lift-off hook.
        P end = out.back();
        P dir = Unit({r.U(-1, 1), r.U(-1, 1)});
        double hook = r.U(2, 5);
        for (int i = 1; i <= 2; ++i)
            out.push_back(end + dir * (hook * i / 2));
    }
    return out;
}

// Ways of drawing a closed outline.
enum Way
{
    FromCorner,
    MidSide,
    LeftOpen,
    Overlapping,
    TwoStrokes,
    StrokePerSide,
    ThreeStrokes,
    WayCount,
};
const char* const kWayNames[WayCount] = {
    "one stroke from a corner",        "one stroke started mid-side", "one stroke left open (3-15 %)",
    "one stroke overlapping (5-15 %)", "two strokes cut anywhere",    "a stroke per side, any order",
    "three strokes cut anywhere",
};

struct Outline
{
    Path vertices; // unit box, y down; empty for the ellipse
};

// Corners as the hand makes them: sharp, rounded, overshot or cut.
Path SloppyPolygon(Rng& r, const Path& v, double size, std::vector<double>* cornerAt)
{
    Path out;
    size_t n = v.size();
    for (size_t i = 0; i < n; ++i)
    {
        P c = v[i], prev = v[(i + n - 1) % n], next = v[(i + 1) % n];
        P din = Unit(c - prev), dout = Unit(next - c);
        double side = std::min(Len(c - prev), Len(next - c));
        int kind = r.Int(4);
        if (cornerAt != nullptr)
            cornerAt->push_back(static_cast<double>(out.size()));
        if (kind == 1)
        {
            double rad = std::min(r.U(0.02, 0.08) * size, 0.3 * side);
            for (int k = 0; k <= 4; ++k)
            {
                double f = k / 4.0;
                P a = c - din * rad, b = c + dout * rad;
                out.push_back(a * ((1 - f) * (1 - f)) + c * (2 * f * (1 - f)) + b * (f * f));
            }
        }
        else if (kind == 2)
        {
            double o = std::min(r.U(0.01, 0.05) * size, 0.2 * side);
            out.push_back(c + din * o);
            out.push_back(c + dout * (0.2 * o));
        }
        else if (kind == 3)
        {
            double cut = std::min(r.U(0.01, 0.05) * size, 0.2 * side);
            out.push_back(c - din * cut);
            out.push_back(c + dout * cut);
        }
        else
            out.push_back(c);
    }
    out.push_back(out.front());
    return out;
}

struct Figure
{
    Ink ink;
    int way;
    std::vector<int> codes; // the right answers when the row's own do not say
};

P Place(P p, double w, double h, double tilt, P centre)
{
    P q = {(p.x - 0.5) * w, (p.y - 0.5) * h};
    return {centre.x + q.x * std::cos(tilt) - q.y * std::sin(tilt),
            centre.y + q.x * std::sin(tilt) + q.y * std::cos(tilt)};
}

// A closed outline (vertices in the unit box, or the ellipse when empty).
Figure DrawClosed(Rng& r, const Path& unit, double aspectLo, double aspectHi, double tiltDeg, int onlyWay = -1)
{
    double size = r.LogU(40, 800);
    double aspect = r.LogU(aspectLo, aspectHi); // width / height
    double w = aspect >= 1 ? size : size * aspect;
    double h = aspect >= 1 ? size / aspect : size;
    double tilt = tiltDeg * kPi / 180;
    P centre = {r.U(400, 700), r.U(400, 700)};
    Path placed;
    std::vector<double> cornerIndex;
    bool ellipse = unit.empty();
    if (ellipse)
    {
        for (int k = 0; k < 96; ++k)
        {
            double a = 2 * kPi * k / 96;
            placed.push_back(Place({0.5 + 0.5 * std::cos(a), 0.5 + 0.5 * std::sin(a)}, w, h, tilt, centre));
        }
        placed.push_back(placed.front());
        for (int k = 0; k < 4; ++k)
            cornerIndex.push_back(24.0 * k); // the extremes stand in for corners
    }
    else
    {
        Path v;
        for (P p : unit)
            v.push_back(Place(p, w, h, tilt, centre));
        placed = SloppyPolygon(r, v, size, &cornerIndex);
    }
    std::vector<double> s = Lengths(placed);
    double per = s.back();
    std::vector<double> corners;
    for (double i : cornerIndex)
        corners.push_back(s[static_cast<size_t>(i)]);

    int way = r.Int(ellipse ? 5 : WayCount);
    if (onlyWay >= 0)
        way = onlyWay;
    Hand hand = MakeHand(r, size);
    double fine = std::max(1.0, per / 400);
    double dir = r.Chance(0.5) ? 1 : -1;
    double travelled = 0;
    Figure f;
    f.way = way;
    auto anyStart = [&] { return r.U(0, per); };
    auto midSide = [&] {
        // Away from every corner by at least a fifth of the side.
        for (int tries = 0; tries < 50; ++tries)
        {
            double t = anyStart();
            bool ok = true;
            for (double c : corners)
            {
                double d = std::fabs(t - c);
                d = std::min(d, per - d);
                ok = ok && d > 0.06 * per;
            }
            if (ok)
                return t;
        }
        return anyStart();
    };
    switch (way)
    {
    case FromCorner:
    case MidSide:
    case LeftOpen:
    case Overlapping: {
        double start = way == FromCorner ? corners[r.Int(static_cast<int>(corners.size()))]
                       : way == MidSide  ? midSide()
                                         : anyStart();
        double extra = way == LeftOpen ? -r.U(0.03, 0.15) : way == Overlapping ? r.U(0.05, 0.15) : r.U(-0.03, 0.05);
        f.ink.push_back(Pen(r, hand, Piece(placed, s, start, start + dir * per * (1 + extra), fine), travelled));
        break;
    }
    case TwoStrokes:
    case ThreeStrokes: {
        int n = way == TwoStrokes ? 2 : 3;
        std::vector<double> cuts;
        double start = anyStart();
        for (int k = 0; k < n; ++k)
            cuts.push_back(start + per * (k + r.U(-0.25, 0.25) * (k > 0)) / n);
        std::vector<Path> pieces;
        for (int k = 0; k < n; ++k)
        {
            double a = cuts[k] + per * r.U(-0.02, 0.02);
            double b = (k + 1 < n ? cuts[k + 1] : start + per) + per * r.U(-0.03, 0.02);
            Path piece = Piece(placed, s, a, b, fine);
            if (r.Chance(0.5))
                std::reverse(piece.begin(), piece.end());
            pieces.push_back(piece);
        }
        for (int k = n - 1; k > 0; --k)
            std::swap(pieces[k], pieces[r.Int(k + 1)]);
        for (const Path& p : pieces)
            f.ink.push_back(Pen(r, hand, p, travelled));
        break;
    }
    case StrokePerSide: {
        size_t nv = unit.size();
        std::vector<Path> sides;
        for (size_t k = 0; k < nv; ++k)
        {
            P a = Place(unit[k], w, h, tilt, centre), b = Place(unit[(k + 1) % nv], w, h, tilt, centre);
            P d = Unit(b - a);
            // The pen starts a little short of the corner or beyond it.
            a = a - d * (size * r.U(-0.03, 0.05));
            b = b + d * (size * r.U(-0.03, 0.05));
            Path side = {a, a + (b - a) * 0.5, b};
            if (r.Chance(0.4))
                std::reverse(side.begin(), side.end());
            sides.push_back(side);
        }
        if (r.Chance(0.5))
            for (size_t k = nv - 1; k > 0; --k)
                std::swap(sides[k], sides[r.Int(static_cast<int>(k) + 1)]);
        for (const Path& p : sides)
            f.ink.push_back(Pen(r, hand, p, travelled));
        break;
    }
    default:
        break;
    }
    return f;
}

// The ellipse in two arcs: no table holds it; reported apart.
Figure EllipseInTwoArcs(Rng& r)
{
    Figure f = {};
    while (true)
    {
        f = DrawClosed(r, {}, 0.5, 2.0, r.U(-10, 10));
        if (f.ink.size() == 2)
            return f;
    }
}

// Straight line: any direction, mostly near the axes.
Figure DrawLine(Rng& r)
{
    double size = r.LogU(40, 800);
    double a = r.Chance(0.6) ? r.Int(4) * kPi / 4 + r.U(-0.17, 0.17) : r.U(0, kPi);
    if (r.Chance(0.5))
        a += kPi;
    P c = {r.U(400, 700), r.U(400, 700)};
    P d = {std::cos(a), std::sin(a)};
    Path line = {c - d * (size / 2), c, c + d * (size / 2)};
    Hand hand = MakeHand(r, size);
    hand.wobbleA *= 0.5;
    double travelled = 0;
    return {{Pen(r, hand, line, travelled)}, 0, {}};
}

// Arrows: kind 0 head at the end, 1 drawing begun at the head, 2 two heads.
Figure DrawArrow(Rng& r, int kind, int onlyStyle = -1, bool onlyClosed = false)
{
    double size = r.LogU(60, 800);
    double a = r.Chance(0.6) ? r.Int(8) * kPi / 4 + r.U(-0.17, 0.17) : r.U(0, 2 * kPi);
    P c = {r.U(400, 700), r.U(400, 700)};
    P d = {std::cos(a), std::sin(a)};
    P tail = c - d * (size / 2), tip = c + d * (size / 2);
    auto head = [&](P at, P dirTo) {
        double len = std::max(10.0, size * r.U(0.12, 0.3));
        double spread = r.U(0.35, 0.75);
        double b1a = std::atan2(-dirTo.y, -dirTo.x) + spread, b2a = std::atan2(-dirTo.y, -dirTo.x) - spread;
        P b1 = at + P{std::cos(b1a), std::sin(b1a)} * len, b2 = at + P{std::cos(b2a), std::sin(b2a)} * len;
        if (r.Chance(0.5))
            std::swap(b1, b2);
        return std::vector<P>{b1, at, b2};
    };
    Hand hand = MakeHand(r, size);
    hand.wobbleA *= 0.5;
    double travelled = 0;
    Figure f;
    std::vector<Path> strokes;
    std::vector<P> h1 = head(tip, d);
    // A head drawn as a closed triangle, in one stroke from any of its
    // corners either way round.
    auto closedHead = [&](const std::vector<P>& h) {
        Path loop = {h[0], h[1], h[2]};
        std::rotate(loop.begin(), loop.begin() + r.Int(3), loop.end());
        if (r.Chance(0.5))
            std::reverse(loop.begin(), loop.end());
        loop.push_back(loop.front());
        return loop;
    };
    int style = r.Int(kind == 2 ? 4 : 3);
    bool closed = kind != 2 && r.Chance(0.25);
    if (onlyStyle >= 0)
        style = onlyStyle;
    closed = closed || onlyClosed;
    // A closed head's shaft runs up to its tip or only to the middle of its
    // base.
    const P base = (h1[0] + h1[2]) * 0.5;
    const bool toBase = closed && r.Chance(0.5);
    const P end = toBase ? base : tip;
    // The head round from where the shaft meets it.
    const Path loop = toBase ? Path{base, h1[0], tip, h1[2], base} : Path{tip, h1[0], h1[2], tip};
    f.way = style;
    if (kind == 0)
    {
        if (style == 0 && closed)
        {
            strokes = {{tail}};
            strokes[0].insert(strokes[0].end(), loop.begin(), loop.end());
        }
        else if (style == 0)
            strokes = {{tail, tip, h1[0], tip, h1[2]}};
        else if (style == 1 || closed)
            strokes = {{tail, end}, closed ? closedHead(h1) : h1};
        else
            strokes = {{tail, tip}, {h1[0], tip}, {h1[2], tip}};
        if (closed && style == 2)
            std::swap(strokes[0], strokes[1]); // the head first
    }
    else if (kind == 1)
    {
        if (style == 0)
        {
            strokes = {closed ? loop : Path{h1[0], tip, h1[2], tip}};
            strokes[0].push_back(tail);
        }
        else if (style == 1)
            strokes = {closed ? closedHead(h1) : h1, {end, tail}};
        else
            strokes = {{end, tail}, closed ? closedHead(h1) : h1};
    }
    else
    {
        std::vector<P> h2 = head(tail, d * -1);
        if (style == 0)
            strokes = {{tail, tip}, h1, h2};
        else if (style == 1)
            strokes = {h2, {tail, tip}, h1};
        else if (style == 2)
            strokes = {{h2[0], tail, h2[2], tail, tip, h1[0], tip, h1[2]}};
        else
        {
            // Four strokes: the shaft, a V at one end and two separate barbs at
            // the other, each stroke either way and mostly the shaft first.
            if (r.Chance(0.5))
                std::swap(h1, h2);
            const P vEnd = h1[1], barbEnd = h2[1];
            strokes = {{barbEnd, vEnd}, h1, {h2[0], barbEnd}, {h2[2], barbEnd}};
            for (Path& p : strokes)
                if (r.Chance(0.5))
                    std::reverse(p.begin(), p.end());
            if (r.Chance(0.3))
                for (size_t k = strokes.size() - 1; k > 0; --k)
                    std::swap(strokes[k], strokes[r.Int(static_cast<int>(k) + 1)]);
        }
    }
    for (const Path& p : strokes)
        f.ink.push_back(Pen(r, hand, p, travelled));
    return f;
}

// Letters as the pen moves, in a box one high (y down); strokes end at -1, -1.
struct Glyph
{
    char name;
    std::vector<P> points;
};
const Glyph kGlyphs[] = {
    {'a',
     {{0.6, 0.35},
      {0.3, 0.3},
      {0.05, 0.55},
      {0.2, 0.95},
      {0.5, 0.9},
      {0.6, 0.6},
      {0.6, 0.3},
      {0.62, 0.95},
      {0.72, 1.0}}},
    {'e', {{0.1, 0.65}, {0.6, 0.6}, {0.5, 0.35}, {0.2, 0.35}, {0.05, 0.65}, {0.25, 0.95}, {0.65, 0.9}}},
    {'m', {{0, 1}, {0, 0.4}, {0.05, 0.5}, {0.25, 0.35}, {0.3, 1}, {0.3, 0.5}, {0.55, 0.35}, {0.6, 1}}},
    {'n', {{0, 1}, {0, 0.4}, {0.05, 0.5}, {0.35, 0.35}, {0.4, 1}}},
    {'s', {{0.6, 0.4}, {0.3, 0.3}, {0.05, 0.45}, {0.55, 0.7}, {0.4, 0.95}, {0, 0.9}}},
    {'z', {{0, 0.35}, {0.6, 0.35}, {0, 1}, {0.6, 1}}},
    {'w', {{0, 0.35}, {0.15, 1}, {0.3, 0.5}, {0.45, 1}, {0.6, 0.35}}},
    {'h', {{0, 0}, {0, 1}, {0, 0.55}, {0.3, 0.4}, {0.45, 0.55}, {0.45, 1}}},
    {'k', {{0, 0}, {0, 1}, {-1, -1}, {0.5, 0.35}, {0.05, 0.7}, {0.5, 1}}},
    {'r', {{0, 1}, {0, 0.4}, {0, 0.55}, {0.3, 0.35}, {0.5, 0.4}}},
    {'g',
     {{0.5, 0.4}, {0.2, 0.35}, {0.05, 0.55}, {0.25, 0.7}, {0.5, 0.5}, {0.5, 0.4}, {0.5, 1.2}, {0.2, 1.35}, {0, 1.2}}},
    {'t', {{0.25, 0}, {0.25, 1}, {0.4, 1}, {-1, -1}, {0, 0.35}, {0.5, 0.35}}},
    {'f', {{0.5, 0.05}, {0.3, 0}, {0.2, 0.2}, {0.2, 1}, {-1, -1}, {0, 0.4}, {0.45, 0.4}}},
    {'y', {{0, 0.35}, {0.3, 0.9}, {-1, -1}, {0.6, 0.35}, {0.2, 1.3}}},
    {'E', {{0.6, 0}, {0, 0}, {0, 1}, {0.6, 1}, {-1, -1}, {0, 0.5}, {0.45, 0.5}}},
    {'F', {{0.6, 0}, {0, 0}, {0, 1}, {-1, -1}, {0, 0.5}, {0.45, 0.5}}},
    {'K', {{0, 0}, {0, 1}, {-1, -1}, {0.6, 0}, {0, 0.55}, {0.6, 1}}},
    {'M', {{0, 1}, {0.05, 0}, {0.35, 0.7}, {0.65, 0}, {0.7, 1}}},
    {'N', {{0, 1}, {0, 0}, {0.6, 1}, {0.6, 0}}},
    {'S', {{0.6, 0.1}, {0.3, 0}, {0.05, 0.2}, {0.55, 0.7}, {0.4, 1}, {0, 0.9}}},
    {'W', {{0, 0}, {0.2, 1}, {0.4, 0.3}, {0.6, 1}, {0.8, 0}}},
    {'Z', {{0, 0}, {0.7, 0}, {0, 1}, {0.7, 1}}},
    {'3', {{0, 0.1}, {0.4, 0}, {0.5, 0.25}, {0.2, 0.5}, {0.55, 0.75}, {0.4, 1}, {0, 0.9}}},
    {'5', {{0.55, 0}, {0.05, 0}, {0, 0.45}, {0.4, 0.4}, {0.55, 0.7}, {0.35, 1}, {0, 0.9}}},
};

// Handwriting whose outline comes near a shape (a "G" near an ellipse, a "2"
// or "Z" near a double arrow), one character a drawing.
const Glyph kSquiggles[] = {
    {'G',
     {{0.65, 0.15}, {0.45, 0}, {0.15, 0.1}, {0, 0.5}, {0.15, 0.9}, {0.45, 1}, {0.65, 0.85}, {0.65, 0.55}, {0.4, 0.55}}},
    {'2', {{0.05, 0.2}, {0.3, 0}, {0.55, 0.1}, {0.55, 0.35}, {0, 1}, {0.65, 1}}},
    {'Z', {{0, 0}, {0.7, 0}, {0, 1}, {0.7, 1}}},
    {'C', {{0.6, 0.15}, {0.35, 0}, {0.05, 0.2}, {0, 0.5}, {0.1, 0.85}, {0.35, 1}, {0.6, 0.85}}},
    {'S', {{0.6, 0.1}, {0.3, 0}, {0.05, 0.2}, {0.55, 0.7}, {0.4, 1}, {0, 0.9}}},
    {'3', {{0, 0.1}, {0.4, 0}, {0.5, 0.25}, {0.2, 0.5}, {0.55, 0.75}, {0.4, 1}, {0, 0.9}}},
    {'5', {{0.55, 0}, {0.05, 0}, {0, 0.45}, {0.4, 0.4}, {0.55, 0.7}, {0.35, 1}, {0, 0.9}}},
    {'6',
     {{0.55, 0.05},
      {0.25, 0.05},
      {0.05, 0.45},
      {0.1, 0.9},
      {0.35, 1},
      {0.55, 0.8},
      {0.45, 0.55},
      {0.2, 0.55},
      {0.05, 0.7}}},
    {'7', {{0, 0}, {0.6, 0}, {0.2, 1}}},
    {'8',
     {{0.5, 0.1},
      {0.3, 0},
      {0.05, 0.15},
      {0.5, 0.6},
      {0.55, 0.85},
      {0.3, 1},
      {0.05, 0.85},
      {0.1, 0.6},
      {0.55, 0.2},
      {0.5, 0.1}}},
    {'9', {{0.55, 0.3}, {0.3, 0.05}, {0.05, 0.25}, {0.2, 0.5}, {0.55, 0.35}, {0.55, 0.05}, {0.5, 1}}},
    {'J', {{0.6, 0}, {0.6, 0.75}, {0.35, 1}, {0.05, 0.8}}},
    {'U', {{0, 0}, {0, 0.7}, {0.3, 1}, {0.6, 0.7}, {0.6, 0}}},
    {'d', {{0.55, 0.5}, {0.3, 0.4}, {0.05, 0.6}, {0.15, 0.95}, {0.45, 0.9}, {0.55, 0.6}, {0.55, 0}, {0.55, 1}}},
    {'e', {{0.1, 0.65}, {0.6, 0.6}, {0.5, 0.35}, {0.2, 0.35}, {0.05, 0.65}, {0.25, 0.95}, {0.65, 0.9}}},
    {'a',
     {{0.6, 0.35},
      {0.3, 0.3},
      {0.05, 0.55},
      {0.2, 0.95},
      {0.5, 0.9},
      {0.6, 0.6},
      {0.6, 0.3},
      {0.62, 0.95},
      {0.72, 1.0}}},
};

// Scribble kinds.
enum Kind
{
    ZigZag,
    Spiral,
    RandomWalk,
    CursiveLoops,
    Letter,
    Word,
    CrossHatching,
    Dots,
    Squiggle,
    KindCount,
};
const char* const kKindNames[KindCount] = {"zig-zag",        "spiral", "random walk",
                                           "cursive loops",  "letter", "short word",
                                           "cross-hatching", "dots",   "handwriting-like squiggle"};

template <size_t N>
Ink Write(Rng& r, const std::string& letters, bool joined, double height, P origin, const Glyph (&glyphs)[N])
{
    Ink ink;
    Path current;
    double x = 0;
    double slant = r.U(-0.3, 0.1);
    auto put = [&](P q) { return origin + P{(q.x + x - slant * q.y) * height, q.y * height}; };
    for (char ch : letters)
    {
        const Glyph* g = nullptr;
        for (const Glyph& gl : glyphs)
            if (gl.name == ch)
                g = &gl;
        if (g == nullptr)
            continue;
        bool first = true;
        for (P q : g->points)
        {
            if (q.x < 0)
            {
                ink.push_back(current);
                current.clear();
                continue;
            }
            if (first && !joined && !current.empty())
            {
                ink.push_back(current);
                current.clear();
            }
            first = false;
            current.push_back(put(q));
        }
        x += 0.8;
    }
    if (!current.empty())
        ink.push_back(current);
    return ink;
}

Ink DrawScribble(Rng& r, int kind)
{
    double size = r.LogU(40, 600);
    P c = {r.U(400, 700), r.U(400, 700)};
    Hand hand = MakeHand(r, size);
    double travelled = 0;
    std::vector<Path> strokes;
    switch (kind)
    {
    case ZigZag: {
        int teeth = 3 + r.Int(8);
        double a = r.U(0, 2 * kPi), amp = size * r.U(0.15, 0.6);
        P d = {std::cos(a), std::sin(a)}, n = {-d.y, d.x};
        Path p;
        for (int k = 0; k <= teeth; ++k)
            p.push_back(c + d * (size * (static_cast<double>(k) / teeth - 0.5)) + n * (k % 2 ? amp : -amp) * 0.5);
        strokes.push_back(p);
        break;
    }
    case Spiral: {
        double turns = r.U(1.5, 4), sign = r.Chance(0.5) ? 1 : -1, a0 = r.U(0, 2 * kPi);
        Path p;
        for (int k = 0; k <= 60 * turns; ++k)
        {
            double t = k / (60 * turns);
            double a = a0 + sign * 2 * kPi * turns * t;
            p.push_back(c + P{std::cos(a), std::sin(a)} * (size / 2 * (0.1 + 0.9 * t)));
        }
        if (r.Chance(0.5))
            std::reverse(p.begin(), p.end());
        strokes.push_back(p);
        break;
    }
    case RandomWalk: {
        Path p = {c};
        double a = r.U(0, 2 * kPi);
        int n = 10 + r.Int(40);
        for (int k = 0; k < n; ++k)
        {
            a += r.Gauss() * 0.9;
            p.push_back(p.back() + P{std::cos(a), std::sin(a)} * (size / 8 * r.U(0.5, 1.5)));
        }
        strokes.push_back(p);
        break;
    }
    case CursiveLoops: {
        int loops = 3 + r.Int(6);
        double rad = size / (loops + 1), adv = rad * r.U(0.6, 1.4);
        Path p;
        for (int k = 0; k <= loops * 24; ++k)
        {
            double t = 2 * kPi * k / 24;
            p.push_back(c + P{adv * t / (2 * kPi) - rad * std::sin(t) - size / 2, -rad * (1 - std::cos(t))});
        }
        strokes.push_back(p);
        break;
    }
    case Letter:
    case Word: {
        std::string word;
        int n = kind == Letter ? 1 : 2 + r.Int(4);
        for (int k = 0; k < n; ++k)
            word += kGlyphs[r.Int(static_cast<int>(sizeof kGlyphs / sizeof kGlyphs[0]))].name;
        double height = kind == Letter ? size : size / n;
        strokes = Write(r, word, r.Chance(0.6), height, c, kGlyphs);
        break;
    }
    case Squiggle: {
        std::string letter(1, kSquiggles[r.Int(static_cast<int>(sizeof kSquiggles / sizeof kSquiggles[0]))].name);
        strokes = Write(r, letter, true, size, c, kSquiggles);
        break;
    }
    case CrossHatching: {
        int n = 2 + r.Int(4);
        for (int pass = 0; pass < 2; ++pass)
        {
            double a = r.U(0, kPi) + pass * kPi / 2;
            P d = {std::cos(a), std::sin(a)}, nn = {-d.y, d.x};
            for (int k = 0; k < n; ++k)
            {
                P mid = c + nn * (size * (static_cast<double>(k) / n - 0.5));
                strokes.push_back({mid - d * (size / 2), mid + d * (size / 2)});
            }
        }
        break;
    }
    case Dots: {
        int n = 1 + r.Int(5);
        for (int k = 0; k < n; ++k)
        {
            P at = c + P{r.U(-1, 1), r.U(-1, 1)} * size;
            strokes.push_back({at, at + P{r.U(-2, 2), r.U(-2, 2)}});
        }
        Ink ink;
        for (const Path& p : strokes)
            ink.push_back(p); // no pen travel for a dot
        return ink;
    }
    default:
        break;
    }
    Ink ink;
    for (const Path& p : strokes)
        ink.push_back(Pen(r, hand, p, travelled));
    return ink;
}

// The recogniser's input as the page collector makes it: integer pixels
// relative to the ink's box plus 1000, strokes that do not fit dropped.
std::vector<uint16_t> Buffer(const Ink& ink)
{
    double minX = 1e9, minY = 1e9;
    for (const Path& p : ink)
        for (P q : p)
        {
            minX = std::min(minX, std::floor(q.x));
            minY = std::min(minY, std::floor(q.y));
        }
    const size_t capacity = 4990;
    std::vector<uint16_t> v{kRecognizerStrokeStart};
    for (const Path& p : ink)
    {
        if (v.size() + 2 * p.size() + 1 > capacity)
            continue;
        for (P q : p)
        {
            v.push_back(static_cast<uint16_t>(std::lround(q.x - minX) + 1000));
            v.push_back(static_cast<uint16_t>(std::lround(q.y - minY) + 1000));
        }
        v.push_back(kRecognizerStrokeStart);
    }
    if (v.size() > 1)
        v.back() = kRecognizerInkEnd;
    else
        v.push_back(kRecognizerInkEnd);
    v.insert(v.end(), 3, kRecognizerInkEnd);
    return v;
}

struct Answer
{
    int full, matcherOnly;
};

double gSeconds = 0;
long gRecognitions = 0;

Answer Recognise(const Ink& ink)
{
    Answer a{0, 0};
    const uint16_t* codes = nullptr;
    const int16_t* box = nullptr;
    std::vector<uint16_t> v = Buffer(ink);
    double t0 = Now();
    int n = RecognizeStrokes(v.data(), static_cast<int>(v.size()), &codes, &box);
    gSeconds += Now() - t0;
    ++gRecognitions;
    a.full = n > 0 ? codes[0] : 0;
    v = Buffer(ink);
    n = MatchStrokes(v.data(), static_cast<int>(v.size()), &codes, &box);
    a.matcherOnly = n > 0 ? codes[0] : 0;
    return a;
}

bool IsShape(int code)
{
    return code != 0 && code != ShapeRejected && code != ShapeClearGesture;
}

struct ClassDef
{
    const char* name;
    std::vector<int> codes;
    std::function<Figure(Rng&)> draw;
};

struct Tally
{
    long right = 0, matcherRight = 0, drawn = 0;
    void Add(bool ok, bool matcherOk)
    {
        ++drawn;
        right += ok;
        matcherRight += matcherOk;
    }
    double Rate() const { return drawn ? 100.0 * right / drawn : 0; }
    double MatcherRate() const { return drawn ? 100.0 * matcherRight / drawn : 0; }
};

Figure Closed(Rng& r, const Path& unit, double lo, double hi)
{
    return DrawClosed(r, unit, lo, hi, r.U(-10, 10));
}

// printf when print is set.
void Say(bool print, const char* format, ...)
{
    if (!print)
        return;
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
}

// What one seed gave, for the summary over several.
struct SeedResult
{
    std::vector<std::string> classes;
    std::vector<double> classRates;
    double kindRates[KindCount] = {};
    double right = 0, scribbles = 0;
};

// One seed's drawings; the full report is printed when print is set.
SeedResult RunSeed(int perClass, uint64_t seed, bool print)
{
    SeedResult result;
    Rng rnd(seed * 7919 + 17);

    const Path triUp = {{0.5, 0}, {1, 1}, {0, 1}}, triDown = {{0, 0}, {1, 0}, {0.5, 1}};
    const Path triLeft = {{0, 0.5}, {1, 0}, {1, 1}}, triRight = {{0, 0}, {1, 0.5}, {0, 1}};
    const Path rect = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, diamond = {{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}};
    // Right angle where the name says (y down: bottom is y = 1).
    const Path rtBR = {{1, 0}, {1, 1}, {0, 1}}, rtBL = {{0, 0}, {1, 1}, {0, 1}};
    const Path rtTR = {{0, 0}, {1, 0}, {1, 1}}, rtTL = {{0, 0}, {1, 0}, {0, 1}};
    const std::vector<ClassDef> classes = {
        {"ellipse", {ShapeEllipse, ShapeEllipse2}, [](Rng& r) { return Closed(r, {}, 0.4, 2.5); }},
        {"rectangle", {ShapeRectangle, ShapeRectangle2}, [&](Rng& r) { return Closed(r, rect, 0.4, 2.5); }},
        {"triangle, apex up", {ShapeTriangleUp, ShapeTriangleUp2}, [&](Rng& r) { return Closed(r, triUp, 0.6, 2.2); }},
        {"triangle, apex down",
         {ShapeTriangleDown, ShapeTriangleDown2},
         [&](Rng& r) { return Closed(r, triDown, 0.6, 2.2); }},
        {"triangle, apex left",
         {ShapeTriangleLeft, ShapeTriangleLeft2},
         [&](Rng& r) { return Closed(r, triLeft, 0.45, 1.67); }},
        {"triangle, apex right",
         {ShapeTriangleRight, ShapeTriangleRight2},
         [&](Rng& r) { return Closed(r, triRight, 0.45, 1.67); }},
        {"right triangle, corner bottom right",
         {ShapeRightTriangleBR},
         [&](Rng& r) { return Closed(r, rtBR, 0.6, 1.8); }},
        {"right triangle, corner bottom left",
         {ShapeRightTriangleBL},
         [&](Rng& r) { return Closed(r, rtBL, 0.6, 1.8); }},
        {"right triangle, corner top right", {ShapeRightTriangleTR}, [&](Rng& r) { return Closed(r, rtTR, 0.6, 1.8); }},
        {"right triangle, corner top left", {ShapeRightTriangleTL}, [&](Rng& r) { return Closed(r, rtTL, 0.6, 1.8); }},
        {"diamond", {ShapeDiamond}, [&](Rng& r) { return Closed(r, diamond, 0.6, 1.6); }},
        {"parallelogram",
         {ShapeParallelogram},
         [&](Rng& r) {
             double lean = r.U(0.15, 0.35);
             return Closed(r, {{lean, 0}, {1, 0}, {1 - lean, 1}, {0, 1}}, 1.2, 2.5);
         }},
        {"line", {ShapeLine}, DrawLine},
        {"arrow", {ShapeArrow}, [](Rng& r) { return DrawArrow(r, 0); }},
        {"arrow begun at its head", {ShapeArrowReversed}, [](Rng& r) { return DrawArrow(r, 1); }},
        {"double arrow", {ShapeDoubleArrow}, [](Rng& r) { return DrawArrow(r, 2); }},
        // Ways of drawing that the classes above hold among others, alone.
        {"+ double arrow in four strokes", {ShapeDoubleArrow}, [](Rng& r) { return DrawArrow(r, 2, 3); }},
        {"+ arrow with a closed head", {ShapeArrow}, [](Rng& r) { return DrawArrow(r, 0, -1, true); }},
        {"+ arrow begun at its closed head", {ShapeArrowReversed}, [](Rng& r) { return DrawArrow(r, 1, -1, true); }},
        {"+ isoceles triangle, a stroke a side",
         {},
         [&](Rng& r) {
             // Width over height for apex angles of 28 to 100 degrees.
             const int k = r.Int(4);
             const Path* shapes[] = {&triUp, &triDown, &triLeft, &triRight};
             const double lo = k < 2 ? 0.5 : 0.42, hi = k < 2 ? 2.38 : 2.0;
             Figure f = DrawClosed(r, *shapes[k], lo, hi, r.U(-10, 10), StrokePerSide);
             f.codes = {ShapeTriangleUp + k, ShapeTriangleUp2 + k};
             return f;
         }},
        {"+ closed outline tilted 6-10 degrees",
         {},
         [&](Rng& r) {
             const int k = r.Int(11);
             const Path* shapes[] = {&rect, &triUp, &triDown, &triLeft, &triRight,
                                     &rtBR, &rtBL,  &rtTR,    &rtTL,    &diamond};
             const std::vector<int> codes[] = {{ShapeRectangle, ShapeRectangle2},
                                               {ShapeTriangleUp, ShapeTriangleUp2},
                                               {ShapeTriangleDown, ShapeTriangleDown2},
                                               {ShapeTriangleLeft, ShapeTriangleLeft2},
                                               {ShapeTriangleRight, ShapeTriangleRight2},
                                               {ShapeRightTriangleBR},
                                               {ShapeRightTriangleBL},
                                               {ShapeRightTriangleTR},
                                               {ShapeRightTriangleTL},
                                               {ShapeDiamond},
                                               {ShapeEllipse, ShapeEllipse2}};
             const double tilt = (r.Chance(0.5) ? 1 : -1) * r.U(6, 10);
             const Path empty;
             Figure f = DrawClosed(r, k < 10 ? *shapes[k] : empty, 0.6, 1.8, tilt, k < 10 ? -1 : r.Int(4));
             f.codes = codes[k];
             return f;
         }},
    };

    Tally all, ways[WayCount], tilts[3], sizes[3];
    Say(print, "%-38s %8s %8s  %s\n", "class", "right", "matcher", "most frequent wrong answer");
    double worstClass = 100;
    for (const ClassDef& c : classes)
    {
        Tally t;
        std::map<int, int> wrong;
        for (int i = 0; i < perClass; ++i)
        {
            Figure f = c.draw(rnd);
            Answer a = Recognise(f.ink);
            const std::vector<int>& codes = f.codes.empty() ? c.codes : f.codes;
            bool ok = std::find(codes.begin(), codes.end(), a.full) != codes.end();
            bool mok = std::find(codes.begin(), codes.end(), a.matcherOnly) != codes.end();
            t.Add(ok, mok);
            if (c.name[0] != '+')
                all.Add(ok, mok);
            if (!ok)
                ++wrong[a.full];
        }
        worstClass = std::min(worstClass, t.Rate());
        result.classes.push_back(c.name);
        result.classRates.push_back(t.Rate());
        int worst = -1, worstCount = 0;
        for (auto [code, n] : wrong)
            if (n > worstCount)
            {
                worst = code;
                worstCount = n;
            }
        Say(print, "%-38s %7.1f%% %7.1f%%", c.name, t.Rate(), t.MatcherRate());
        if (worstCount > 0)
            Say(print, "  0x%04X (%d)", worst, worstCount);
        Say(print, "\n");
    }

    // Closed outlines again, by the way they were drawn, their tilt and size.
    const Path* outlines[] = {nullptr, &rect, &triUp, &triDown, &triLeft, &triRight,
                              &rtBR,   &rtBL, &rtTR,  &rtTL,    &diamond};
    const std::vector<int> outlineCodes[] = {{ShapeEllipse, ShapeEllipse2},
                                             {ShapeRectangle, ShapeRectangle2},
                                             {ShapeTriangleUp, ShapeTriangleUp2},
                                             {ShapeTriangleDown, ShapeTriangleDown2},
                                             {ShapeTriangleLeft, ShapeTriangleLeft2},
                                             {ShapeTriangleRight, ShapeTriangleRight2},
                                             {ShapeRightTriangleBR},
                                             {ShapeRightTriangleBL},
                                             {ShapeRightTriangleTR},
                                             {ShapeRightTriangleTL},
                                             {ShapeDiamond}};
    for (int i = 0; i < perClass * 8; ++i)
    {
        int k = rnd.Int(11);
        double tilt = rnd.U(-10, 10);
        const Path empty;
        Figure f = DrawClosed(rnd, outlines[k] ? *outlines[k] : empty, 0.6, 1.8, tilt);
        if (k == 0 && f.ink.size() == 2)
            continue; // the two-arc ellipse is counted apart
        Answer a = Recognise(f.ink);
        bool ok = std::find(outlineCodes[k].begin(), outlineCodes[k].end(), a.full) != outlineCodes[k].end();
        bool mok = std::find(outlineCodes[k].begin(), outlineCodes[k].end(), a.matcherOnly) != outlineCodes[k].end();
        ways[f.way].Add(ok, mok);
        tilts[std::fabs(tilt) < 3 ? 0 : std::fabs(tilt) < 6 ? 1 : 2].Add(ok, mok);
        double extent = 0;
        {
            double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
            for (const Path& p : f.ink)
                for (P q : p)
                {
                    x0 = std::min(x0, q.x);
                    x1 = std::max(x1, q.x);
                    y0 = std::min(y0, q.y);
                    y1 = std::max(y1, q.y);
                }
            extent = std::max(x1 - x0, y1 - y0);
        }
        sizes[extent < 120 ? 0 : extent < 350 ? 1 : 2].Add(ok, mok);
    }
    Say(print, "\nclosed outlines by the way they were drawn     right  matcher\n");
    for (int w = 0; w < WayCount; ++w)
        Say(print, "  %-42s %6.1f%% %7.1f%%  (%ld)\n", kWayNames[w], ways[w].Rate(), ways[w].MatcherRate(),
            ways[w].drawn);
    const char* tiltNames[] = {"tilt below 3 degrees", "tilt 3 to 6 degrees", "tilt 6 to 10 degrees"};
    const char* sizeNames[] = {"below 120 pixels", "120 to 350 pixels", "350 pixels and more"};
    for (int k = 0; k < 3; ++k)
        Say(print, "  %-42s %6.1f%% %7.1f%%  (%ld)\n", tiltNames[k], tilts[k].Rate(), tilts[k].MatcherRate(),
            tilts[k].drawn);
    for (int k = 0; k < 3; ++k)
        Say(print, "  %-42s %6.1f%% %7.1f%%  (%ld)\n", sizeNames[k], sizes[k].Rate(), sizes[k].MatcherRate(),
            sizes[k].drawn);

    // No table holds these; they are reported, not counted.
    Tally arcs;
    for (int i = 0; i < perClass; ++i)
    {
        Answer a = Recognise(EllipseInTwoArcs(rnd).ink);
        arcs.Add(a.full == ShapeEllipse || a.full == ShapeEllipse2,
                 a.matcherOnly == ShapeEllipse || a.matcherOnly == ShapeEllipse2);
    }
    Say(print, "  %-42s %6.1f%% %7.1f%%  (no template; not counted)\n", "ellipse in two arcs", arcs.Rate(),
        arcs.MatcherRate());

    Say(print, "\nscribbles taken for a shape                    full  matcher  erase gesture\n");
    long scribbles = 0, shapes = 0, matcherShapes = 0;
    std::map<int, int> made;
    for (int k = 0; k < KindCount; ++k)
    {
        int n = perClass, asShape = 0, asMatcher = 0, gesture = 0;
        for (int i = 0; i < n; ++i)
        {
            Answer a = Recognise(DrawScribble(rnd, k));
            asShape += IsShape(a.full);
            asMatcher += IsShape(a.matcherOnly);
            gesture += a.full == ShapeClearGesture;
            if (IsShape(a.full))
                ++made[a.full];
        }
        Say(print, "  %-42s %5.1f%% %7.1f%% %7.1f%%\n", kKindNames[k], 100.0 * asShape / n, 100.0 * asMatcher / n,
            100.0 * gesture / n);
        result.kindRates[k] = 100.0 * asShape / n;
        scribbles += n;
        shapes += asShape;
        matcherShapes += asMatcher;
    }
    for (auto [code, n] : made)
        Say(print, "    made 0x%04X: %d\n", code, n);

    Say(print,
        "\nshapes recognised as their class: %.1f%% of %ld (template matcher alone: %.1f%%); worst class "
        "%.1f%%\n",
        all.Rate(), all.drawn, all.MatcherRate(), worstClass);
    Say(print, "scribbles taken for a shape: %.1f%% of %ld (template matcher alone: %.1f%%)\n",
        100.0 * shapes / scribbles, scribbles, 100.0 * matcherShapes / scribbles);
    result.right = all.Rate();
    result.scribbles = 100.0 * shapes / scribbles;
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    int perClass = argc > 1 ? std::atoi(argv[1]) : 300;
    uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 5001;
    int seeds = argc > 3 ? std::atoi(argv[3]) : 10;
    if (perClass <= 0)
        perClass = 300;
    if (seeds <= 0)
        seeds = 1;
    InitRecognizer();
    if (seeds == 1)
    {
        RunSeed(perClass, seed, true);
        std::printf("time per recognition: %.1f us (%ld recognitions)\n", 1e6 * gSeconds / gRecognitions,
                    gRecognitions);
        return 0;
    }

    // Several seeds: each class by its worst seed, each scribble kind by the
    // seed that made the most shapes of it.
    std::vector<SeedResult> runs;
    for (int k = 0; k < seeds; ++k)
    {
        runs.push_back(RunSeed(perClass, seed + k, false));
        std::printf("seed %llu: %.1f%% of shapes right, worst class %.1f%%, scribbles taken for a shape %.1f%%\n",
                    static_cast<unsigned long long>(seed + k), runs.back().right,
                    *std::min_element(runs.back().classRates.begin(), runs.back().classRates.end()),
                    runs.back().scribbles);
    }
    std::printf("\nover seeds %llu to %llu, %d drawings per class each\n", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(seed + seeds - 1), perClass);
    std::printf("%-38s %8s %6s %8s\n", "class", "worst", "seed", "mean");
    double worstOfAll = 100;
    for (size_t c = 0; c < runs[0].classes.size(); ++c)
    {
        size_t worst = 0;
        double mean = 0;
        for (size_t k = 0; k < runs.size(); ++k)
        {
            mean += runs[k].classRates[c] / runs.size();
            if (runs[k].classRates[c] < runs[worst].classRates[c])
                worst = k;
        }
        worstOfAll = std::min(worstOfAll, runs[worst].classRates[c]);
        std::printf("%-38s %7.1f%% %6llu %7.1f%%\n", runs[0].classes[c].c_str(), runs[worst].classRates[c],
                    static_cast<unsigned long long>(seed + worst), mean);
    }
    std::printf("\nscribbles taken for a shape                    worst   seed     mean\n");
    for (int k = 0; k < KindCount; ++k)
    {
        size_t worst = 0;
        double mean = 0;
        for (size_t i = 0; i < runs.size(); ++i)
        {
            mean += runs[i].kindRates[k] / runs.size();
            if (runs[i].kindRates[k] > runs[worst].kindRates[k])
                worst = i;
        }
        std::printf("  %-42s %5.1f%% %6llu %7.1f%%\n", kKindNames[k], runs[worst].kindRates[k],
                    static_cast<unsigned long long>(seed + worst), mean);
    }
    double right = 1e9, rightMean = 0, scribbles = 0, scribblesMean = 0;
    for (const SeedResult& r : runs)
    {
        right = std::min(right, r.right);
        rightMean += r.right / runs.size();
        scribbles = std::max(scribbles, r.scribbles);
        scribblesMean += r.scribbles / runs.size();
    }
    std::printf("\nshapes recognised as their class: worst seed %.1f%%, mean %.1f%%; worst class on any seed %.1f%%\n",
                right, rightMean, worstOfAll);
    std::printf("scribbles taken for a shape: worst seed %.1f%%, mean %.1f%%\n", scribbles, scribblesMean);
    std::printf("time per recognition: %.1f us (%ld recognitions)\n", 1e6 * gSeconds / gRecognitions, gRecognitions);
    return 0;
}
