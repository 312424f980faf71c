#include "PictureDraw.h"

#include <windows.h>

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <utility>

using namespace Gdiplus;

namespace {

// Everything is drawn in a 48 x 48 design box scaled to the target size.
const REAL kBox = 48.0f;
const uint32_t kWhite = 0xFFFFFF;
const uint32_t kOutline = 0x463A34; // the style's dark grey (COLORREF)

Color Col(uint32_t c, BYTE a = 255)
{
    return Color(a, static_cast<BYTE>(c & 0xFF), static_cast<BYTE>((c >> 8) & 0xFF),
                 static_cast<BYTE>((c >> 16) & 0xFF));
}

// A darker shade for outlines; black and very dark colours get a grey instead,
// so that the outline still shows and the fill stays the dominant colour.
uint32_t Edge(uint32_t c)
{
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    if (r + g + b < 120)
        return 0x707070;
    return static_cast<uint32_t>(r * 6 / 10) | (static_cast<uint32_t>(g * 6 / 10) << 8) |
           (static_cast<uint32_t>(b * 6 / 10) << 16);
}

uint32_t Lighter(uint32_t c)
{
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return static_cast<uint32_t>(r + (255 - r) * 6 / 10) | (static_cast<uint32_t>(g + (255 - g) * 6 / 10) << 8) |
           (static_cast<uint32_t>(b + (255 - b) * 6 / 10) << 16);
}

class Painter
{
public:
    explicit Painter(Graphics& g) : m_g(g) {}

    void FillRect(uint32_t c, REAL x, REAL y, REAL w, REAL h, BYTE a = 255)
    {
        SolidBrush b(Col(c, a));
        m_g.FillRectangle(&b, x, y, w, h);
    }
    void FrameRect(uint32_t c, REAL x, REAL y, REAL w, REAL h, REAL width = 2.0f)
    {
        Pen p(Col(c), width);
        p.SetLineJoin(LineJoinRound);
        m_g.DrawRectangle(&p, x, y, w, h);
    }
    void Box(uint32_t fill, uint32_t edge, REAL x, REAL y, REAL w, REAL h, REAL width = 2.0f, BYTE a = 255)
    {
        FillRect(fill, x, y, w, h, a);
        FrameRect(edge, x, y, w, h, width);
    }
    void RoundBox(uint32_t fill, uint32_t edge, REAL x, REAL y, REAL w, REAL h, REAL r, REAL width = 2.0f, BYTE a = 255)
    {
        GraphicsPath path;
        path.AddArc(x, y, 2 * r, 2 * r, 180, 90);
        path.AddArc(x + w - 2 * r, y, 2 * r, 2 * r, 270, 90);
        path.AddArc(x + w - 2 * r, y + h - 2 * r, 2 * r, 2 * r, 0, 90);
        path.AddArc(x, y + h - 2 * r, 2 * r, 2 * r, 90, 90);
        path.CloseFigure();
        SolidBrush b(Col(fill, a));
        m_g.FillPath(&b, &path);
        if (width > 0)
        {
            Pen p(Col(edge), width);
            m_g.DrawPath(&p, &path);
        }
    }
    void Line(uint32_t c, REAL width, REAL x1, REAL y1, REAL x2, REAL y2, BYTE a = 255)
    {
        Pen p(Col(c, a), width);
        p.SetStartCap(LineCapRound);
        p.SetEndCap(LineCapRound);
        m_g.DrawLine(&p, x1, y1, x2, y2);
    }
    void DashLine(uint32_t c, REAL width, REAL x1, REAL y1, REAL x2, REAL y2)
    {
        Pen p(Col(c), width);
        p.SetDashStyle(DashStyleDash);
        m_g.DrawLine(&p, x1, y1, x2, y2);
    }
    void Poly(uint32_t fill, uint32_t edge, std::initializer_list<PointF> pts, REAL width = 2.0f, BYTE a = 255)
    {
        std::vector<PointF> v(pts);
        PolyV(fill, edge, v, width, a);
    }
    void PolyV(uint32_t fill, uint32_t edge, const std::vector<PointF>& v, REAL width = 2.0f, BYTE a = 255)
    {
        SolidBrush b(Col(fill, a));
        m_g.FillPolygon(&b, v.data(), static_cast<INT>(v.size()));
        if (width > 0)
        {
            Pen p(Col(edge), width);
            p.SetLineJoin(LineJoinRound);
            m_g.DrawPolygon(&p, v.data(), static_cast<INT>(v.size()));
        }
    }
    void PolyLine(uint32_t c, REAL width, std::initializer_list<PointF> pts)
    {
        std::vector<PointF> v(pts);
        Pen p(Col(c), width);
        p.SetStartCap(LineCapRound);
        p.SetEndCap(LineCapRound);
        p.SetLineJoin(LineJoinRound);
        m_g.DrawLines(&p, v.data(), static_cast<INT>(v.size()));
    }
    void Curve(uint32_t c, REAL width, std::initializer_list<PointF> pts)
    {
        std::vector<PointF> v(pts);
        Pen p(Col(c), width);
        p.SetStartCap(LineCapRound);
        p.SetEndCap(LineCapRound);
        m_g.DrawCurve(&p, v.data(), static_cast<INT>(v.size()));
    }
    void Disc(uint32_t fill, uint32_t edge, REAL cx, REAL cy, REAL r, REAL width = 2.0f, BYTE a = 255)
    {
        SolidBrush b(Col(fill, a));
        m_g.FillEllipse(&b, cx - r, cy - r, 2 * r, 2 * r);
        if (width > 0)
        {
            Pen p(Col(edge), width);
            m_g.DrawEllipse(&p, cx - r, cy - r, 2 * r, 2 * r);
        }
    }
    void Ring(uint32_t c, REAL width, REAL cx, REAL cy, REAL r)
    {
        Pen p(Col(c), width);
        m_g.DrawEllipse(&p, cx - r, cy - r, 2 * r, 2 * r);
    }
    void Arc(uint32_t c, REAL width, REAL cx, REAL cy, REAL r, REAL start, REAL sweep)
    {
        Pen p(Col(c), width);
        p.SetStartCap(LineCapRound);
        p.SetEndCap(LineCapRound);
        m_g.DrawArc(&p, cx - r, cy - r, 2 * r, 2 * r, start, sweep);
    }
    // A filled arrow head whose tip lies at (x, y), pointing along (dx, dy).
    void Head(uint32_t c, REAL x, REAL y, REAL dx, REAL dy, REAL size)
    {
        const REAL len = std::sqrt(dx * dx + dy * dy);
        dx /= len;
        dy /= len;
        const REAL bx = x - dx * size, by = y - dy * size;
        Poly(c, c,
             {PointF(x, y), PointF(bx - dy * size * 0.6f, by + dx * size * 0.6f),
              PointF(bx + dy * size * 0.6f, by - dx * size * 0.6f)},
             1.0f);
    }
    // Letters are drawn with the table's own strokes, not a font: the pictures then
    // come out the same whatever fonts the machine has.
    void Text(uint32_t c, const char* text, REAL x, REAL y, REAL w, REAL h, REAL em)
    {
        const int n = static_cast<int>(std::strlen(text));
        if (n == 0)
            return;
        const REAL u = std::min({w * 0.9f / (n * 10 - 2), h * 0.9f / 12, em / 14});
        const REAL left = x + (w - (n * 10 - 2) * u) / 2, top = y + (h - 12 * u) / 2;
        Pen pen(Col(c), std::max(u * 1.9f, 1.2f));
        pen.SetStartCap(LineCapRound);
        pen.SetEndCap(LineCapRound);
        pen.SetLineJoin(LineJoinRound);
        for (int i = 0; i < n; ++i)
        {
            const char* strokes = GlyphStrokes(text[i]);
            std::vector<PointF> line;
            auto flush = [&]() {
                if (line.size() >= 2)
                    m_g.DrawLines(&pen, line.data(), static_cast<INT>(line.size()));
                line.clear();
            };
            for (const char* q = strokes; *q; ++q)
            {
                if (*q == '|')
                {
                    flush();
                    continue;
                }
                // Points are pairs of letters: x from 'a' (0) to 'i' (8), y from 'a' (0) to 'm' (12).
                const REAL gx = static_cast<REAL>(q[0] - 'a'), gy = static_cast<REAL>(q[1] - 'a');
                line.emplace_back(left + (i * 10 + gx) * u, top + gy * u);
                ++q;
            }
            flush();
        }
    }

    static const char* GlyphStrokes(char ch)
    {
        switch (ch)
        {
        case '0':
        case 'O':
            return "eaicikemakacea";
        case '1':
            return "ccealem|cmgm";
        case '2':
            return "acbafaicieamim";
        case '3':
            return "abbafaicieggdg|gg"
                   "iiikgmbmal";
        case '4':
            return "gmgaaiii";
        case '5':
            return "iaaaafgfihikgmam";
        case '6':
            return "hadaaeakcmgmikihgfag";
        case '7':
            return "aaiadm";
        case '8':
            return "eahbhfegbfbbea|egiiilemalaieg";
        case '9':
            return "igchafacdagaicihfmbm";
        case 'A':
            return "amea"
                   "im|bigi";
        case 'W':
            return "aacmeegmia";
        case 'X':
            return "aaim|iaam";
        case 'P':
            return "amaagaicieggag";
        case 'D':
            return "aaamfmijidfaaa";
        case 'F':
            return "iaaaam|aggg";
        case 'V':
            return "aaemia";
        case 'E':
            return "iaaaamim|aggg";
        case 's':
            return "hffecfagcgghikgmbm";
        case 'c':
            return "iffecfagakcmgmil";
        case '?':
            return "adbahaidegei|elem";
        case 'i':
            return "efem|ebec";
        case '/':
            return "habm";
        default:
            return "";
        }
    }

    Graphics& G() { return m_g; }

private:
    Graphics& m_g;
};

// ---- pens ----------------------------------------------------------------------

// A pen lying along the x axis with its tip at the origin, pointing to -x.
void DrawPenBody(Painter& p, PenLook look, uint32_t colour, REAL length)
{
    const uint32_t edge = Edge(colour);
    switch (look)
    {
    case PenLook::Marker: {
        const BYTE a = 175; // markers are translucent
        p.Poly(colour, edge, {PointF(0, -3), PointF(9, -7), PointF(9, 7), PointF(0, 5)}, 1.2f, a);
        p.Box(colour, edge, 9, -8, length - 9, 16, 1.2f, a);
        p.FillRect(kOutline, length - 4, -8, 4, 16, 200);
        break;
    }
    case PenLook::TwoColour:
    case PenLook::Water: {
        // The back colour shows as a rim around the face colour.
        const uint32_t back = look == PenLook::Water ? 0xFFC8A0 : 0xE8E8E8;
        p.Poly(back, kOutline, {PointF(0, 0), PointF(11, -7), PointF(11, 7)}, 1.2f);
        p.Box(back, kOutline, 11, -7, length - 11, 14, 1.2f);
        p.Poly(colour, colour, {PointF(2, 0), PointF(11, -4.5f), PointF(11, 4.5f)}, 0.5f);
        p.FillRect(colour, 11, -4.5f, length - 14, 9);
        if (look == PenLook::Water)
            p.Disc(0xFFC8A0, kOutline, length - 2, 0, 3.5f, 1.0f);
        break;
    }
    default: {
        // Pen, figure pen: a wooden cone, a nib in the ink colour, the body in it too.
        const REAL h = look == PenLook::Figure ? 5.0f : 6.0f;
        p.Poly(0xA8D8F0, kOutline, {PointF(0, 0), PointF(10, -h), PointF(10, h)}, 1.2f);
        p.Poly(colour, edge, {PointF(0, 0), PointF(4, -h * 0.4f), PointF(4, h * 0.4f)}, 0.8f);
        p.Box(colour, edge, 10, -h, length - 14, 2 * h, 1.5f);
        p.Box(0xB0B0B0, kOutline, length - 4, -h, 4, 2 * h, 1.2f);
        break;
    }
    }
}

void DrawPen(Painter& p, const PictureSpec& s)
{
    Graphics& g = p.G();
    const GraphicsState saved = g.Save();
    switch (s.penUse)
    {
    case PenUse::Button:
        g.TranslateTransform(7, 41);
        g.RotateTransform(-45);
        DrawPenBody(p, s.penLook, s.colour, 46);
        break;
    case PenUse::Large:
        p.Curve(s.colour, 4.0f, {PointF(4, 44), PointF(12, 38), PointF(20, 44), PointF(28, 38)});
        p.Curve(Edge(s.colour), 1.0f, {PointF(4, 46.5f), PointF(12, 40.5f), PointF(20, 46.5f), PointF(28, 40.5f)});
        g.TranslateTransform(14, 34);
        g.RotateTransform(-45);
        DrawPenBody(p, s.penLook, s.colour, 40);
        break;
    case PenUse::Cursor:
        // Loaded as an icon, the pointer acts at the centre: the tip goes there.
        g.TranslateTransform(24, 24);
        g.RotateTransform(-45);
        DrawPenBody(p, s.penLook, s.colour, 32);
        break;
    case PenUse::Direction:
        g.TranslateTransform(24, 24);
        g.RotateTransform(45);
        DrawPenBody(p, s.penLook, s.colour, 32);
        break;
    }
    g.Restore(saved);
    if (s.penLook == PenLook::Figure && (s.penUse == PenUse::Button || s.penUse == PenUse::Large))
    {
        // The figure it draws, in its colour on a light ground.
        p.Box(0xF4F4F4, kOutline, 26, 30, 18, 14, 1.0f);
        p.FrameRect(s.colour, 29, 33, 12, 8, 2.5f);
    }
}

// ---- shapes ----------------------------------------------------------------------

void DrawShape(Painter& p, uint32_t c, int param)
{
    const bool fill = param >= 1000;
    const int index = param % 1000;
    const uint32_t edge = Edge(c);
    switch (index)
    {
    case 1: // horizontal or vertical line
        p.Line(c, 3, 6, 30, 42, 30);
        p.Line(kOutline, 1.5f, 6, 12, 6, 30);
        p.Line(kOutline, 1.5f, 6, 30, 12, 30);
        return;
    case 2:
        p.Line(c, 3, 8, 40, 40, 8);
        return;
    case 3:
        p.Line(c, 3, 6, 30, 36, 30);
        p.Head(c, 44, 30, 1, 0, 10);
        p.Line(kOutline, 1.5f, 6, 12, 6, 30);
        return;
    case 4:
        p.Line(c, 3, 12, 24, 36, 24);
        p.Head(c, 44, 24, 1, 0, 10);
        p.Head(c, 4, 24, -1, 0, 10);
        return;
    case 5:
        p.Line(c, 3, 6, 42, 34, 14);
        p.Head(c, 42, 6, 1, -1, 12);
        return;
    case 6:
        p.Line(c, 3, 12, 36, 36, 12);
        p.Head(c, 42, 6, 1, -1, 11);
        p.Head(c, 6, 42, -1, 1, 11);
        return;
    default:
        break;
    }
    const std::vector<OutlinePart> parts = ReadShapeOutline(index);
    const uint32_t inside = fill ? c : 0xFFFFFF;
    const BYTE a = fill ? 255 : 200;
    // The 200 x 200 design box of the outlines maps onto 5..43.
    auto map = [](int v) { return 5.0f + v * 38.0f / 200.0f; };
    for (const OutlinePart& part : parts)
    {
        if (part.ellipse || part.rectangle)
        {
            const REAL x = map(part.x), y = map(part.y), w = part.w * 38.0f / 200.0f, h = part.h * 38.0f / 200.0f;
            if (part.ellipse)
            {
                SolidBrush b(Col(inside, a));
                p.G().FillEllipse(&b, x, y + h * 0.12f, w, h * 0.76f);
                Pen pen(Col(fill ? edge : c), 2.5f);
                p.G().DrawEllipse(&pen, x, y + h * 0.12f, w, h * 0.76f);
            }
            else
            {
                p.FillRect(inside, x, y + h * 0.12f, w, h * 0.76f, a);
                p.FrameRect(fill ? edge : c, x, y + h * 0.12f, w, h * 0.76f, 2.5f);
            }
            continue;
        }
        std::vector<PointF> v;
        for (const auto& pt : part.points)
            v.emplace_back(map(pt.first), map(pt.second));
        if (v.size() >= 3)
            p.PolyV(inside, fill ? edge : c, v, 2.5f, a);
    }
}

// ---- symbols -----------------------------------------------------------------------

void Picture(Painter& p, uint32_t frame, REAL x, REAL y, REAL w, REAL h)
{
    p.Box(0xF0E6C8, frame, x, y, w, h, 2.0f);
    p.Poly(0x3C9650, 0x3C9650,
           {PointF(x + 2, y + h - 2), PointF(x + w * 0.35f, y + h * 0.4f), PointF(x + w * 0.6f, y + h * 0.7f),
            PointF(x + w * 0.75f, y + h * 0.5f), PointF(x + w - 2, y + h - 2)},
           0.5f);
    p.Disc(0x28C8F0, 0x28C8F0, x + w * 0.72f, y + h * 0.3f, h * 0.12f, 0);
}

void PageShape(Painter& p, uint32_t edge, REAL x, REAL y, REAL w, REAL h)
{
    p.Poly(kWhite, edge,
           {PointF(x, y), PointF(x + w - 8, y), PointF(x + w, y + 8), PointF(x + w, y + h), PointF(x, y + h)}, 2.0f);
    p.PolyLine(edge, 1.5f, {PointF(x + w - 8, y), PointF(x + w - 8, y + 8), PointF(x + w, y + 8)});
}

void BlockArrow(Painter& p, uint32_t c, REAL angle)
{
    Graphics& g = p.G();
    const GraphicsState s = g.Save();
    g.TranslateTransform(24, 24);
    g.RotateTransform(angle);
    p.Poly(c, Edge(c),
           {PointF(20, 0), PointF(2, -17), PointF(2, -7), PointF(-19, -7), PointF(-19, 7), PointF(2, 7), PointF(2, 17)},
           1.5f);
    g.Restore(s);
}

void Chevron(Painter& p, uint32_t c, REAL cx, REAL angle)
{
    Graphics& g = p.G();
    const GraphicsState s = g.Save();
    g.TranslateTransform(cx, 24);
    g.RotateTransform(angle);
    p.PolyLine(c, 6, {PointF(-6, -14), PointF(6, 0), PointF(-6, 14)});
    g.Restore(s);
}

void Gear(Painter& p, uint32_t c)
{
    std::vector<PointF> v;
    for (int i = 0; i < 32; ++i)
    {
        const double a = i * 3.14159265358979 / 16;
        const REAL r = (i / 2) % 2 == 0 ? 21.0f : 15.5f;
        v.emplace_back(24 + static_cast<REAL>(r * std::cos(a)), 24 + static_cast<REAL>(r * std::sin(a)));
    }
    p.PolyV(c, Edge(c), v, 1.5f);
    p.Disc(kWhite, Edge(c), 24, 24, 7, 1.5f);
}

void Magnifier(Painter& p, uint32_t c)
{
    p.Line(c, 7, 30, 30, 43, 43);
    p.Disc(0xF8E0C0, c, 20, 20, 14, 4, 230);
}

void Camera(Painter& p, uint32_t c)
{
    p.RoundBox(c, c, 4, 14, 40, 28, 4, 1.5f);
    p.Poly(c, c, {PointF(14, 14), PointF(18, 8), PointF(30, 8), PointF(34, 14)}, 1.0f);
    p.Disc(0xE0C080, kWhite, 24, 28, 9, 3);
    p.Disc(kWhite, kWhite, 38, 19, 2, 0);
}

void Monitor(Painter& p, uint32_t c)
{
    p.Box(0xF0D8A8, c, 4, 6, 40, 28, 3);
    p.FillRect(c, 20, 34, 8, 6);
    p.FillRect(c, 12, 40, 24, 3);
}

void Window(Painter& p, uint32_t c)
{
    p.Box(kWhite, c, 4, 8, 40, 32, 2);
    p.FillRect(c, 4, 8, 40, 8);
    p.FillRect(kWhite, 36, 10, 5, 4);
}

void Folder(Painter& p, uint32_t c, bool open)
{
    const uint32_t e = Edge(c);
    p.Poly(c, e, {PointF(4, 10), PointF(18, 10), PointF(22, 14), PointF(42, 14), PointF(42, 40), PointF(4, 40)}, 2);
    if (open)
        p.Poly(Lighter(c), e, {PointF(10, 20), PointF(46, 20), PointF(40, 40), PointF(4, 40)}, 2);
    else
        p.FillRect(Lighter(c), 6, 18, 34, 3);
}

void Floppy(Painter& p, uint32_t c)
{
    p.Poly(c, Edge(c), {PointF(6, 6), PointF(36, 6), PointF(42, 12), PointF(42, 42), PointF(6, 42)}, 2);
    p.FillRect(0xE0E0E0, 14, 6, 18, 12);
    p.FillRect(c, 26, 8, 4, 8);
    p.FillRect(kWhite, 12, 26, 24, 16);
    p.Line(0xA0A0A0, 1.5f, 16, 31, 32, 31);
    p.Line(0xA0A0A0, 1.5f, 16, 36, 32, 36);
}

void Eraser(Painter& p, uint32_t c, int size)
{
    if (size > 0)
    {
        // The area one stroke of the eraser takes, growing with the size.
        static const REAL kSide[5] = {0, 12, 22, 32, 42};
        const REAL s = kSide[size];
        p.RoundBox(0xD2C0F8, c, 24 - s / 2, 24 - s / 2, s, s, s / 6, 2.0f);
        p.FillRect(c, 24 - s / 2, 24 + s / 8, s, s / 4);
        return;
    }
    Graphics& g = p.G();
    const GraphicsState st = g.Save();
    g.TranslateTransform(24, 26);
    g.RotateTransform(-35);
    p.RoundBox(0xD2C0F8, kOutline, -20, -9, 18, 18, 3, 1.5f);
    p.Box(c, kOutline, -2, -9, 22, 18, 1.5f);
    g.Restore(st);
}

void Pointer(Painter& p, uint32_t c)
{
    p.Poly(
        kWhite, c,
        {PointF(8, 6), PointF(8, 38), PointF(16, 30), PointF(22, 43), PointF(28, 40), PointF(22, 28), PointF(33, 28)},
        2.5f);
}

void Selection(Painter& p, uint32_t c)
{
    Pen pen(Col(c), 2.5f);
    pen.SetDashStyle(DashStyleDash);
    p.G().DrawRectangle(&pen, 6.0f, 8.0f, 36.0f, 32.0f);
}

void Squiggle(Painter& p, uint32_t c)
{
    p.Curve(c, 4, {PointF(5, 32), PointF(13, 16), PointF(21, 30), PointF(29, 16), PointF(37, 30), PointF(43, 18)});
}

void Lock(Painter& p, uint32_t c, bool open)
{
    if (open)
        p.Arc(kOutline, 4, 30, 16, 9, 180, 200);
    else
        p.Arc(kOutline, 4, 24, 18, 10, 180, 180);
    p.Line(kOutline, 4, open ? 21.0f : 14.0f, 18, open ? 21.0f : 14.0f, 24);
    if (!open)
        p.Line(kOutline, 4, 34, 18, 34, 24);
    p.RoundBox(c, Edge(c), 8, 22, 32, 22, 3, 2);
    p.Disc(kOutline, kOutline, 24, 31, 3, 0);
    p.FillRect(kOutline, 23, 31, 2, 7);
}

void TwoSquares(Painter& p, uint32_t c, bool frontFilled)
{
    if (frontFilled)
    {
        p.Box(kWhite, kOutline, 6, 6, 24, 24, 2);
        p.Box(c, Edge(c), 18, 18, 24, 24, 2);
    }
    else
    {
        p.Box(c, Edge(c), 6, 6, 24, 24, 2);
        p.Box(kWhite, kOutline, 18, 18, 24, 24, 2, 170);
    }
}

void Hand(Painter& p, uint32_t c, bool grab)
{
    const uint32_t skin = 0xB4D2FA;
    if (grab)
    {
        p.RoundBox(skin, c, 8, 16, 32, 26, 8, 2.5f);
        for (int i = 0; i < 4; ++i)
            p.RoundBox(skin, c, 9.0f + i * 7.5f, 10, 7.5f, 14, 3.5f, 2.0f);
        return;
    }
    // Finger up at (17, 4): the hot spot of the pointing hand.
    p.RoundBox(skin, c, 13, 3, 8, 24, 4, 2.0f);
    p.RoundBox(skin, c, 10, 20, 30, 24, 7, 2.5f);
    p.Line(c, 1.5f, 26, 22, 26, 28);
    p.Line(c, 1.5f, 33, 22, 33, 28);
    p.RoundBox(skin, c, 13, 3, 8, 20, 4, 2.0f);
}

void Symbol(Painter& p, const PictureLayer& l)
{
    const uint32_t c = l.colour;
    const uint32_t e = Edge(c);
    switch (l.sym)
    {
    case Sym::None:
        break;
    case Sym::Dot:
        p.Disc(c, c, 24, 24, 6, 0);
        break;
    case Sym::Gear:
        Gear(p, c);
        break;
    case Sym::Palette:
        p.Disc(0xB4E6FA, c, 24, 24, 20, 2.5f);
        p.Disc(0x0000FF, 0x0000FF, 15, 17, 4.5f, 0);
        p.Disc(0xFF0000, 0xFF0000, 26, 12, 4.5f, 0);
        p.Disc(0x319600, 0x319600, 35, 20, 4.5f, 0);
        p.Disc(0x00D7FF, 0x00D7FF, 32, 32, 4.5f, 0);
        p.Disc(kWhite, c, 16, 31, 4, 1.5f);
        break;
    case Sym::ShapesGroup:
        p.Box(kWhite, c, 4, 18, 24, 24, 3, 220);
        p.Disc(Lighter(c), c, 31, 16, 12, 3);
        break;
    case Sym::ShapeAny: {
        Pen pen(Col(c), 2.5f);
        pen.SetDashStyle(DashStyleDot);
        p.G().DrawEllipse(&pen, 6.0f, 10.0f, 36.0f, 28.0f);
        p.Disc(c, c, 24, 24, 4, 0);
        break;
    }
    case Sym::Shape:
        DrawShape(p, c, l.param);
        break;
    case Sym::Board:
        p.Line(kOutline, 3, 14, 36, 8, 46);
        p.Line(kOutline, 3, 34, 36, 40, 46);
        p.Box(kWhite, c, 3, 6, 42, 30, 3);
        p.Line(0xA0A0A0, 2, 8, 40, 40, 40);
        break;
    case Sym::Sheet:
        p.Poly(Lighter(c), c, {PointF(6, 6), PointF(42, 6), PointF(42, 32), PointF(30, 42), PointF(6, 42)}, 2.5f, 110);
        p.Poly(c, c, {PointF(42, 32), PointF(30, 32), PointF(30, 42)}, 1.5f, 200);
        break;
    case Sym::BoardLines:
        p.Box(kWhite, c, 3, 6, 42, 34, 3);
        for (int i = 0; i < 4; ++i)
            p.Line(0xC08040, 1.5f, 7, 13.0f + i * 7, 41, 13.0f + i * 7);
        break;
    case Sym::Page:
        PageShape(p, c, 10, 4, 28, 40);
        p.Line(0xB0B0B0, 2, 15, 20, 32, 20);
        p.Line(0xB0B0B0, 2, 15, 27, 32, 27);
        break;
    case Sym::Pages:
        PageShape(p, c, 14, 3, 28, 36);
        PageShape(p, c, 6, 10, 28, 36);
        break;
    case Sym::PageWrite:
        PageShape(p, c, 10, 4, 28, 40);
        break;
    case Sym::ArrowRight:
        BlockArrow(p, c, 0);
        break;
    case Sym::ArrowLeft:
        BlockArrow(p, c, 180);
        break;
    case Sym::ArrowUp:
        BlockArrow(p, c, 270);
        break;
    case Sym::ArrowDown:
        BlockArrow(p, c, 90);
        break;
    case Sym::ArrowToBar:
        if (l.param == 0)
        {
            p.FillRect(c, 6, 8, 6, 32);
            p.Poly(c, e, {PointF(14, 24), PointF(40, 8), PointF(40, 40)}, 1.5f);
        }
        else
        {
            p.FillRect(c, 36, 8, 6, 32);
            p.Poly(c, e, {PointF(34, 24), PointF(8, 8), PointF(8, 40)}, 1.5f);
        }
        break;
    case Sym::ArrowsOut:
    case Sym::ArrowsIn: {
        const bool out = l.sym == Sym::ArrowsOut;
        p.Box(kWhite, kOutline, 17, 17, 14, 14, 2);
        const REAL dx[4] = {-1, 1, 1, -1}, dy[4] = {-1, -1, 1, 1};
        for (int i = 0; i < 4; ++i)
        {
            const REAL nx = 24 + dx[i] * 9, ny = 24 + dy[i] * 9, fx = 24 + dx[i] * 21, fy = 24 + dy[i] * 21;
            if (out)
            {
                p.Line(c, 3, nx, ny, fx - dx[i] * 4, fy - dy[i] * 4);
                p.Head(c, fx, fy, dx[i], dy[i], 9);
            }
            else
            {
                p.Line(c, 3, fx, fy, nx + dx[i] * 4, ny + dy[i] * 4);
                p.Head(c, nx + dx[i] * 1, ny + dy[i] * 1, -dx[i], -dy[i], 9);
            }
        }
        break;
    }
    case Sym::ArrowJump:
        p.Arc(c, 4, 24, 30, 15, 200, 130);
        p.Head(c, 38, 30, 0.3f, 1, 11);
        break;
    case Sym::Printer:
        p.Box(kWhite, c, 13, 4, 22, 14, 2);
        p.RoundBox(0xC8C8C8, c, 4, 16, 40, 20, 3, 2);
        p.Box(kWhite, c, 12, 30, 24, 14, 2);
        p.Disc(0x32C832, 0x32C832, 38, 22, 2, 0);
        break;
    case Sym::Doc:
        PageShape(p, kOutline, 8, 4, 32, 40);
        p.FillRect(c, 4, 16, 34, 20);
        if (l.text)
            p.Text(kWhite, l.text, 4, 16, 34, 20, std::strlen(l.text) > 1 ? 12.0f : 18.0f);
        break;
    case Sym::Clipboard:
        p.RoundBox(0x3C7896, 0x284E64, 6, 6, 36, 40, 3, 2);
        p.Box(kWhite, 0xA0A0A0, 11, 12, 26, 30, 1);
        p.RoundBox(0xB0B0B0, kOutline, 16, 2, 16, 8, 2, 1.5f);
        if (l.text)
            p.Text(c, l.text, 9, 16, 30, 24, std::strlen(l.text) > 1 ? 12.0f : 20.0f);
        break;
    case Sym::Folder:
        Folder(p, c, false);
        break;
    case Sym::FolderOpen:
        Folder(p, c, true);
        break;
    case Sym::Floppy:
        Floppy(p, c);
        break;
    case Sym::Thumbs:
        for (int i = 0; i < 4; ++i)
            Picture(p, c, i % 2 ? 26.0f : 4.0f, i / 2 ? 26.0f : 4.0f, 18, 18);
        break;
    case Sym::Stamp:
        p.Disc(c, e, 24, 10, 7, 2);
        p.FillRect(c, 20, 14, 8, 12);
        p.RoundBox(c, e, 8, 24, 32, 10, 2, 2);
        p.FillRect(0x505050, 6, 38, 36, 5);
        break;
    case Sym::Picture:
        Picture(p, c, 3, 7, 42, 34);
        break;
    case Sym::Eraser:
        Eraser(p, c, l.param);
        break;
    case Sym::Camera:
        Camera(p, c);
        break;
    case Sym::Monitor:
        Monitor(p, c);
        break;
    case Sym::Window:
        Window(p, c);
        break;
    case Sym::Magnifier:
        Magnifier(p, c);
        break;
    case Sym::Mouse:
        p.Curve(c, 2.5f, {PointF(24, 14), PointF(26, 8), PointF(32, 4), PointF(40, 4)});
        p.RoundBox(kWhite, c, 12, 14, 24, 32, 11, 3);
        p.Line(c, 2, 24, 15, 24, 26);
        p.Line(c, 2, 13, 26, 35, 26);
        break;
    case Sym::Pointer:
        Pointer(p, c);
        break;
    case Sym::Minimize:
        p.Box(kWhite, c, 6, 6, 36, 30, 2);
        p.FillRect(c, 6, 6, 36, 7);
        p.FillRect(c, 12, 38, 24, 6);
        break;
    case Sym::Chevron:
        switch (l.param)
        {
        case 0:
            Chevron(p, c, 24, 270);
            break;
        case 1:
            Chevron(p, c, 24, 180);
            break;
        case 2:
            Chevron(p, c, 24, 0);
            break;
        case 3:
            Chevron(p, c, 17, 180);
            Chevron(p, c, 31, 180);
            break;
        default:
            Chevron(p, c, 17, 0);
            Chevron(p, c, 31, 0);
            break;
        }
        break;
    case Sym::Scissors:
        p.Line(c, 4, 12, 4, 30, 32);
        p.Line(c, 4, 36, 4, 18, 32);
        p.Ring(c, 3.5f, 14, 37, 7);
        p.Ring(c, 3.5f, 34, 37, 7);
        break;
    case Sym::Copy:
        p.Box(kWhite, c, 6, 4, 24, 30, 2.5f);
        p.Box(kWhite, c, 18, 14, 24, 30, 2.5f);
        p.Line(0xB0B0B0, 2, 22, 24, 38, 24);
        p.Line(0xB0B0B0, 2, 22, 31, 38, 31);
        break;
    case Sym::Text:
        p.Text(c, "A", 0, 2, 40, 44, 36);
        p.Line(0x0000C8, 3, 40, 8, 40, 42);
        break;
    case Sym::Envelope:
        p.Box(kWhite, c, 4, 10, 40, 28, 2.5f);
        p.PolyLine(c, 2.5f, {PointF(4, 10), PointF(24, 27), PointF(44, 10)});
        break;
    case Sym::Note:
        p.Poly(c, e, {PointF(6, 6), PointF(42, 6), PointF(42, 32), PointF(32, 42), PointF(6, 42)}, 2);
        p.Poly(Lighter(c), e, {PointF(42, 32), PointF(32, 32), PointF(32, 42)}, 1.5f);
        break;
    case Sym::Undo:
        p.Arc(c, 6, 26, 28, 14, 180, 220);
        p.Head(c, 4, 20, -0.2f, 1, 13);
        break;
    case Sym::Redo:
        p.Arc(c, 6, 22, 28, 14, 320, 220);
        p.Head(c, 44, 20, 0.2f, 1, 13);
        break;
    case Sym::Move:
        p.Line(c, 4, 24, 10, 24, 38);
        p.Line(c, 4, 10, 24, 38, 24);
        p.Head(c, 24, 2, 0, -1, 10);
        p.Head(c, 24, 46, 0, 1, 10);
        p.Head(c, 2, 24, -1, 0, 10);
        p.Head(c, 46, 24, 1, 0, 10);
        break;
    case Sym::Power:
        p.Arc(c, 5, 24, 26, 16, 300, 300);
        p.Line(c, 5, 24, 4, 24, 24);
        break;
    case Sym::Question:
        p.Disc(c, e, 24, 24, 20, 2);
        p.Text(kWhite, "?", 4, 4, 40, 40, 30);
        break;
    case Sym::Info:
        p.Disc(c, e, 24, 24, 20, 2);
        p.Text(kWhite, "i", 4, 4, 40, 40, 30);
        break;
    case Sym::Ruler: {
        Graphics& g = p.G();
        const GraphicsState st = g.Save();
        g.TranslateTransform(24, 24);
        g.RotateTransform(-45);
        p.Box(c, e, -24, -8, 48, 16, 2);
        for (int i = 0; i < 9; ++i)
            p.Line(kOutline, 1.5f, -20.0f + i * 5, -8, -20.0f + i * 5, i % 2 ? -3.0f : 0.0f);
        g.Restore(st);
        break;
    }
    case Sym::Key:
        p.RoundBox(0xF0F0F0, c, 3, 9, 42, 30, 5, 2.5f);
        p.Line(0xB0B0B0, 3, 8, 35, 40, 35);
        if (l.text)
            p.Text(c, l.text, 3, 9, 42, 26, 15);
        break;
    case Sym::Globe:
        p.Disc(0xF8E8C8, c, 24, 24, 19, 2.5f);
        p.Line(c, 2, 5, 24, 43, 24);
        p.Line(c, 2, 24, 5, 24, 43);
        {
            Pen pen(Col(c), 2.0f);
            p.G().DrawEllipse(&pen, 14.0f, 5.0f, 20.0f, 38.0f);
            break;
        }
    case Sym::Clock:
        p.Disc(kWhite, c, 24, 24, 19, 3.5f);
        p.Line(c, 3.5f, 24, 24, 24, 12);
        p.Line(c, 3.5f, 24, 24, 33, 29);
        break;
    case Sym::Curtain:
        p.FillRect(kOutline, 2, 4, 44, 4);
        p.Poly(c, e, {PointF(4, 8), PointF(20, 8), PointF(12, 26), PointF(18, 44), PointF(4, 44)}, 1.5f);
        p.Poly(c, e, {PointF(44, 8), PointF(28, 8), PointF(36, 26), PointF(30, 44), PointF(44, 44)}, 1.5f);
        break;
    case Sym::Spotlight:
        p.Poly(Lighter(c), Lighter(c), {PointF(20, 10), PointF(28, 10), PointF(44, 38), PointF(4, 38)}, 0.5f, 160);
        {
            SolidBrush b(Col(c));
            p.G().FillEllipse(&b, 4.0f, 34.0f, 40.0f, 10.0f);
        }
        p.RoundBox(kOutline, kOutline, 16, 2, 16, 10, 3, 1);
        break;
    case Sym::Keyboard:
        p.RoundBox(0xE8E8E8, c, 2, 12, 44, 26, 4, 2.5f);
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 6; ++k)
                p.FillRect(c, 6.0f + k * 6.5f, 16.0f + r * 7, 4.5f, 4.5f);
        p.FillRect(c, 12, 30, 24, 4);
        break;
    case Sym::RecordDot:
        p.Disc(c, e, 24, 24, 16, 2);
        break;
    case Sym::Laser:
        p.Line(kOutline, 7, 6, 42, 26, 22);
        for (int i = 0; i < 8; ++i)
        {
            const double a = i * 3.14159265358979 / 4;
            p.Line(c, 2, 36 + static_cast<REAL>(6 * std::cos(a)), 12 + static_cast<REAL>(6 * std::sin(a)),
                   36 + static_cast<REAL>(11 * std::cos(a)), 12 + static_cast<REAL>(11 * std::sin(a)));
        }
        p.Disc(c, c, 36, 12, 4.5f, 0);
        break;
    case Sym::Play:
        p.Poly(c, e, {PointF(12, 6), PointF(42, 24), PointF(12, 42)}, 2);
        break;
    case Sym::Pause:
        p.Box(c, e, 10, 8, 10, 32, 1.5f);
        p.Box(c, e, 28, 8, 10, 32, 1.5f);
        break;
    case Sym::Stop:
        p.Box(c, e, 9, 9, 30, 30, 2);
        break;
    case Sym::Rewind:
        p.Poly(c, e, {PointF(4, 24), PointF(24, 10), PointF(24, 38)}, 1.5f);
        p.Poly(c, e, {PointF(22, 24), PointF(42, 10), PointF(42, 38)}, 1.5f);
        break;
    case Sym::FastForward:
        p.Poly(c, e, {PointF(44, 24), PointF(24, 10), PointF(24, 38)}, 1.5f);
        p.Poly(c, e, {PointF(26, 24), PointF(6, 10), PointF(6, 38)}, 1.5f);
        break;
    case Sym::FullScreen:
        p.PolyLine(c, 4, {PointF(5, 16), PointF(5, 5), PointF(16, 5)});
        p.PolyLine(c, 4, {PointF(32, 5), PointF(43, 5), PointF(43, 16)});
        p.PolyLine(c, 4, {PointF(43, 32), PointF(43, 43), PointF(32, 43)});
        p.PolyLine(c, 4, {PointF(16, 43), PointF(5, 43), PointF(5, 32)});
        p.Box(Lighter(c), c, 14, 14, 20, 20, 2);
        break;
    case Sym::Bookmark:
        p.Poly(c, e, {PointF(12, 4), PointF(36, 4), PointF(36, 44), PointF(24, 34), PointF(12, 44)}, 2);
        break;
    case Sym::List:
        for (int i = 0; i < 4; ++i)
        {
            p.Disc(c, c, 8, 9.0f + i * 10, 3, 0);
            p.Line(c, 3, 16, 9.0f + i * 10, 42, 9.0f + i * 10);
        }
        break;
    case Sym::Hash:
        p.Line(c, 4, 18, 6, 14, 42);
        p.Line(c, 4, 34, 6, 30, 42);
        p.Line(c, 4, 8, 17, 42, 17);
        p.Line(c, 4, 6, 31, 40, 31);
        break;
    case Sym::Bar:
        p.FillRect(c, 21, 3, 6, 42);
        break;
    case Sym::Strip:
        Picture(p, c, 2, 14, 44, 20);
        break;
    case Sym::Space:
        p.PolyLine(c, 3, {PointF(6, 20), PointF(6, 32), PointF(42, 32), PointF(42, 20)});
        break;
    case Sym::Lock:
        Lock(p, c, false);
        break;
    case Sym::Unlock:
        Lock(p, c, true);
        break;
    case Sym::Front:
        TwoSquares(p, c, true);
        break;
    case Sym::Back:
        TwoSquares(p, c, false);
        break;
    case Sym::Group:
    case Sym::Ungroup: {
        const bool group = l.sym == Sym::Group;
        p.Box(Lighter(c), c, 10, 10, 14, 14, 2);
        p.Disc(Lighter(c), c, 31, 31, 8, 2);
        Pen pen(Col(kOutline), 1.5f);
        pen.SetDashStyle(DashStyleDash);
        if (group)
        {
            p.G().DrawRectangle(&pen, 4.0f, 4.0f, 40.0f, 40.0f);
            for (REAL x : {4.0f, 44.0f})
                for (REAL y : {4.0f, 44.0f})
                    p.FillRect(kOutline, x - 2.5f, y - 2.5f, 5, 5);
        }
        else
        {
            p.G().DrawRectangle(&pen, 6.0f, 6.0f, 22.0f, 22.0f);
            p.G().DrawRectangle(&pen, 21.0f, 21.0f, 21.0f, 21.0f);
        }
        break;
    }
    case Sym::Cross:
        p.Line(c, 7, 10, 10, 38, 38);
        p.Line(c, 7, 38, 10, 10, 38);
        break;
    case Sym::CrossCircle:
        p.Disc(c, e, 24, 24, 20, 2);
        p.Line(kWhite, 5, 16, 16, 32, 32);
        p.Line(kWhite, 5, 32, 16, 16, 32);
        break;
    case Sym::Plus:
        p.Line(c, 8, 24, 8, 24, 40);
        p.Line(c, 8, 8, 24, 40, 24);
        break;
    case Sym::Minus:
        p.Line(c, 8, 8, 24, 40, 24);
        break;
    case Sym::Selection:
        Selection(p, c);
        break;
    case Sym::Squiggle:
        Squiggle(p, c);
        break;
    case Sym::Hand:
        Hand(p, c, false);
        break;
    case Sym::Grab:
        Hand(p, c, true);
        break;
    case Sym::Toolbar:
        p.RoundBox(0xE8E8E8, c, 2, 14, 44, 20, 3, 2);
        for (int i = 0; i < 3; ++i)
            p.Box(0xD07830, 0xD07830, 7.0f + i * 13, 18, 9, 12, 1);
        break;
    case Sym::Swap:
        p.Line(c, 4, 8, 16, 34, 16);
        p.Head(c, 44, 16, 1, 0, 11);
        p.Line(c, 4, 14, 32, 40, 32);
        p.Head(c, 4, 32, -1, 0, 11);
        break;
    case Sym::PenSymbol: {
        PictureSpec pen = {};
        pen.penLook = PenLook::Plain;
        pen.penUse = PenUse::Button;
        pen.colour = c;
        DrawPen(p, pen);
        break;
    }
    case Sym::Display:
        p.Box(0xF0D8A8, c, 18, 2, 28, 20, 2.5f);
        Monitor(p, c);
        break;
    case Sym::Swatch:
        p.RoundBox(c, 0x808080, 5, 5, 38, 38, 5, 1.5f);
        break;
    case Sym::InkSwatch:
        p.Disc(c, 0x808080, 24, 24, 20, 1.5f);
        break;
    case Sym::Width: {
        // One step of whole pixels per width (1 to 8 pixels at 16 px): the eight widths
        // stay apart at every size, where their true ratio would merge the thin ones.
        const int k = l.param <= 5 ? l.param : 5 + l.param / 5 - 1;
        p.FillRect(c, 6, 24.0f - 3 * (k / 2), 36, 3.0f * k);
        break;
    }
    case Sym::Letter:
        if (l.text)
            p.Text(c, l.text, 0, 0, 48, 48, std::strlen(l.text) > 2 ? 16.0f : std::strlen(l.text) > 1 ? 24.0f : 38.0f);
        break;
    case Sym::Launch:
        Window(p, c);
        p.Line(0x28A050, 4.5f, 16, 34, 32, 20);
        p.Head(0x28A050, 38, 15, 1, -0.8f, 12);
        break;
    }
}

void DrawLayer(Painter& p, const PictureLayer& l)
{
    if (l.sym == Sym::None)
        return;
    Graphics& g = p.G();
    if (l.at == At::Full)
    {
        Symbol(p, l);
        return;
    }
    // Badges are drawn at about half size over a white disc that keeps them apart from the base.
    REAL x = 0, y = 0;
    const REAL scale = 26.0f / kBox;
    switch (l.at)
    {
    case At::BottomRight:
        x = 22, y = 22;
        break;
    case At::TopLeft:
        break;
    case At::TopRight:
        x = 22;
        break;
    case At::BottomLeft:
        y = 22;
        break;
    default:
        x = 11, y = 11;
        break;
    }
    const GraphicsState st = g.Save();
    g.TranslateTransform(x, y);
    g.ScaleTransform(scale, scale);
    if (l.sym != Sym::Letter && l.at != At::Centre)
        p.Disc(kWhite, kWhite, 24, 24, 23, 0, 235);
    Symbol(p, l);
    g.Restore(st);
}

} // namespace

std::vector<uint32_t> DrawPicture(const PictureSpec& spec, int size)
{
    Bitmap bmp(size, size, PixelFormat32bppARGB);
    {
        Graphics g(&bmp);
        g.Clear(Color(0, 0, 0, 0));
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        g.SetPixelOffsetMode(PixelOffsetModeHalf);
        g.ScaleTransform(size / kBox, size / kBox);
        Painter p(g);
        if (spec.pen)
            DrawPen(p, spec);
        else
            for (const PictureLayer& l : spec.layers)
                DrawLayer(p, l);
    }
    std::vector<uint32_t> px(static_cast<size_t>(size) * size);
    BitmapData data;
    Rect all(0, 0, size, size);
    if (bmp.LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &data) == Ok)
    {
        for (int y = 0; y < size; ++y)
            std::memcpy(&px[static_cast<size_t>(y) * size], static_cast<const uint8_t*>(data.Scan0) + y * data.Stride,
                        static_cast<size_t>(size) * 4);
        bmp.UnlockBits(&data);
    }
    return px;
}

namespace {

void Put16(std::vector<uint8_t>& out, unsigned v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// One image of an icon file: BITMAPINFOHEADER (height doubled for the mask),
// the bottom-up 32-bit colour rows, then the bottom-up 1-bit AND mask.
std::vector<uint8_t> IconImage(const std::vector<uint32_t>& px, int size)
{
    std::vector<uint8_t> out;
    const int maskStride = ((size + 31) / 32) * 4;
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(size));
    Put32(out, static_cast<uint32_t>(size * 2));
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0); // BI_RGB
    Put32(out, static_cast<uint32_t>(size * size * 4 + maskStride * size));
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x)
            Put32(out, px[static_cast<size_t>(y) * size + x]);
    for (int y = size - 1; y >= 0; --y)
    {
        std::vector<uint8_t> row(static_cast<size_t>(maskStride), 0);
        for (int x = 0; x < size; ++x)
            if ((px[static_cast<size_t>(y) * size + x] >> 24) == 0)
                row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace

namespace {

// An icon or cursor file of the three sizes; hot spots in the design box for a cursor.
std::vector<uint8_t> IconFile(const std::vector<uint32_t> (&pixels)[3], bool cursor, int hotX, int hotY)
{
    std::vector<std::vector<uint8_t>> images;
    for (int i = 0; i < 3; ++i)
        images.push_back(IconImage(pixels[i], kPictureSizes[i]));
    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, cursor ? 2 : 1);
    Put16(out, 3);
    uint32_t offset = 6 + 16 * 3;
    for (int i = 0; i < 3; ++i)
    {
        const int size = kPictureSizes[i];
        out.push_back(static_cast<uint8_t>(size));
        out.push_back(static_cast<uint8_t>(size));
        out.push_back(0);
        out.push_back(0);
        if (cursor)
        {
            // Cursor files keep the hot spot where icons keep planes and bit count.
            Put16(out, static_cast<unsigned>((hotX * size + 24) / 48));
            Put16(out, static_cast<unsigned>((hotY * size + 24) / 48));
        }
        else
        {
            Put16(out, 1);
            Put16(out, 32);
        }
        Put32(out, static_cast<uint32_t>(images[i].size()));
        Put32(out, offset);
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const auto& img : images)
        out.insert(out.end(), img.begin(), img.end());
    return out;
}

uint32_t Get32(const std::vector<uint8_t>& b, size_t at)
{
    return at + 4 <= b.size() ? static_cast<uint32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16)) |
                                    (static_cast<uint32_t>(b[at + 3]) << 24)
                              : 0;
}

} // namespace

std::vector<uint8_t> BuildPictureFile(const PictureSpec& spec, bool cursor)
{
    std::vector<uint32_t> pixels[3];
    for (int i = 0; i < 3; ++i)
        pixels[i] = DrawPicture(spec, kPictureSizes[i]);
    return IconFile(pixels, cursor, spec.hotX, spec.hotY);
}

std::vector<uint8_t> BuildProgramIcon(const std::vector<uint8_t>& ico)
{
    // Find the 32 x 32, 32-bit image among the file's entries.
    const size_t count = ico.size() >= 6 ? static_cast<size_t>(ico[4] | (ico[5] << 8)) : 0;
    std::vector<uint32_t> base;
    for (size_t i = 0; i < count && base.empty(); ++i)
    {
        const size_t entry = 6 + 16 * i;
        const uint32_t offset = Get32(ico, entry + 12);
        if (entry + 16 > ico.size() || Get32(ico, offset) != 40 || Get32(ico, offset + 4) != 32 ||
            (Get32(ico, offset + 12) >> 16) != 32 || offset + 40 + 32 * 32 * 4 > ico.size())
            continue;
        base.resize(32 * 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                base[static_cast<size_t>(y) * 32 + x] = Get32(ico, offset + 40 + ((31 - y) * 32 + x) * 4);
    }
    if (base.empty())
        return {};
    Bitmap source(32, 32, 32 * 4, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(base.data()));
    std::vector<uint32_t> pixels[3];
    for (int i = 0; i < 3; ++i)
    {
        const int size = kPictureSizes[i];
        if (size == 32)
        {
            pixels[i] = base;
            continue;
        }
        Bitmap bmp(size, size, PixelFormat32bppARGB);
        {
            Graphics g(&bmp);
            g.Clear(Color(0, 0, 0, 0));
            g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
            g.SetPixelOffsetMode(PixelOffsetModeHalf);
            g.DrawImage(&source, Rect(0, 0, size, size), 0, 0, 32, 32, UnitPixel);
        }
        pixels[i].resize(static_cast<size_t>(size) * size);
        BitmapData data;
        Rect all(0, 0, size, size);
        if (bmp.LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &data) == Ok)
        {
            for (int y = 0; y < size; ++y)
                std::memcpy(&pixels[i][static_cast<size_t>(y) * size],
                            static_cast<const uint8_t*>(data.Scan0) + y * data.Stride, static_cast<size_t>(size) * 4);
            bmp.UnlockBits(&data);
        }
    }
    return IconFile(pixels, false, 0, 0);
}

std::vector<const PictureSpec*> SortedPictures()
{
    int count = 0;
    const PictureSpec* table = GetPictureTable(&count);
    std::vector<const PictureSpec*> rows;
    // An id may have an icon row and a cursor row; a second picture of one kind is a mistake.
    std::set<std::pair<int, int>> made;
    for (int i = 0; i < count; ++i)
    {
        for (int kind : {PictureIcon, PictureCursor})
            if ((table[i].kinds & kind) && !made.insert({table[i].id, kind}).second)
                return {};
        rows.push_back(&table[i]);
    }
    // By id; of one id the icon's row first, as the resource script lists them.
    std::stable_sort(rows.begin(), rows.end(), [](const PictureSpec* a, const PictureSpec* b) {
        if (a->id != b->id)
            return a->id < b->id;
        return (a->kinds & PictureIcon) > (b->kinds & PictureIcon);
    });
    return rows;
}

std::string PictureFileName(const PictureSpec& spec, bool cursor)
{
    return std::to_string(spec.id) + (cursor ? ".cur" : ".ico");
}

std::string BuildPictureScript()
{
    std::string rc = "// Icons and cursors of the main program, written by core/res/gen (PictureGen)\n"
                     "// from its picture table: regenerate with scripts/gen-pictures.sh, do not edit.\n";
    for (const PictureSpec* s : SortedPictures())
        for (bool cursor : {false, true})
            if (s->kinds & (cursor ? PictureCursor : PictureIcon))
                rc += std::to_string(s->id) + (cursor ? " CURSOR" : " ICON") + " \"res/pictures/" +
                      PictureFileName(*s, cursor) + "\" // " + s->what + "\n";
    return rc;
}
