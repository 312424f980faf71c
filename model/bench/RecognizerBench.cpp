// How well and how fast hand-drawn shapes are recognised. Every class is drawn
// by synthetic hand-like ink: jittered points, uneven pen speed, rounded or
// overshooting corners, outlines not quite closed, slight tilt, several sizes
// and aspect ratios, and the common starting corners, directions and stroke
// splits. Scribbles of one to three strokes must come out rejected, or as the
// erase/clear gesture. The same seed always draws the same ink.
//
//   bench_recognizer.exe [drawings per class (default 400)] [seed (default 1)]
#include "BenchClock.h"
#include "MathConstants.h"
#include "ShapeRecognizer.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Pt
{
    double x, y;
};
using Stroke = std::vector<Pt>;
using Drawing = std::vector<Stroke>;

// A small generator of our own, so the ink is the same on every library.
class Random
{
public:
    explicit Random(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return m_state;
    }
    double Uniform(double lo, double hi)
    {
        return lo + (hi - lo) * static_cast<double>(Next() >> 11) / 9007199254740992.0;
    }
    int Int(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    bool Chance(double p) { return Uniform(0, 1) < p; }
    double Normal()
    {
        double s = 0;
        for (int i = 0; i < 4; ++i)
            s += Uniform(-1, 1);
        return s * 0.866; // about unit variance
    }

private:
    uint64_t m_state;
};

// Pen samples along a polyline: the spacing follows an uneven speed, corners
// are cut or overshot, each point wobbles by a few pixels.
Stroke Pen(Random& rnd, const std::vector<Pt>& path, double size)
{
    std::vector<Pt> corners = path;
    // Sloppy corners: a corner is rounded off (cut) or overshot a little.
    for (size_t i = 1; i + 1 < corners.size(); ++i)
    {
        double f = rnd.Uniform(-0.06, 0.06) * size;
        Pt d = {corners[i + 1].x - corners[i - 1].x, corners[i + 1].y - corners[i - 1].y};
        double len = std::hypot(d.x, d.y);
        if (len > 0)
        {
            corners[i].x += -d.y / len * f * 0.5 + rnd.Normal() * 0.02 * size;
            corners[i].y += d.x / len * f * 0.5 + rnd.Normal() * 0.02 * size;
        }
    }
    double jitter = 0.4 + size * rnd.Uniform(0.002, 0.01);
    double speed = rnd.Uniform(2, 10);
    Stroke out;
    Pt drift = {0, 0};
    for (size_t i = 0; i + 1 < corners.size(); ++i)
    {
        Pt a = corners[i], b = corners[i + 1];
        double len = std::hypot(b.x - a.x, b.y - a.y);
        for (double t = 0; t < len;)
        {
            drift.x = drift.x * 0.8 + rnd.Normal() * jitter * 0.5;
            drift.y = drift.y * 0.8 + rnd.Normal() * jitter * 0.5;
            out.push_back({a.x + (b.x - a.x) * t / len + drift.x, a.y + (b.y - a.y) * t / len + drift.y});
            speed = std::fmin(25, std::fmax(1, speed * rnd.Uniform(0.8, 1.25)));
            t += speed;
        }
    }
    out.push_back({corners.back().x + drift.x, corners.back().y + drift.y});
    return out;
}

struct Box
{
    double left, top, width, height;
};

Box RandomBox(Random& rnd, double aspectLo, double aspectHi)
{
    double size = rnd.Uniform(80, 600);
    double aspect = std::exp(rnd.Uniform(std::log(aspectLo), std::log(aspectHi)));
    double w = aspect >= 1 ? size : size * aspect;
    double h = aspect >= 1 ? size / aspect : size;
    return {rnd.Uniform(20, 400), rnd.Uniform(20, 300), w, h};
}

std::vector<Pt> Place(const std::vector<Pt>& unit, const Box& b, double tilt)
{
    double cx = b.left + b.width / 2, cy = b.top + b.height / 2;
    std::vector<Pt> out;
    for (const Pt& u : unit)
    {
        double x = b.left + u.x * b.width - cx, y = b.top + u.y * b.height - cy;
        out.push_back({cx + x * std::cos(tilt) - y * std::sin(tilt), cy + x * std::sin(tilt) + y * std::cos(tilt)});
    }
    return out;
}

// A closed outline from a random corner in a random direction, in one stroke
// or cut at corners into strokes; the end misses or passes the start a little.
Drawing Polygon(Random& rnd, const std::vector<Pt>& unit, double aspectLo, double aspectHi, int maxStrokes)
{
    Box b = RandomBox(rnd, aspectLo, aspectHi);
    std::vector<Pt> v = Place(unit, b, rnd.Uniform(-0.06, 0.06));
    double size = std::fmax(b.width, b.height);
    size_t n = v.size();
    int start = rnd.Int(static_cast<int>(n));
    int step = rnd.Chance(0.5) ? 1 : -1;
    std::vector<Pt> order;
    for (size_t i = 0; i <= n; ++i)
        order.push_back(v[(start + step * static_cast<int>(i) + 4 * static_cast<int>(n)) % n]);
    // not quite closed
    Pt& end = order.back();
    end.x += rnd.Uniform(-0.05, 0.05) * size;
    end.y += rnd.Uniform(-0.05, 0.05) * size;
    int strokes = 1 + rnd.Int(std::min<int>(maxStrokes, static_cast<int>(n)));
    Drawing d;
    if (strokes == 1)
    {
        d.push_back(Pen(rnd, order, size));
        return d;
    }
    for (int s = 0; s < strokes; ++s)
    {
        size_t from = s * n / strokes, to = (s + 1) * n / strokes;
        std::vector<Pt> piece(order.begin() + from, order.begin() + to + 1);
        // People draw separate sides left to right and top to bottom.
        if (piece.front().y > piece.back().y + 1 ||
            (std::fabs(piece.front().y - piece.back().y) <= 1 && piece.front().x > piece.back().x))
            if (rnd.Chance(0.7))
                std::reverse(piece.begin(), piece.end());
        d.push_back(Pen(rnd, piece, size));
    }
    return d;
}

Drawing Ellipse(Random& rnd, double aspectLo, double aspectHi)
{
    Box b = RandomBox(rnd, aspectLo, aspectHi);
    double start = rnd.Uniform(0, 2 * kPi);
    double dir = rnd.Chance(0.5) ? 1 : -1;
    double sweep = 2 * kPi * rnd.Uniform(0.95, 1.08);
    std::vector<Pt> unit;
    for (int i = 0; i <= 48; ++i)
    {
        double a = start + dir * sweep * i / 48;
        unit.push_back({0.5 + 0.5 * std::cos(a), 0.5 - 0.5 * std::sin(a)});
    }
    return {Pen(rnd, Place(unit, b, rnd.Uniform(-0.08, 0.08)), std::fmax(b.width, b.height))};
}

Drawing Line(Random& rnd)
{
    double angle = rnd.Uniform(0, 2 * kPi);
    // Lines are drawn mostly level, upright or at 45 degrees.
    if (rnd.Chance(0.7))
        angle = rnd.Int(8) * kPi / 4 + rnd.Uniform(-0.08, 0.08);
    double len = rnd.Uniform(80, 600);
    Pt c = {rnd.Uniform(300, 500), rnd.Uniform(300, 500)};
    Pt a = {c.x - len / 2 * std::cos(angle), c.y - len / 2 * std::sin(angle)};
    Pt b = {c.x + len / 2 * std::cos(angle), c.y + len / 2 * std::sin(angle)};
    return {Pen(rnd, {a, b}, len)};
}

// Arrows: kind 0 head at the end, 1 head drawn first, 2 double.
Drawing Arrow(Random& rnd, int kind)
{
    double angle = rnd.Chance(0.6) ? rnd.Int(8) * kPi / 4 + rnd.Uniform(-0.1, 0.1) : rnd.Uniform(0, 2 * kPi);
    double len = rnd.Uniform(120, 600);
    double head = len * rnd.Uniform(0.18, 0.3);
    double spread = rnd.Uniform(0.4, 0.65);
    Pt c = {rnd.Uniform(300, 500), rnd.Uniform(300, 500)};
    Pt tail = {c.x - len / 2 * std::cos(angle), c.y - len / 2 * std::sin(angle)};
    Pt tip = {c.x + len / 2 * std::cos(angle), c.y + len / 2 * std::sin(angle)};
    auto barb = [&](Pt at, double dirAngle, int side) {
        double a = dirAngle + kPi + side * spread;
        return Pt{at.x + head * std::cos(a), at.y + head * std::sin(a)};
    };
    Pt b1 = barb(tip, angle, 1), b2 = barb(tip, angle, -1);
    Pt c1 = barb(tail, angle + kPi, 1), c2 = barb(tail, angle + kPi, -1);
    if (rnd.Chance(0.5))
        std::swap(b1, b2);
    if (rnd.Chance(0.5))
        std::swap(c1, c2);
    bool one = rnd.Chance(0.4);
    Drawing d;
    if (kind == 0)
    {
        if (one)
            d.push_back(Pen(rnd, {tail, tip, b1, tip, b2}, len));
        else
        {
            d.push_back(Pen(rnd, {tail, tip}, len));
            if (rnd.Chance(0.6))
                d.push_back(Pen(rnd, {b1, tip, b2}, len));
            else
            {
                d.push_back(Pen(rnd, {b1, tip}, len));
                d.push_back(Pen(rnd, {b2, tip}, len));
            }
        }
    }
    else if (kind == 1)
    {
        if (one)
            d.push_back(Pen(rnd, {b1, tip, b2, tip, tail}, len));
        else
        {
            d.push_back(Pen(rnd, {tip, tail}, len));
            d.push_back(Pen(rnd, {b1, tip, b2}, len));
        }
    }
    else
    {
        if (one)
            d.push_back(Pen(rnd, {c1, tail, c2, tail, tip, b1, tip, b2}, len));
        else
        {
            d.push_back(Pen(rnd, {tail, tip}, len));
            d.push_back(Pen(rnd, {b1, tip, b2}, len));
            d.push_back(Pen(rnd, {c1, tail, c2}, len));
        }
    }
    return d;
}

Drawing Cross(Random& rnd)
{
    Box b = RandomBox(rnd, 0.6, 1.6);
    Pt tl = {b.left, b.top}, tr = {b.left + b.width, b.top}, br = {b.left + b.width, b.top + b.height},
       bl = {b.left, b.top + b.height};
    double size = std::fmax(b.width, b.height);
    Drawing d = {Pen(rnd, rnd.Chance(0.7) ? std::vector<Pt>{tl, br} : std::vector<Pt>{br, tl}, size),
                 Pen(rnd, rnd.Chance(0.7) ? std::vector<Pt>{tr, bl} : std::vector<Pt>{bl, tr}, size)};
    if (rnd.Chance(0.5))
        std::swap(d[0], d[1]);
    return d;
}

// Scribbles: fast back-and-forth hatching and loops, one to three strokes.
Drawing Scribble(Random& rnd)
{
    int strokes = 1 + rnd.Int(3);
    Box b = RandomBox(rnd, 0.5, 2.0);
    double size = std::fmax(b.width, b.height);
    Drawing d;
    for (int s = 0; s < strokes; ++s)
    {
        std::vector<Pt> path;
        int turns = 6 + rnd.Int(12);
        bool loops = rnd.Chance(0.5);
        bool across = rnd.Chance(0.5);
        for (int i = 0; i <= turns; ++i)
        {
            double u = static_cast<double>(i) / turns + rnd.Uniform(-0.05, 0.05);
            double v = loops ? rnd.Uniform(0, 1) : (i % 2 ? rnd.Uniform(0.75, 1) : rnd.Uniform(0, 0.25));
            if (loops)
                u = rnd.Uniform(0, 1);
            Pt p = across ? Pt{b.left + u * b.width, b.top + v * b.height}
                          : Pt{b.left + v * b.width, b.top + u * b.height};
            path.push_back(p);
        }
        d.push_back(Pen(rnd, path, size));
    }
    return d;
}

// The recogniser's input in window pixels.
std::vector<uint16_t> Buffer(const Drawing& d)
{
    std::vector<uint16_t> v;
    for (const Stroke& s : d)
    {
        v.push_back(kRecognizerStrokeStart);
        for (const Pt& p : s)
        {
            v.push_back(static_cast<uint16_t>(std::lround(std::fmax(0, p.x + 1000))));
            v.push_back(static_cast<uint16_t>(std::lround(std::fmax(0, p.y + 1000))));
        }
    }
    v.insert(v.end(), 4, kRecognizerInkEnd);
    return v;
}

struct ShapeClass
{
    const char* name;
    std::vector<int> codes; // any of these is right
    Drawing (*draw)(Random&);
};

const std::vector<Pt> kUp = {{0.5, 0}, {1, 1}, {0, 1}};
const std::vector<Pt> kDown = {{0, 0}, {1, 0}, {0.5, 1}};
const std::vector<Pt> kLeft = {{0, 0.5}, {1, 0}, {1, 1}};
const std::vector<Pt> kRight = {{0, 0}, {1, 0.5}, {0, 1}};
const std::vector<Pt> kRtBR = {{1, 0}, {1, 1}, {0, 1}};
const std::vector<Pt> kRtBL = {{0, 0}, {0, 1}, {1, 1}};
const std::vector<Pt> kRtTR = {{0, 0}, {1, 0}, {1, 1}};
const std::vector<Pt> kRtTL = {{0, 0}, {1, 0}, {0, 1}};
const std::vector<Pt> kRect = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const std::vector<Pt> kDiamond = {{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}};
const std::vector<Pt> kParallel = {{0.3, 0}, {1, 0}, {0.7, 1}, {0, 1}};

const ShapeClass kClasses[] = {
    {"ellipse", {ShapeEllipse, ShapeEllipse2}, [](Random& r) { return Ellipse(r, 0.33, 3.0); }},
    {"rectangle", {ShapeRectangle, ShapeRectangle2}, [](Random& r) { return Polygon(r, kRect, 0.33, 3.0, 4); }},
    {"triangle up", {ShapeTriangleUp, ShapeTriangleUp2}, [](Random& r) { return Polygon(r, kUp, 0.5, 2.0, 3); }},
    {"triangle down",
     {ShapeTriangleDown, ShapeTriangleDown2},
     [](Random& r) { return Polygon(r, kDown, 0.5, 2.0, 3); }},
    {"triangle left",
     {ShapeTriangleLeft, ShapeTriangleLeft2},
     [](Random& r) { return Polygon(r, kLeft, 0.5, 2.0, 3); }},
    {"triangle right",
     {ShapeTriangleRight, ShapeTriangleRight2},
     [](Random& r) { return Polygon(r, kRight, 0.5, 2.0, 3); }},
    {"right triangle, corner bottom right",
     {ShapeRightTriangleBR},
     [](Random& r) { return Polygon(r, kRtBR, 0.5, 2.0, 3); }},
    {"right triangle, corner bottom left",
     {ShapeRightTriangleBL},
     [](Random& r) { return Polygon(r, kRtBL, 0.5, 2.0, 3); }},
    {"right triangle, corner top right",
     {ShapeRightTriangleTR},
     [](Random& r) { return Polygon(r, kRtTR, 0.5, 2.0, 3); }},
    {"right triangle, corner top left",
     {ShapeRightTriangleTL},
     [](Random& r) { return Polygon(r, kRtTL, 0.5, 2.0, 3); }},
    {"diamond", {ShapeDiamond}, [](Random& r) { return Polygon(r, kDiamond, 0.6, 1.6, 2); }},
    {"parallelogram", {ShapeParallelogram}, [](Random& r) { return Polygon(r, kParallel, 1.0, 2.5, 4); }},
    {"line", {ShapeLine}, Line},
    {"arrow", {ShapeArrow}, [](Random& r) { return Arrow(r, 0); }},
    {"arrow drawn from its head", {ShapeArrowReversed}, [](Random& r) { return Arrow(r, 1); }},
    {"double arrow", {ShapeDoubleArrow}, [](Random& r) { return Arrow(r, 2); }},
    {"clear gesture (large cross)", {ShapeClearGesture}, Cross},
};

// The template matcher's own first code for the last drawing, beside the
// whole recogniser's, so that no answer it got right goes unnoticed when lost.
int gMatcherCode = 0;

// Code of the first candidate, 0 when there is none.
int Recognise(const Drawing& d, double& seconds)
{
    std::vector<uint16_t> v = Buffer(d);
    const uint16_t* codes = nullptr;
    const int16_t* box = nullptr;
    double t0 = Now();
    int n = RecognizeStrokes(v.data(), static_cast<int>(v.size()), &codes, &box);
    seconds += Now() - t0;
    int code = n > 0 ? codes[0] : 0;
    v = Buffer(d);
    n = MatchStrokes(v.data(), static_cast<int>(v.size()), &codes, &box);
    gMatcherCode = n > 0 ? codes[0] : 0;
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    int perClass = argc > 1 ? std::atoi(argv[1]) : 400;
    uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    if (perClass <= 0)
        perClass = 400;
    InitRecognizer();
    Random rnd(seed);
    double seconds = 0;
    long recognitions = 0, right = 0, total = 0, lost = 0;
    long byStrokes[5][2] = {}; // right, drawn; 4 stands for 4 and more
    std::printf("%-38s %7s  %s\n", "class", "right", "most frequent wrong answer");
    for (const ShapeClass& c : kClasses)
    {
        int ok = 0;
        std::vector<int> wrong(0x10000, 0);
        for (int i = 0; i < perClass; ++i)
        {
            Drawing d = c.draw(rnd);
            int code = Recognise(d, seconds);
            ++recognitions;
            bool hit = false, matcherHit = false;
            for (int want : c.codes)
            {
                hit = hit || code == want;
                matcherHit = matcherHit || gMatcherCode == want;
            }
            lost += matcherHit && !hit;
            long* tally = byStrokes[std::min<size_t>(d.size(), 4)];
            ++tally[1];
            if (hit)
            {
                ++ok;
                ++tally[0];
            }
            else
                ++wrong[code];
        }
        int worst = 0;
        for (int k = 1; k < 0x10000; ++k)
            if (wrong[k] > wrong[worst])
                worst = k;
        std::printf("%-38s %6.1f%%", c.name, 100.0 * ok / perClass);
        if (wrong[worst] > 0)
            std::printf("  0x%04X (%d)", worst, wrong[worst]);
        std::printf("\n");
        right += ok;
        total += perClass;
    }
    int scribbles = perClass * 2, rejected = 0, gesture = 0, other = 0;
    std::vector<int> otherCodes(0x10000, 0);
    for (int i = 0; i < scribbles; ++i)
    {
        int code = Recognise(Scribble(rnd), seconds);
        ++recognitions;
        if (code == 0 || code == ShapeRejected)
            ++rejected;
        else if (code == ShapeClearGesture)
            ++gesture;
        else
        {
            ++other;
            ++otherCodes[code];
        }
    }
    std::printf("\nshapes recognised as their class: %.1f%% of %ld\n", 100.0 * right / total, total);
    std::printf("  right answers of the template matcher alone lost: %ld\n", lost);
    for (int s = 1; s <= 4; ++s)
        if (byStrokes[s][1] > 0)
            std::printf("  drawn in %d%s stroke(s): %.1f%% of %ld\n", s, s == 4 ? " or more" : "",
                        100.0 * byStrokes[s][0] / byStrokes[s][1], byStrokes[s][1]);
    std::printf("scribbles rejected: %.1f%%, taken as the erase/clear gesture: %.1f%%, made a shape: %.1f%% (of %d)\n",
                100.0 * rejected / scribbles, 100.0 * gesture / scribbles, 100.0 * other / scribbles, scribbles);
    for (int k = 0; k < 0x10000; ++k)
        if (otherCodes[k] > 0)
            std::printf("  scribble made 0x%04X: %d\n", k, otherCodes[k]);
    std::printf("time per recognition: %.1f us (%ld recognitions)\n", 1e6 * seconds / recognitions, recognitions);
    return 0;
}
