// Drawing of one figure into a DC. GDI+ draws anti-aliased and styled lines;
// GDI draws the XOR feedback and marker-mode figures so that the raster
// operation applies.
#include "FigureDrawing.h"

#include "BoardValues.h"
#include "CanvasFigure.h"
#include "CatmullRomCurve.h"
#include "DisplaySelection.h"
#include "FigurePath.h"
#include "FigureRecord.h"
#include "GlobalState.h"
#include "Measuring.h"
#include "InkStrokePage.h"
#include "MathConstants.h"
#include "PageDataManager.h"
#include "PathHelpers.h"
#include "Roles.h"
#include "StrokeDrawing.h"
#include "TurnedFrame.h"
#include "ViewState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

TextToolSettings gTextToolSettings = {"Arial", 0, 24, FW_NORMAL, 0, 0, 0, RGB(0, 0, 0), RGB(255, 255, 255), 1};
int gnFigureFeedbackMode = 0;
POINT gFigureShapePoints[FIGURE_SHAPE_POINTS] = {};

namespace {

// A record may carry any 16-bit font height or line width, but the text tools
// make fonts of at most 300 (the fitted-text limit; the size list ends at 80)
// and no pen or frame of the program is wider than 255. Drawing holds record
// values to these, so one damaged record cannot take seconds and gigabytes
// of glyphs; the record itself keeps what it holds.
const int kMaxRecordFontHeight = 300;
const int kMaxRecordLineWidth = 255;
// The largest record font at the largest zoom; mapped output (thumbnails,
// printing) never needs more.
const int kMaxFontPixels = kMaxRecordFontHeight * ZOOM_MAX_PERCENT / 100;
// GDI+ here overflows its stack on shapes that reach about 30000 pixels from
// the origin (a damaged record); the board never draws beyond 16384.
const int kGdiplusCoordinateLimit = 16384;

int RecordFontHeight(const PageRecord& record)
{
    return std::clamp<int>(record.GetS16(FIG_TEXT_FONT_HEIGHT), -kMaxRecordFontHeight, kMaxRecordFontHeight);
}

// A leader point is stored in 32 bits but set only on the board, whose
// coordinates are 16-bit: a damaged one far beyond would overflow the zoom
// and cost seconds of clipping.
POINT DrawableLeaderPoint(const PageRecord& record)
{
    auto held = [&](int offset) { return std::clamp<int32_t>(record.GetS32(offset), INT16_MIN, INT16_MAX); };
    return POINT{held(FIG_TEXT_LEADER_X), held(FIG_TEXT_LEADER_Y)};
}

int DrawableLineWidth(int width)
{
    return std::min(width, kMaxRecordLineWidth);
}

struct SegmentEntry
{
    int kind, left, top, right, bottom, key;
};
const int kSegmentFilterSize = 100;
SegmentEntry gSegments[kSegmentFilterSize];
int gnSegmentCount = 0;

// The GDI+ pen of the figure being drawn; arrow heads draw their barbs with it.
Gdiplus::Graphics* gpArrowGraphics = nullptr;
Gdiplus::Pen* gpArrowPen = nullptr;

// Where the text editor was last placed, so that an unchanged box does not
// move it again, and for which figure.
struct EditorPlacement
{
    int sequence = -1;
    RECT inner = {0, 0, 0, 0};
    POINT leader = {0, 0};
} gEditor;

int ZoomX(int c)
{
    return gnZoomPercent * c / 100 - gnDrawOffsetX;
}

int ZoomY(int c)
{
    return gnZoomPercent * c / 100 - gnDrawOffsetY;
}

int ZoomW(int w)
{
    return gnZoomPercent * w / 100;
}

Gdiplus::Color ToColor(COLORREF c, int alpha)
{
    return Gdiplus::Color(static_cast<BYTE>(std::clamp(alpha, 0, 255)), GetRValue(c), GetGValue(c), GetBValue(c));
}

int AlphaOf(int transparency)
{
    return (100 - std::clamp(transparency, 0, 100)) * 255 / 100;
}

Gdiplus::DashStyle PenDashStyle(int lineType)
{
    return lineType >= 0 && lineType <= 4 ? static_cast<Gdiplus::DashStyle>(lineType) : Gdiplus::DashStyleSolid;
}

bool IsValidHatch(int style)
{
    return style >= Gdiplus::HatchStyleMin && style <= Gdiplus::HatchStyleMax;
}

// A GDI+ graphics object for one figure: the board's shared one, that of a
// page drawing's scope on the DC, or a new one on the DC; anti-aliased,
// scaled by the output scale.
class CFigureGraphics
{
public:
    explicit CFigureGraphics(HDC dc) : m_shared(nullptr), m_state(0)
    {
        if (BoardDrawState.gdiplusTarget == 1 && BoardDrawState.sharedGraphics != nullptr)
            m_shared = BoardDrawState.sharedGraphics;
        else
            m_shared = CStrokeGraphicsScope::GraphicsFor(dc);
        if (m_shared != nullptr)
            m_state = m_shared->Save();
        else
            m_own.reset(new Gdiplus::Graphics(dc));
        Get()->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Get()->ResetTransform();
        Get()->ScaleTransform(gfDrawScaleX, gfDrawScaleY);
    }
    ~CFigureGraphics()
    {
        if (m_shared != nullptr)
            m_shared->Restore(m_state);
    }
    CFigureGraphics(const CFigureGraphics&) = delete;
    CFigureGraphics& operator=(const CFigureGraphics&) = delete;
    Gdiplus::Graphics* Get() const { return m_shared != nullptr ? m_shared : m_own.get(); }

private:
    std::unique_ptr<Gdiplus::Graphics> m_own;
    Gdiplus::Graphics* m_shared;
    Gdiplus::GraphicsState m_state;
};

// The DC for GDI drawing: the shared graphics object's while one is in use.
// Nested borrowers share the one DC: a graphics object lends it only once.
HDC ghBorrowedDc = nullptr;
int gnBorrowDepth = 0;

class CSharedDc
{
public:
    explicit CSharedDc(HDC dc) : m_dc(dc), m_graphics(nullptr), m_nested(false)
    {
        if (gnBorrowDepth > 0)
        {
            m_dc = ghBorrowedDc;
            m_nested = true;
            ++gnBorrowDepth;
            return;
        }
        if (BoardDrawState.gdiplusTarget == 1 && BoardDrawState.sharedGraphics != nullptr)
        {
            HDC borrowed = BoardDrawState.sharedGraphics->GetHDC();
            if (borrowed != nullptr)
            {
                m_graphics = BoardDrawState.sharedGraphics;
                m_dc = ghBorrowedDc = borrowed;
                gnBorrowDepth = 1;
            }
        }
    }
    ~CSharedDc()
    {
        if (m_nested)
        {
            --gnBorrowDepth;
        }
        else if (m_graphics != nullptr)
        {
            m_graphics->ReleaseHDC(m_dc);
            ghBorrowedDc = nullptr;
            gnBorrowDepth = 0;
        }
    }
    CSharedDc(const CSharedDc&) = delete;
    CSharedDc& operator=(const CSharedDc&) = delete;
    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
    Gdiplus::Graphics* m_graphics;
    bool m_nested;
};

void Segment(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void SegmentAny(HDC dc, int x1, int y1, int x2, int y2)
{
    if (gpArrowGraphics != nullptr && gpArrowPen != nullptr)
        gpArrowGraphics->DrawLine(gpArrowPen, x1, y1, x2, y2);
    else
        Segment(dc, x1, y1, x2, y2);
}

HFONT CreateRecordFont(const PageRecord& record, int height)
{
    LOGFONT lf;
    char face[FIG_TEXT_FACE_SIZE + 1];
    record.GetText(FIG_TEXT_FACE, FIG_TEXT_FACE_SIZE, face, sizeof(face));
    MakeLogFontForFace(lf, face);
    lf.lfHeight = -std::min(std::abs(height), kMaxFontPixels);
    lf.lfWidth = 0;
    lf.lfWeight = record.GetS32(FIG_TEXT_WEIGHT);
    lf.lfItalic = record.GetU8(FIG_TEXT_ITALIC);
    lf.lfUnderline = record.GetU8(FIG_TEXT_UNDERLINE);
    lf.lfStrikeOut = record.GetU8(FIG_TEXT_STRIKE_OUT);
    return CreateFontIndirectA(&lf);
}

SIZE TextExtent(HDC dc, const char* text)
{
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    return size;
}

// A linear map of one rectangle onto another, both taken relative to the
// scroll position.
struct RectMap
{
    bool active = false;
    double fromL = 0, fromT = 0, fromW = 1, fromH = 1, toL = 0, toT = 0, toW = 1, toH = 1;
    int X(int x) const { return active ? static_cast<int>((x - fromL) * toW / fromW + toL) : x; }
    int Y(int y) const { return active ? static_cast<int>((y - fromT) * toH / fromH + toT) : y; }
    int W(int w) const { return active ? static_cast<int>(w * toW / fromW) : w; }
    int H(int h) const { return active ? static_cast<int>(h * toH / fromH) : h; }
    RECT Rect(const RECT& r) const { return RECT{X(r.left), Y(r.top), X(r.right), Y(r.bottom)}; }
};

// The map of mapFrom onto mapTo when both are given; false when mapFrom has
// no area, and then nothing is drawn.
bool MakeRectMap(const RECT* mapFrom, const RECT* mapTo, RectMap& map)
{
    map = RectMap{};
    if (mapFrom == nullptr || mapTo == nullptr)
        return true;
    map.active = true;
    map.fromL = mapFrom->left - gnScrollX;
    map.fromT = mapFrom->top - gnScrollY;
    map.fromW = mapFrom->right - mapFrom->left;
    map.fromH = mapFrom->bottom - mapFrom->top;
    map.toL = mapTo->left - gnScrollX;
    map.toT = mapTo->top - gnScrollY;
    map.toW = mapTo->right - mapTo->left;
    map.toH = mapTo->bottom - mapTo->top;
    return map.fromW > 0 && map.fromH > 0;
}

// A straight line without arrow heads.
bool IsPlainLine(const FigureKindTraits& kind)
{
    return kind.family == FigureFamily::Line && kind.arrowHeads == 0;
}

void DrawAngle(Gdiplus::Graphics* g, Gdiplus::Pen* pen, HDC dc, int count);

// The shape through GDI+; false when the kind is left to GDI.
bool DrawShapeGdiplus(HDC dc, uint16_t tag, int x1, int y1, int x2, int y2, int lineType, int w, COLORREF colour,
                      int fillStyle, int transparency)
{
    const FigureKindTraits& kind = FigureTraitsOf(tag);
    const bool line = IsPlainLine(kind);
    const bool ellipse = kind.family == FigureFamily::Ellipse;
    const bool rectangle = kind.family == FigureFamily::Rectangle;
    const bool arrow = kind.arrowHeads > 0;
    if (!line && !ellipse && !rectangle && !arrow && tag != DbsCIDPolyLine)
        return false;
    // Shapes reaching beyond the limit (a damaged record) are left to GDI.
    auto beyond = [](int v) { return v < -kGdiplusCoordinateLimit || v > kGdiplusCoordinateLimit; };
    if (tag != DbsCIDPolyLine && (beyond(x1) || beyond(y1) || beyond(x2) || beyond(y2)))
        return false;
    if (tag == DbsCIDPolyLine)
        for (int i = 0; i < std::clamp(x1, 0, FIGURE_SHAPE_POINTS); ++i)
            if (beyond(gFigureShapePoints[i].x) || beyond(gFigureShapePoints[i].y))
                return false;
    CFigureGraphics graphics(dc);
    Gdiplus::Graphics* g = graphics.Get();
    std::unique_ptr<Gdiplus::Brush> brush;
    if ((tag == FigureEllipse2 || tag == FigureRectangle2) && fillStyle != 20)
    {
        const Gdiplus::Color c = ToColor(colour, 255);
        const int hatch = fillStyle > 100 ? fillStyle - 101 : fillStyle - 1;
        if (fillStyle == 0)
            brush.reset(new Gdiplus::SolidBrush(c));
        else if (IsValidHatch(hatch))
            brush.reset(
                new Gdiplus::HatchBrush(static_cast<Gdiplus::HatchStyle>(hatch), c, Gdiplus::Color(0, 0, 0, 0)));
    }
    Gdiplus::Pen pen(ToColor(colour, AlphaOf(transparency)), static_cast<Gdiplus::REAL>(w));
    pen.SetStartCap(Gdiplus::LineCapRound);
    pen.SetEndCap(Gdiplus::LineCapRound);
    pen.SetDashStyle(PenDashStyle(lineType));
    const int l = std::min(x1, x2), t = std::min(y1, y2);
    const int rw = std::abs(x2 - x1), rh = std::abs(y2 - y1);
    if (line)
    {
        g->DrawLine(&pen, x1, y1, x2, y2);
    }
    else if (rectangle)
    {
        if (brush)
            g->FillRectangle(brush.get(), l, t, rw, rh);
        g->DrawRectangle(&pen, l, t, rw, rh);
    }
    else if (ellipse)
    {
        if (brush)
            g->FillEllipse(brush.get(), l, t, rw, rh);
        g->DrawEllipse(&pen, l, t, rw, rh);
    }
    else if (arrow)
    {
        gpArrowGraphics = g;
        gpArrowPen = &pen;
        DrawArrow(dc, x1, y1, x2, y2, kind.arrowHeads == 2 ? 1 : 0, 0, gnZoomPercent, 0, 0);
        gpArrowGraphics = nullptr;
        gpArrowPen = nullptr;
    }
    else
    {
        const int count = std::clamp(x1, 0, FIGURE_SHAPE_POINTS);
        std::vector<Gdiplus::Point> points;
        for (int i = 0; i < count; ++i)
            points.emplace_back(gFigureShapePoints[i].x, gFigureShapePoints[i].y);
        if (count >= 2)
        {
            switch (y1)
            {
            case 0:
                g->DrawLines(&pen, points.data(), count);
                break;
            case 1:
                g->DrawPolygon(&pen, points.data(), count);
                break;
            case 2:
                g->DrawCurve(&pen, points.data(), count);
                break;
            case 3:
                if (count < 3)
                    g->DrawCurve(&pen, points.data(), count);
                else
                    g->DrawClosedCurve(&pen, points.data(), count);
                break;
            case 4:
                DrawAngle(g, &pen, dc, count);
                break;
            default:
                break;
            }
        }
    }
    return true;
}

void DrawAngle(Gdiplus::Graphics* g, Gdiplus::Pen* pen, HDC dc, int count)
{
    if (count < 3)
        return;
    const POINT* p = gFigureShapePoints;
    Gdiplus::Point legs[3] = {{p[0].x, p[0].y}, {p[1].x, p[1].y}, {p[2].x, p[2].y}};
    g->DrawLines(pen, legs, 3);
    AngleLabels labels;
    if (!ComputeAngleLabels(p[0], p[1], p[2], labels))
        return;
    const double r = labels.radius;
    const auto arc = [&](double radius) {
        if (radius <= 0)
            return;
        g->DrawArc(pen, static_cast<Gdiplus::REAL>(p[1].x - radius), static_cast<Gdiplus::REAL>(p[1].y - radius),
                   static_cast<Gdiplus::REAL>(2 * radius), static_cast<Gdiplus::REAL>(2 * radius),
                   static_cast<Gdiplus::REAL>(labels.startAngle), static_cast<Gdiplus::REAL>(labels.degrees));
    };
    arc(r);
    arc(r * 0.9);

    // The labels are GDI text; the graphics object lends its DC for them.
    HDC textDc = g->GetHDC();
    HFONT font = CreateTextToolFont();
    HGDIOBJ oldFont = SelectObject(textDc, font);
    const bool italic = gTextToolSettings.italic != 0;
    const int values[2] = {labels.degrees, 360 - labels.degrees};
    const POINT at[2] = {labels.inner, labels.outer};
    for (int i = 0; i < 2; ++i)
    {
        char sizing[16];
        std::snprintf(sizing, sizeof(sizing), "%d ", values[i]);
        SIZE size = TextExtent(textDc, sizing);
        if (italic)
            size.cx += size.cx / static_cast<int>(std::strlen(sizing));
        char text[16];
        std::snprintf(text, sizeof(text), "%d°", values[i]);
        DrawTextLabel(textDc, text, at[i].x - size.cx / 2, at[i].y - size.cy / 2, at[i].x - size.cx / 2 + size.cx,
                      at[i].y - size.cy / 2 + size.cy, 100, 0);
    }
    SelectObject(textDc, oldFont);
    DeleteObject(font);
    g->ReleaseHDC(textDc);
    (void)dc;
}

} // namespace

// ---------------------------------------------------------------------------
// Style codes

Gdiplus::DashStyle LineTypeToDashStyle(int lineType)
{
    switch (lineType)
    {
    case 1:
        return Gdiplus::DashStyleDot;
    case 2:
        return Gdiplus::DashStyleDash;
    case 3:
        return Gdiplus::DashStyleDashDot;
    case 4:
        return Gdiplus::DashStyleDashDotDot;
    default:
        return Gdiplus::DashStyleSolid;
    }
}

Gdiplus::LineCap LineCapToGdiplusCap(int cap)
{
    switch (cap)
    {
    case 1:
        return Gdiplus::LineCapFlat;
    case 3:
        return Gdiplus::LineCapTriangle;
    case 4:
        return Gdiplus::LineCapSquareAnchor;
    case 5:
        return Gdiplus::LineCapRoundAnchor;
    case 6:
        return Gdiplus::LineCapDiamondAnchor;
    case 7:
        return Gdiplus::LineCapArrowAnchor;
    default:
        return Gdiplus::LineCapRound;
    }
}

// ---------------------------------------------------------------------------
// Segment filter

bool SegmentFilter(int kind, int left, int top, int right, int bottom, int key, int preview)
{
    if (!BoardStickyState.groupingSwitch || !preview)
        return true;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    for (int i = 0; i < gnSegmentCount; ++i)
    {
        const SegmentEntry& e = gSegments[i];
        if (e.kind == kind && e.left == left && e.top == top && e.right == right && e.bottom == bottom && e.key == key)
            return false;
    }
    if (gnSegmentCount < kSegmentFilterSize)
        gSegments[gnSegmentCount++] = SegmentEntry{kind, left, top, right, bottom, key};
    return true;
}

void ResetSegmentFilter()
{
    gnSegmentCount = 0;
}

int GetSegmentFilterCount()
{
    return gnSegmentCount;
}

// ---------------------------------------------------------------------------
// Arrows

void DrawArrowHead(int x1, int y1, int x2, int y2, int zoom, double firstSize, double secondSize, int withShaft, HDC dc)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double v = zoom * (length < 0.87 * zoom ? secondSize : firstSize) / 100.0;
    const double w = std::atan2(std::tan(30.0 * kPi / 180.0) * v, length - v);
    const double a = std::atan2(dy, dx);
    if (withShaft)
        SegmentAny(dc, x1, y1, x2, y2);
    if (gpArrowPen != nullptr)
        gpArrowPen->SetDashStyle(Gdiplus::DashStyleSolid);
    for (const double side : {w, -w})
    {
        const int bx = static_cast<int>(x1 + (length - v) * std::cos(a + side));
        const int by = static_cast<int>(y1 + (length - v) * std::sin(a + side));
        SegmentAny(dc, x2, y2, bx, by);
    }
}

void DrawArrow(HDC dc, int x1, int y1, int x2, int y2, int twoHeads, int headAtStart, int zoom, double firstSize,
               double secondSize)
{
    if (x1 == x2 && y1 == y2)
        return;
    if (firstSize == 0 || secondSize == 0)
    {
        firstSize = BoardDrawState.arrowHeadSize1;
        secondSize = BoardDrawState.arrowHeadSize2;
    }
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    const int minimum = zoom * (twoHeads ? 20 : 40) / 100;
    if (length < minimum)
    {
        x2 = static_cast<int>(std::lround(x1 + dx * minimum / length));
        y2 = static_cast<int>(std::lround(y1 + dy * minimum / length));
    }
    if (twoHeads)
    {
        DrawArrowHead(x1, y1, x2, y2, zoom, firstSize, secondSize, 1, dc);
        DrawArrowHead(x2, y2, x1, y1, zoom, firstSize, secondSize, 0, dc);
    }
    else if (headAtStart)
    {
        DrawArrowHead(x2, y2, x1, y1, zoom, firstSize, secondSize, 1, dc);
    }
    else
    {
        DrawArrowHead(x1, y1, x2, y2, zoom, firstSize, secondSize, 1, dc);
    }
}

// ---------------------------------------------------------------------------
// Leader lines and labels

POINT GetLeaderAnchor(int x, int y, int left, int top, int right, int bottom)
{
    const int mode = BoardDrawState.leaderAnchorMode;
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    if (mode == 2)
        return POINT{x < cx ? left : right, y < cy ? top : bottom};
    if (mode == 3)
        return POINT{cx, cy};
    return POINT{left, top};
}

namespace {

// The leader line of a record at the current view, mapped when a map is
// active: its own pen, on the shared graphics object's DC while one is in use.
void DrawRecordLeader(const PageRecord& record, HDC dc, const RectMap& map)
{
    const int leaderWidth = record.GetU8(FIG_TEXT_LEADER_WIDTH);
    if (leaderWidth <= 0 || dc == nullptr)
        return;
    CSharedDc shared(dc);
    HDC ldc = shared.Get();
    const RECT box = map.Rect(RECT{ZoomX(record.GetS16(FIG_TEXT_LEFT)), ZoomY(record.GetS16(FIG_TEXT_TOP)),
                                   ZoomX(record.GetS16(FIG_TEXT_RIGHT)), ZoomY(record.GetS16(FIG_TEXT_BOTTOM))});
    const POINT leader = DrawableLeaderPoint(record);
    const int x = map.X(ZoomX(leader.x));
    const int y = map.Y(ZoomY(leader.y));
    HPEN pen = CreatePen(PS_SOLID, std::max(1, map.W(ZoomW(leaderWidth))), record.GetU32(FIG_TEXT_LEADER_COLOUR));
    HGDIOBJ oldPen = SelectObject(ldc, pen);
    DrawLeaderLine(record, ldc, 1, x, y, box.left, box.top, box.right, box.bottom);
    SelectObject(ldc, oldPen);
    DeleteObject(pen);
}

} // namespace

void DrawLeaderLine(const PageRecord& record, HDC dc, int given, int x, int y, int left, int top, int right, int bottom)
{
    if (record.GetU8(FIG_TEXT_LEADER_WIDTH) <= 0 || dc == nullptr)
        return;
    if (!given)
    {
        DrawRecordLeader(record, dc, RectMap{});
        return;
    }
    const POINT anchor = GetLeaderAnchor(x, y, left, top, right, bottom);
    if (BoardDrawState.leaderArrow > 0)
        DrawArrow(dc, anchor.x, anchor.y, x, y, 0, 0, gnZoomPercent, BoardDrawState.arrowHeadSize2,
                  BoardDrawState.arrowHeadSize2);
    else
        Segment(dc, anchor.x, anchor.y, x, y);
}

HFONT CreateTextToolFont()
{
    const TextToolSettings& s = gTextToolSettings;
    LOGFONT lf;
    char face[sizeof(s.faceName) + 1];
    std::memcpy(face, s.faceName, sizeof(s.faceName));
    face[sizeof(s.faceName)] = '\0';
    MakeLogFontForFace(lf, face);
    lf.lfHeight = -std::abs(s.height * gnZoomPercent / 100);
    lf.lfWidth = 0;
    lf.lfWeight = s.weight;
    lf.lfItalic = s.italic;
    lf.lfUnderline = s.underline;
    lf.lfStrikeOut = s.strikeOut;
    return CreateFontIndirectA(&lf);
}

void DrawTextLabel(HDC dc, const char* text, int left, int top, int right, int bottom, int zoomDivisor, int inset)
{
    if (dc == nullptr || text == nullptr)
        return;
    const TextToolSettings& s = gTextToolSettings;
    if (zoomDivisor <= 0)
        zoomDivisor = 100;
    HFONT font = CreateTextToolFont();
    HGDIOBJ oldFont = SelectObject(dc, font);
    if (!(s.backgroundOff && s.frameWidth == 0))
    {
        const int e = inset + s.frameWidth * gnZoomPercent * 2 / zoomDivisor;
        const int frame = s.frameWidth * gnZoomPercent / 100;
        HPEN pen = frame > 0 ? CreatePen(PS_SOLID, frame, s.textColour) : nullptr;
        HBRUSH brush = s.backgroundOff ? nullptr : CreateSolidBrush(s.backColour);
        HGDIOBJ oldPen = SelectObject(dc, pen != nullptr ? static_cast<HGDIOBJ>(pen) : GetStockObject(NULL_PEN));
        HGDIOBJ oldBrush =
            SelectObject(dc, brush != nullptr ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
        Rectangle(dc, left - e, top, right + e, bottom + e);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        if (pen != nullptr)
            DeleteObject(pen);
        if (brush != nullptr)
            DeleteObject(brush);
    }
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = GetTextColor(dc);
    const int n = static_cast<int>(std::strlen(text));
    const RECT clip = {left, top, right, bottom};
    const struct
    {
        int dx, dy;
        COLORREF colour;
    } passes[3] = {{1, 1, RGB(255, 255, 255)}, {-1, -1, RGB(255, 255, 255)}, {0, 0, s.textColour}};
    for (const auto& p : passes)
    {
        SetTextColor(dc, p.colour);
        ExtTextOutA(dc, left + p.dx, top + p.dy, ETO_CLIPPED, &clip, text, static_cast<UINT>(n), nullptr);
    }
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

bool ComputeAngleLabels(const POINT& a, const POINT& vertex, const POINT& b, AngleLabels& out)
{
    const double l1 = std::hypot(a.x - vertex.x, a.y - vertex.y);
    const double l2 = std::hypot(b.x - vertex.x, b.y - vertex.y);
    if (l1 <= 0 || l2 <= 0)
        return false;
    const double shorter = std::min(l1, l2);
    const double d1 = std::atan2(a.y - vertex.y, a.x - vertex.x) * 180.0 / kPi + 180.0;
    const double d2 = std::atan2(b.y - vertex.y, b.x - vertex.x) * 180.0 / kPi + 180.0;
    double between = d2 - d1;
    while (between < 0)
        between += 360.0;
    while (between >= 360.0)
        between -= 360.0;
    out.degrees = static_cast<int>(std::lround(between)) % 360;
    out.radius = 0.6 * shorter;
    out.startAngle = d1 - 180.0;
    const double bisector = (d1 - 180.0 + between / 2.0) * kPi / 180.0;
    const double at = 0.8 * shorter;
    out.inner = POINT{static_cast<LONG>(std::lround(vertex.x + at * std::cos(bisector))),
                      static_cast<LONG>(std::lround(vertex.y + at * std::sin(bisector)))};
    out.outer = POINT{static_cast<LONG>(std::lround(vertex.x - at * std::cos(bisector))),
                      static_cast<LONG>(std::lround(vertex.y - at * std::sin(bisector)))};
    return true;
}

// ---------------------------------------------------------------------------
// The shape primitive

void DrawFigureShape(HDC dc, uint16_t tag, int x1, int y1, int x2, int y2, int lineType, int width, COLORREF colour,
                     int filled, COLORREF fillColour, int preview, int penMode, int layer, int fillStyle,
                     const RECT* mapFrom, const RECT* mapTo, const PageRecord* record, int angle, int frameWidth,
                     int frameHeight, int transparency)
{
    (void)filled;
    (void)layer;
    if (dc == nullptr)
        return;
    int w = std::max(1, ZoomW(DrawableLineWidth(width)));

    RectMap map;
    POINT leader = {0, 0};
    const bool textKind = IsTextFigure(tag);
    if (textKind && record != nullptr)
    {
        const POINT stored = DrawableLeaderPoint(*record);
        leader = POINT{ZoomX(stored.x), ZoomY(stored.y)};
    }
    if (!MakeRectMap(mapFrom, mapTo, map))
        return;
    if (map.active)
    {
        const bool polyVertices = tag == DbsCIDPolyLine || tag == FigureSmoothCurve;
        if (!polyVertices)
        {
            x1 = map.X(x1);
            y1 = map.Y(y1);
        }
        x2 = map.X(x2);
        y2 = map.Y(y2);
        if (tag == TagPicture || tag == FigurePath)
        {
            frameWidth = map.W(frameWidth);
            frameHeight = map.H(frameHeight);
        }
        if (textKind && record != nullptr)
            leader = POINT{map.X(leader.x), map.Y(leader.y)};
    }

    if (!preview && (penMode == R2_COPYPEN || lineType != 0))
    {
        if (BoardDrawState.gdiplusTarget == 2)
            return;
        if (DrawShapeGdiplus(dc, tag, x1, y1, x2, y2, lineType, w, colour, fillStyle, transparency))
            return;
    }

    // GDI: XOR feedback, marker pens and the kinds GDI+ leaves alone.
    CSharedDc shared(dc);
    dc = shared.Get();
    // A style GDI does not know would leave no pen at all.
    const int style = lineType >= PS_SOLID && lineType <= PS_INSIDEFRAME ? lineType : PS_SOLID;
    HPEN pen = preview ? CreatePen(PS_DOT, 1, RGB(0, 0, 0)) : CreatePen(style, w, colour);
    HBRUSH brush = nullptr;
    if (!preview && (tag == FigureEllipse2 || tag == FigureRectangle2) && fillStyle != 20)
    {
        const int hatch = fillStyle > 100 ? fillStyle - 101 : fillStyle - 1;
        brush = fillStyle == 0 ? CreateSolidBrush(fillColour) : CreateHatchBrush(hatch, fillColour);
    }
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush != nullptr ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
    const int oldRop = SetROP2(dc, preview ? R2_NOTXORPEN : penMode);
    const int oldBk = SetBkMode(dc, TRANSPARENT);
    const int key = tag;

    // A drawn polyline hands its vertices over in the shared points (x1 the
    // count, y1 the kind); its XOR feedback comes one segment at a time.
    const bool polylineVertices = tag == DbsCIDPolyLine && !preview;
    const FigureKindTraits& kind = FigureTraitsOf(tag);
    const bool line = IsPlainLine(kind) || (tag == DbsCIDPolyLine && preview);
    if (polylineVertices)
    {
        int count = std::clamp(x1, 0, FIGURE_SHAPE_POINTS);
        POINT v[FIGURE_SHAPE_POINTS + 1];
        for (int i = 0; i < count; ++i)
            v[i] = gFigureShapePoints[i];
        const bool closed = y1 == 1 || y1 == 3;
        if (closed && count > 1)
            v[count++] = v[0];
        if (count >= 2)
        {
            if (y1 == 2 || y1 == 3)
                DrawCatmullRomCurve(dc, v, count);
            else
                Polyline(dc, v, count);
        }
    }
    else if (line)
    {
        if (SegmentFilter(3, x1, y1, x2, y2, key, preview))
            Segment(dc, x1, y1, x2, y2);
    }
    else if (kind.arrowHeads > 0)
    {
        if (SegmentFilter(3, x1, y1, x2, y2, key, preview))
            DrawArrow(dc, x1, y1, x2, y2, kind.arrowHeads == 2 ? 1 : 0, 0, gnZoomPercent, 0, 0);
    }
    else if (textKind)
    {
        if (SegmentFilter(1, x1, y1, x2, y2, key, preview))
        {
            Rectangle(dc, x1, y1, x2, y2);
            if (record != nullptr)
                DrawLeaderLine(*record, dc, 1, leader.x, leader.y, x1, y1, x2, y2);
        }
    }
    else if (tag == FigureRectangle || tag == FigureRectangle2)
    {
        if (SegmentFilter(1, x1, y1, x2, y2, key, preview))
            Rectangle(dc, x1, y1, x2, y2);
    }
    else if (tag == FigureEllipse || tag == FigureEllipse2)
    {
        if (SegmentFilter(2, x1, y1, x2, y2, key, preview))
            Ellipse(dc, x1, y1, x2, y2);
    }
    else if (tag == TagPicture || tag == FigurePath)
    {
        if (SegmentFilter(1, x1, y1, x2, y2, key, preview))
        {
            const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
            if (angle < 0)
            {
                int l = x1, t = y1, r = x2, b = y2;
                if (angle == -90)
                {
                    const int hw = std::abs(y2 - y1) / 2, hh = std::abs(x2 - x1) / 2;
                    l = cx - hw;
                    r = cx + hw;
                    t = cy - hh;
                    b = cy + hh;
                }
                Rectangle(dc, l, t, r, b);
            }
            else
            {
                const double turn = -angle * kPi / 180.0;
                POINT a[2], c[2];
                RotatePointPair(cx - frameWidth / 2, cy - frameHeight / 2, cx, cy, a, turn);
                RotatePointPair(cx + frameWidth / 2, cy - frameHeight / 2, cx, cy, c, turn);
                const POINT corners[4] = {a[0], c[0], a[1], c[1]};
                for (int i = 0; i < 4; ++i)
                    Segment(dc, corners[i].x, corners[i].y, corners[(i + 1) % 4].x, corners[(i + 1) % 4].y);
            }
        }
    }
    else if (tag == FigureSmoothCurve)
    {
        DrawCatmullRomCurve(dc, gFigureShapePoints, std::clamp(x1, 0, FIGURE_SHAPE_POINTS));
    }

    SetBkMode(dc, oldBk);
    SetROP2(dc, oldRop);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    if (brush != nullptr)
        DeleteObject(brush);
}

// ---------------------------------------------------------------------------
// Path figures

int DrawPathFigure(const CCanvasFigure& figure, HDC dc, int hitTest, int x, int y)
{
    if (BoardDrawState.gdiplusTarget == 2 || dc == nullptr)
        return 0;
    const PageRecord& r = figure.m_record;
    const int cx = ZoomX((r.GetS16(FIG_RECT_LEFT) + r.GetS16(FIG_RECT_RIGHT)) / 2);
    const int cy = ZoomY((r.GetS16(FIG_RECT_TOP) + r.GetS16(FIG_RECT_BOTTOM)) / 2);
    const int fw = ZoomW(r.GetS16(FIG_PATH_FRAME_WIDTH));
    const int fh = ZoomW(r.GetS16(FIG_PATH_FRAME_HEIGHT));
    const int width = DrawableLineWidth(r.GetS16(FIG_RECT_WIDTH));
    int penWidth = ZoomW(width);
    if (width >= 1)
        penWidth = std::max(1, penWidth);
    else
        penWidth = 0;

    const CPathWordBlock& words = figure.GetPathWords();
    const int count = words.GetCount();
    const int16_t* w = count > 0 ? words.Lock() : nullptr;
    if (w == nullptr)
        return 0;
    std::unique_ptr<Gdiplus::GraphicsPath> path(BuildFigurePath(cx, cy, fw, fh, w, count));
    words.Unlock();
    if (!path)
        return 0;

    Gdiplus::Matrix matrix;
    matrix.Scale(gfDrawScaleX, gfDrawScaleY);
    matrix.RotateAt(static_cast<Gdiplus::REAL>(360 - r.GetS16(FIG_PATH_ANGLE)),
                    Gdiplus::PointF(static_cast<Gdiplus::REAL>(cx), static_cast<Gdiplus::REAL>(cy)));
    if (hitTest)
    {
        path->Transform(&matrix);
        Gdiplus::Region region(path.get());
        Gdiplus::Graphics g(dc);
        return region.IsVisible(x, y, &g) ? 1 : 0;
    }

    CFigureGraphics graphics(dc);
    Gdiplus::Graphics* g = graphics.Get();
    g->SetTransform(&matrix);
    const int penMode = r.GetS32(FIG_RECT_PEN_MODE);
    const int alpha = penMode == R2_COPYPEN ? AlphaOf(r.GetS16(FIG_PATH_TRANSPARENCY)) : BoardDrawState.markerAlpha;
    const bool fillOnly = r.GetU8(FIG_PATH_FILL_ONLY) != 0;
    const int fillStyle = r.GetS16(FIG_PATH_FILL_STYLE);
    const COLORREF fillColour = r.GetU32(FIG_RECT2_FILL);

    std::unique_ptr<Gdiplus::Brush> brush;
    if (fillOnly || fillStyle == 1)
    {
        brush.reset(new Gdiplus::SolidBrush(ToColor(fillColour, alpha)));
    }
    else if (fillStyle >= 2)
    {
        const int hatch = fillStyle >= 102 ? fillStyle - 102 : fillStyle - 2;
        const COLORREF back =
            std::max<COLORREF>(r.GetU32(FIG_PATH_HATCH_BACK), static_cast<COLORREF>(r.GetS16(FIG_PATH_HATCH_BACK_LOW)));
        if (IsValidHatch(hatch))
            brush.reset(new Gdiplus::HatchBrush(static_cast<Gdiplus::HatchStyle>(hatch), ToColor(fillColour, alpha),
                                                ToColor(back, alpha)));
    }
    if (brush)
        g->FillPath(brush.get(), path.get());
    if (!fillOnly && (penWidth >= 1 || !brush))
    {
        Gdiplus::Pen pen(ToColor(r.GetU32(FIG_COLOUR), alpha), static_cast<Gdiplus::REAL>(std::max(1, penWidth)));
        pen.SetStartCap(LineCapToGdiplusCap(r.GetS16(FIG_PATH_START_CAP)));
        pen.SetEndCap(LineCapToGdiplusCap(r.GetS16(FIG_PATH_END_CAP)));
        pen.SetDashStyle(LineTypeToDashStyle(r.GetS16(FIG_LINE_TYPE)));
        g->DrawPath(&pen, path.get());
    }
    return 1;
}

int CCanvasFigure::DrawPath(HDC dc, int hitTest, int x, int y)
{
    return DrawPathFigure(*this, dc, hitTest, x, y);
}

// ---------------------------------------------------------------------------
// One figure

void CCanvasFigure::DrawText(HDC dc, const RECT* mapFrom, const RECT* mapTo)
{
    RectMap map;
    if (!MakeRectMap(mapFrom, mapTo, map))
        return;
    const int height = std::max(1, map.H(ZoomW(RecordFontHeight(m_record))));
    HFONT font = CreateRecordFont(m_record, height);
    const char* text = LockText();
    const int left = map.X(ZoomX(m_record.GetS16(FIG_TEXT_LEFT)));
    const int top = map.Y(ZoomY(m_record.GetS16(FIG_TEXT_TOP)));
    const bool leaderFirst = BoardDrawState.leaderAnchorMode != 0;
    if (leaderFirst)
        DrawRecordLeader(m_record, dc, map);
    {
        CSharedDc shared(dc);
        HDC tdc = shared.Get();
        HGDIOBJ oldFont = SelectObject(tdc, font);
        const COLORREF oldColour = SetTextColor(tdc, m_record.GetU32(FIG_COLOUR));
        const int penMode = m_record.GetS32(FIG_TEXT_PEN_MODE);
        const int oldRop = SetROP2(tdc, penMode > 0 ? penMode : R2_COPYPEN);
        const int oldBk = SetBkMode(tdc, TRANSPARENT);
        const int n = static_cast<int>(std::strlen(text));
        SIZE size = TextExtent(tdc, text);
        if (m_record.GetU8(FIG_TEXT_ITALIC) && n > 0)
            size.cx += size.cx / n;
        const RECT clip = {left, top, left + size.cx, top + size.cy};
        ExtTextOutA(tdc, left, top, ETO_CLIPPED, &clip, text, static_cast<UINT>(n), nullptr);
        SetBkMode(tdc, oldBk);
        SetROP2(tdc, oldRop);
        SetTextColor(tdc, oldColour);
        SelectObject(tdc, oldFont);
    }
    if (!leaderFirst)
        DrawRecordLeader(m_record, dc, map);
    UnlockText();
    DeleteObject(font);
}

void CCanvasFigure::DrawTextBox(HDC dc, const RECT* mapFrom, const RECT* mapTo)
{
    RectMap map;
    if (!MakeRectMap(mapFrom, mapTo, map))
        return;
    const int zoom = gnZoomPercent;
    const int layout = m_record.GetU8(FIG_TEXT_LAYOUT);
    int fontHeight = ZoomW(RecordFontHeight(m_record));
    if (zoom < 100 && layout == 0)
        fontHeight -= 1;
    if (map.active)
        fontHeight = std::max(1, map.H(fontHeight));
    HFONT font = CreateRecordFont(m_record, fontHeight);
    m_nLastFontHeight = fontHeight;
    const RECT box = map.Rect(RECT{ZoomX(m_record.GetS16(FIG_TEXT_LEFT)), ZoomY(m_record.GetS16(FIG_TEXT_TOP)),
                                   ZoomX(m_record.GetS16(FIG_TEXT_RIGHT)), ZoomY(m_record.GetS16(FIG_TEXT_BOTTOM))});
    const int inset = map.H(zoom * 3 / 50), insetX = map.W(zoom * 3 / 50);
    RECT inner = {box.left + insetX, box.top + inset, box.right - insetX, box.bottom - inset};
    const char* text = LockText();
    SIZE extent = {0, 0};
    {
        HGDIOBJ old = SelectObject(dc, font);
        extent = TextExtent(dc, text);
        SelectObject(dc, old);
    }
    if (layout == 1)
    {
        const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
        inner = RECT{cx - extent.cx / 2, cy - extent.cy / 2, cx - extent.cx / 2 + extent.cx,
                     cy - extent.cy / 2 + extent.cy};
    }
    const int stickyState = m_record.GetU8(FIG_TEXT_STICKY_STATE);
    ITextEditorWindow& editor = Roles::TextEditor();

    // The in-place editor takes the box's place while its text is edited.
    // A mapped drawing (thumbnail, print) leaves the editor where it is.
    const bool showEditor = !map.active && m_bSelected && BoardDrawState.textEditingMode == 1 && stickyState == 0 &&
                            gnDrawPhase == 0 && editor.EditingAllowed() != 0;
    POINT leader;
    GetLeaderEnd(leader);
    if (showEditor)
    {
        bool place = true;
        if (m_bTextBoxReset)
        {
            if (!editor.Exists() || editor.GetLayout() != layout)
            {
                editor.Create(layout);
                editor.SetSizeLimits(50, 30, gnBoardWidth * 4 / 5, gnBoardHeight * 4 / 5);
            }
            editor.SetFont(font);
            editor.SetText(text);
            m_bTextBoxReset = 0;
        }
        else
        {
            place = gEditor.sequence != m_nSequence || !EqualRect(&gEditor.inner, &inner) ||
                    gEditor.leader.x != leader.x || gEditor.leader.y != leader.y;
        }
        if (place)
        {
            const int iw = inner.right - inner.left, ih = inner.bottom - inner.top;
            const int w = iw + 4 * extent.cy;
            const int h = layout == 1 ? static_cast<int>(2.2 * ih) : 2 * ih;
            editor.Place(inner.left, inner.top, w, h);
            editor.Show(1);
            editor.ScheduleFocus();
        }
        const int ime = editor.GetImeSetting();
        if (ime > 0 && gEditor.sequence != m_nSequence)
            editor.SetImeOpen(ime == 1 ? 1 : 0);
        gEditor.sequence = m_nSequence;
        gEditor.inner = inner;
        gEditor.leader = leader;
    }
    else if (!map.active)
    {
        // Only the figure the editor stands on hides it, so that drawing
        // other boxes after it leaves it alone; a two-phase redraw always does.
        if ((gnDrawPhase != 0 || gEditor.sequence == m_nSequence) && editor.Exists())
        {
            editor.Show(0);
            gEditor.sequence = -1;
        }
        m_bTextBoxReset = 1;
    }

    const bool leaderFirst = BoardDrawState.leaderAnchorMode != 0;
    if (leaderFirst)
        DrawRecordLeader(m_record, dc, map);

    const int shape = m_record.GetU8(FIG_TEXT_BOX_SHAPE);
    const int frame = m_record.GetU8(FIG_TEXT_FRAME_WIDTH);
    if (BoardDrawState.gdiplusTarget != 2 && (shape != 1 || frame != 0 || showEditor))
    {
        CFigureGraphics graphics(dc);
        Gdiplus::Graphics* g = graphics.Get();
        COLORREF back = m_record.GetU32(FIG_TEXT_BOX_COLOUR);
        if (showEditor && (shape == 1 || back == RGB(255, 255, 255)))
            back = RGB(0xC0, 0xC0, 0xC0);
        Gdiplus::SolidBrush brush(ToColor(back, 255));
        std::unique_ptr<Gdiplus::Pen> pen;
        if (frame > 0)
            pen.reset(new Gdiplus::Pen(Gdiplus::Color(255, 0, 0, 0),
                                       static_cast<Gdiplus::REAL>(std::max(1, map.W(frame * zoom / 100)))));
        const int bw = box.right - box.left, bh = box.bottom - box.top;
        if (shape == 2)
        {
            const double rx = 0.6 * std::max(bw, bh), ry = 0.6 * bh;
            const Gdiplus::RectF e(static_cast<Gdiplus::REAL>((box.left + box.right) / 2.0 - rx),
                                   static_cast<Gdiplus::REAL>((box.top + box.bottom) / 2.0 - ry),
                                   static_cast<Gdiplus::REAL>(2 * rx), static_cast<Gdiplus::REAL>(2 * ry));
            g->FillEllipse(&brush, e);
            if (pen)
                g->DrawEllipse(pen.get(), e);
        }
        else
        {
            if (shape == 0 || showEditor)
                g->FillRectangle(&brush, box.left, box.top, bw, bh);
            if (pen)
                g->DrawRectangle(pen.get(), box.left, box.top, bw, bh);
        }
    }

    if (!showEditor)
    {
        if (stickyState == 2)
        {
            if (gnDrawPhase != 2 && gpPageDataManager != nullptr && gpPageDataManager->m_pInk != nullptr)
            {
                const int saved = BoardStickyState.editingStickyId;
                BoardStickyState.editingStickyId = m_nStickyInkGroupNew;
                // The note's ink at every z level its strokes carry.
                CInkStrokePage* ink = gpPageDataManager->m_pInk;
                const int page = GetPageNumber();
                std::vector<int> levels;
                for (int n = 0; n < ink->GetCount(page); ++n)
                {
                    const CInkStroke* s = ink->GetStroke(page, n);
                    if (s != nullptr && s->m_nStickyId == m_nStickyInkGroupNew &&
                        std::find(levels.begin(), levels.end(), s->m_nZIndex) == levels.end())
                        levels.push_back(s->m_nZIndex);
                }
                std::sort(levels.begin(), levels.end());
                for (int level : levels)
                    ink->DrawStrokes(page, dc, 0, 0, 0, 0, level);
                BoardStickyState.editingStickyId = saved;
            }
        }
        else
        {
            CSharedDc shared(dc);
            HDC tdc = shared.Get();
            RECT r = inner;
            if (layout == 1)
            {
                r.right += 10 * insetX;
                r.bottom += 5 * inset;
            }
            HGDIOBJ oldFont = SelectObject(tdc, font);
            const COLORREF oldColour = SetTextColor(tdc, m_record.GetU32(FIG_COLOUR));
            const int oldBk = SetBkMode(tdc, TRANSPARENT);
            ::DrawTextA(tdc, text, -1, &r, DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK);
            SetBkMode(tdc, oldBk);
            SetTextColor(tdc, oldColour);
            SelectObject(tdc, oldFont);
        }
    }
    if (!leaderFirst)
        DrawRecordLeader(m_record, dc, map);
    UnlockText();
    DeleteObject(font);
}

void CCanvasFigure::Draw(HDC dc, int preview, int normalPass, const RECT* mapFrom, const RECT* mapTo, int feedbackMode)
{
    if (dc == nullptr || !HoldsRecord() || m_bExists == 0 || !IsBoardVisible())
        return;
    const int visible = BoardSelectionState.visibleLayerMask;
    if (!(visible <= 0 || m_nLayer <= 0 || (visible & m_nLayer) != 0))
        return;
    if ((gnDrawPhase == 1 && m_bSelected) || (gnDrawPhase == 2 && !m_bSelected))
        return;
    if (preview)
    {
        if (feedbackMode == 1)
        {
            if (m_bSelected)
            {
                m_bGroupSelected = 0;
                return;
            }
            if (m_bGroupMarked == m_bGroupSelected)
                return;
            m_bGroupSelected = m_bGroupMarked;
        }
        else if (feedbackMode == 2)
        {
            if (!m_bSelected || m_bGroupMarked || Roles::Board().GetFigureToolState() != 1)
                return;
        }
        else if (!m_bSelected)
        {
            return;
        }
    }

    const PageRecord& r = m_record;
    const uint16_t tag = GetTag();
    const FigureKindTraits& kind = FigureTraitsOf(tag);
    switch (kind.family)
    {
    case FigureFamily::Line:
        if (m_nMeasureRole == 100 && !(normalPass && BoardDrawState.measureBaseShown))
            return;
        DrawFigureShape(dc, tag, ZoomX(r.GetS16(FIG_LINE_X1)), ZoomY(r.GetS16(FIG_LINE_Y1)),
                        ZoomX(r.GetS16(FIG_LINE_X2)), ZoomY(r.GetS16(FIG_LINE_Y2)), r.GetS16(FIG_LINE_TYPE),
                        r.GetS16(FIG_LINE_WIDTH), r.GetU32(FIG_COLOUR), 0, 0, preview, r.GetS32(FIG_LINE_PEN_MODE),
                        m_nLayer, 0, mapFrom, mapTo, &r, 0, 0, 0, r.GetS16(FIG_LINE_TRANSPARENCY));
        if (!preview && (m_nMeasureRole == 100 || m_nMeasureRole == 10))
            DrawMeasureLabel(dc, r.GetS16(FIG_LINE_X1), r.GetS16(FIG_LINE_Y1), r.GetS16(FIG_LINE_X2),
                             r.GetS16(FIG_LINE_Y2));
        break;
    case FigureFamily::Ellipse: {
        const int cx = r.GetS16(FIG_ELLIPSE_CENTRE_X), cy = r.GetS16(FIG_ELLIPSE_CENTRE_Y);
        const int rx = r.GetS16(FIG_ELLIPSE_RADIUS_X), ry = r.GetS16(FIG_ELLIPSE_RADIUS_Y);
        const bool stored = kind.storedFill;
        DrawFigureShape(dc, tag, ZoomX(cx - rx), ZoomY(cy - ry), ZoomX(cx + rx), ZoomY(cy + ry),
                        r.GetS16(FIG_LINE_TYPE), r.GetS16(FIG_ELLIPSE_WIDTH), r.GetU32(FIG_COLOUR), stored ? 1 : 0,
                        stored ? r.GetU32(FIG_ELLIPSE2_FILL) : 0, preview, r.GetS32(FIG_ELLIPSE_PEN_MODE), m_nLayer, 20,
                        mapFrom, mapTo, &r, 0, 0, 0, 0);
        break;
    }
    case FigureFamily::Rectangle: {
        const bool stored = kind.storedFill;
        DrawFigureShape(dc, tag, ZoomX(r.GetS16(FIG_RECT_LEFT)), ZoomY(r.GetS16(FIG_RECT_TOP)),
                        ZoomX(r.GetS16(FIG_RECT_RIGHT)), ZoomY(r.GetS16(FIG_RECT_BOTTOM)), r.GetS16(FIG_LINE_TYPE),
                        r.GetS16(FIG_RECT_WIDTH), r.GetU32(FIG_COLOUR), stored ? 1 : 0,
                        stored ? r.GetU32(FIG_RECT2_FILL) : 0, preview, r.GetS32(FIG_RECT_PEN_MODE), m_nLayer, 20,
                        mapFrom, mapTo, &r, 0, 0, 0, 0);
        break;
    }
    case FigureFamily::Polyline:
        DrawPolyline(dc, preview);
        break;
    case FigureFamily::Path:
        if (!preview)
            DrawPath(dc, 0, 0, 0);
        else
            DrawFigureShape(dc, tag, ZoomX(r.GetS16(FIG_RECT_LEFT)), ZoomY(r.GetS16(FIG_RECT_TOP)),
                            ZoomX(r.GetS16(FIG_RECT_RIGHT)), ZoomY(r.GetS16(FIG_RECT_BOTTOM)), 0, 1, 0, 0, 0, 1,
                            R2_NOTXORPEN, m_nLayer, 0, mapFrom, mapTo, &r, r.GetS16(FIG_PATH_ANGLE),
                            ZoomW(r.GetS16(FIG_PATH_FRAME_WIDTH)), ZoomW(r.GetS16(FIG_PATH_FRAME_HEIGHT)), 0);
        break;
    case FigureFamily::Text:
        if (preview)
            DrawFigureShape(dc, tag, ZoomX(r.GetS16(FIG_TEXT_LEFT)), ZoomY(r.GetS16(FIG_TEXT_TOP)),
                            ZoomX(r.GetS16(FIG_TEXT_RIGHT)), ZoomY(r.GetS16(FIG_TEXT_BOTTOM)), 0, 1, 0, 0, 0, 1,
                            R2_NOTXORPEN, m_nLayer, 0, mapFrom, mapTo, &r, 0, 0, 0, 0);
        else if (tag == FigureText)
            DrawText(dc, mapFrom, mapTo);
        else
            DrawTextBox(dc, mapFrom, mapTo);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// The figure lists and hit tests

void DrawListedFigure(CCanvasFigure* figure, HDC dc, int preview)
{
    if (figure != nullptr)
        figure->Draw(dc, preview, preview ? 0 : 1, nullptr, nullptr, gnFigureFeedbackMode);
}

int HitTestPathFigure(CCanvasFigure* figure, HDC dc, int x, int y, int mode)
{
    if (figure == nullptr || (mode == 2 && !figure->m_bSelected))
        return 0;
    return figure->DrawPath(dc, 1, x, y);
}
