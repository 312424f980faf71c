// Stroke drawing: live segments while the pen moves, whole strokes for page
// redraws, curve runs, scaled drawing for previews, print and metafiles, and
// the stroke replay.
#include "StrokeDrawing.h"

#include "BoardValues.h"
#include "InkStroke.h"
#include "InkStrokePage.h"
#include "Measuring.h"
#include "PenKinds.h"
#include "Roles.h"
#include "ViewState.h"

#include <gdiplus.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

POINT gStrokePenPosition = {0, 0};

namespace {

const int kOpaqueRop = R2_COPYPEN; // 13
const int kMarkerRop = R2_MASKPEN; // 9
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kNearWhite = RGB(250, 250, 250);
// Most points one GDI+ polyline or curve call takes. GDI+ widens a line as one
// shape, and its cost grows faster than its length: a run of 100,000 points
// in one call takes seconds, in pieces of this size a tenth of that. Runs of
// drawn strokes are shorter, so they keep their single call.
const size_t kPointsPerCall = 1000;
// Pixels that a run's separately drawn pieces may cover, per point of the run
// and once more for the run: a piece fills about its width times its length
// plus its width (the round caps), and pressure can start a piece at every
// point. Ink of a pen up to about 150 pixels wide stays within it; a damaged
// stroke drawn 512 wide would fill a third of a board per point.
const int64_t kPieceAreaPerPoint = 160 * 160;
const int64_t kPieceAreaPerRun = 1024 * 1024;

bool HasOutlinePen(int penType)
{
    return GetPenKindRow(penType).twoColour;
}

bool SlideShowActive()
{
    return Roles::Controller().IsSlideShowActive();
}

// A GDI+ surface on a DC. When the DC draws into a 32-bit DIB section with
// none of its own mapping, origin or clipping, GDI+ draws straight into the
// section's bits: on a DC it takes a detour through a copy of the drawn area
// for every line.
struct GdiplusTarget
{
    Gdiplus::Bitmap* bitmap = nullptr;
    Gdiplus::Graphics* graphics = nullptr;

    GdiplusTarget() = default;
    GdiplusTarget(const GdiplusTarget&) = delete;
    GdiplusTarget& operator=(const GdiplusTarget&) = delete;
    ~GdiplusTarget() { Release(); }

    void Release()
    {
        delete graphics;
        delete bitmap;
        graphics = nullptr;
        bitmap = nullptr;
    }

    bool Open(HDC hdc)
    {
        // GDI+ objects allocate through GDI+ and answer null rather than throw.
        DIBSECTION dib;
        if (IsPlainDibDc(hdc, dib))
        {
            const int width = dib.dsBm.bmWidth;
            const int height = dib.dsBm.bmHeight;
            INT stride = dib.dsBm.bmWidthBytes;
            BYTE* scan0 = static_cast<BYTE*>(dib.dsBm.bmBits);
            const int order = RowOrder(hdc, scan0, stride, height);
            if (order < 0)
            {
                scan0 += static_cast<size_t>(height - 1) * static_cast<size_t>(stride);
                stride = -stride;
            }
            if (order != 0)
            {
                bitmap = new Gdiplus::Bitmap(width, height, stride, PixelFormat32bppRGB, scan0);
                if (bitmap != nullptr && bitmap->GetLastStatus() == Gdiplus::Ok)
                    graphics = new Gdiplus::Graphics(bitmap);
            }
        }
        if (graphics == nullptr)
        {
            Release();
            graphics = new Gdiplus::Graphics(hdc);
        }
        if (graphics == nullptr || graphics->GetLastStatus() != Gdiplus::Ok)
        {
            Release();
            return false;
        }
        return true;
    }

    // GDI may still hold lines for the section's bits.
    void BeforeDrawing() const
    {
        if (bitmap != nullptr)
            GdiFlush();
    }

    // 1 when the section's first row in memory is the top row, -1 when it is
    // the bottom row, 0 when that cannot be told. The header does not say
    // (its height is reported without sign), so one pixel is set through GDI
    // and the memory put back as it was.
    static int RowOrder(HDC hdc, BYTE* bits, int stride, int height)
    {
        if (height == 1)
            return 1;
        uint32_t* first = reinterpret_cast<uint32_t*>(bits);
        uint32_t* last = reinterpret_cast<uint32_t*>(bits + static_cast<size_t>(height - 1) * stride);
        GdiFlush();
        const uint32_t savedFirst = *first;
        const uint32_t savedLast = *last;
        // A colour that neither word holds.
        COLORREF probe = RGB(1, 2, 3);
        while ((savedFirst & 0xFFFFFF) == SwapRB(probe) || (savedLast & 0xFFFFFF) == SwapRB(probe))
            probe += RGB(7, 0, 0);
        SetPixelV(hdc, 0, 0, probe);
        GdiFlush();
        int order = 0;
        if ((*first & 0xFFFFFF) == SwapRB(probe))
            order = 1;
        else if ((*last & 0xFFFFFF) == SwapRB(probe))
            order = -1;
        *first = savedFirst;
        *last = savedLast;
        return order;
    }

    static uint32_t SwapRB(COLORREF c)
    {
        return (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }

    static bool IsPlainDibDc(HDC hdc, DIBSECTION& dib)
    {
        if (GetMapMode(hdc) != MM_TEXT || GetGraphicsMode(hdc) != GM_COMPATIBLE)
            return false;
        POINT viewport = {0, 0}, window = {0, 0};
        GetViewportOrgEx(hdc, &viewport);
        GetWindowOrgEx(hdc, &window);
        if (viewport.x != 0 || viewport.y != 0 || window.x != 0 || window.y != 0)
            return false;
        HRGN clip = CreateRectRgn(0, 0, 0, 0);
        const int clipped = clip != nullptr ? GetClipRgn(hdc, clip) : -1;
        if (clip != nullptr)
            DeleteObject(clip);
        if (clipped != 0)
            return false;
        HGDIOBJ bitmap = GetCurrentObject(hdc, OBJ_BITMAP);
        if (bitmap == nullptr || GetObject(bitmap, sizeof(dib), &dib) != static_cast<int>(sizeof(dib)))
            return false;
        return dib.dsBm.bmBits != nullptr && dib.dsBm.bmBitsPixel == 32 && dib.dsBmih.biCompression == BI_RGB &&
               dib.dsBm.bmWidth > 0 && dib.dsBm.bmHeight > 0;
    }
};

// What a page or list redraw keeps for its DC between segments: the GDI+
// surface and the GDI pen of the last segment, selected until the scope ends.
struct ScopeCache
{
    HDC hdc = nullptr;
    GdiplusTarget* target = nullptr;
    bool targetTried = false;
    HPEN pen = nullptr;
    int penStyle = 0, penWidth = 0;
    COLORREF penColor = 0;
    HGDIOBJ oldPen = nullptr;
    int oldRop = 0;
};
thread_local ScopeCache tlsScope;

// A GDI+ graphics object for one drawing call: the shared one of target mode
// 1, the one of an open scope on the same DC, or a new one.
class GraphicsLease
{
public:
    explicit GraphicsLease(HDC hdc) : m_pGraphics(nullptr), m_pOwn(nullptr)
    {
        if (BoardDrawState.gdiplusTarget == 1 && BoardDrawState.sharedGraphics != nullptr)
        {
            m_pGraphics = BoardDrawState.sharedGraphics;
            return;
        }
        if (hdc == nullptr)
            return;
        GdiplusTarget* target = nullptr;
        if (tlsScope.hdc == hdc)
        {
            if (!tlsScope.targetTried)
            {
                tlsScope.targetTried = true;
                tlsScope.target = new GdiplusTarget();
                if (!tlsScope.target->Open(hdc))
                {
                    delete tlsScope.target;
                    tlsScope.target = nullptr;
                }
            }
            target = tlsScope.target;
        }
        else
        {
            m_pOwn = new GdiplusTarget();
            if (m_pOwn->Open(hdc))
                target = m_pOwn;
        }
        if (target != nullptr)
        {
            target->BeforeDrawing();
            m_pGraphics = target->graphics;
        }
    }
    ~GraphicsLease() { delete m_pOwn; }
    GraphicsLease(const GraphicsLease&) = delete;
    GraphicsLease& operator=(const GraphicsLease&) = delete;

    Gdiplus::Graphics* Get() const { return m_pGraphics; }

private:
    Gdiplus::Graphics* m_pGraphics;
    GdiplusTarget* m_pOwn;
};

// Draws a GDI line with the pen and raster operation of a segment. Inside a
// scope on the DC the pen stays selected for the segments that share it.
void GdiLine(HDC dc, int style, int width, COLORREF color, int rop, POINT from, POINT to)
{
    const bool cached = tlsScope.hdc == dc;
    HPEN pen = nullptr;
    HGDIOBJ oldPen = nullptr;
    int oldRop = 0;
    if (cached)
    {
        if (tlsScope.pen == nullptr || tlsScope.penStyle != style || tlsScope.penWidth != width ||
            tlsScope.penColor != color)
        {
            HPEN fresh = CreatePen(style, width, color);
            HGDIOBJ previous = SelectObject(dc, fresh);
            if (tlsScope.pen == nullptr)
            {
                tlsScope.oldPen = previous;
                tlsScope.oldRop = GetROP2(dc);
            }
            else
            {
                DeleteObject(tlsScope.pen);
            }
            tlsScope.pen = fresh;
            tlsScope.penStyle = style;
            tlsScope.penWidth = width;
            tlsScope.penColor = color;
        }
        SetROP2(dc, rop);
    }
    else
    {
        pen = CreatePen(style, width, color);
        oldPen = SelectObject(dc, pen);
        oldRop = SetROP2(dc, rop);
    }
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
    if (!cached)
    {
        SetROP2(dc, oldRop);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
}

Gdiplus::Color OpaqueColor(COLORREF c)
{
    return Gdiplus::Color(255, GetRValue(c), GetGValue(c), GetBValue(c));
}

Gdiplus::DashStyle DashFor(int penStyle)
{
    // GDI pen styles 0..4 share their numbers with the dash styles.
    return (penStyle >= PS_SOLID && penStyle <= PS_DASHDOTDOT) ? static_cast<Gdiplus::DashStyle>(penStyle)
                                                               : Gdiplus::DashStyleSolid;
}

void ApplyWorldScale(Gdiplus::Graphics& g)
{
    g.ResetTransform();
    if (gfDrawScaleX != 1.0f || gfDrawScaleY != 1.0f)
        g.ScaleTransform(gfDrawScaleX, gfDrawScaleY);
}

// Anti-aliased, except on the movie board, where wide lines go fast and thin
// ones keep the default.
void ApplySmoothing(Gdiplus::Graphics& g, int width)
{
    if (!BoardDrawState.movieBoard)
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    else
        g.SetSmoothingMode(width > 3 ? Gdiplus::SmoothingModeHighSpeed : Gdiplus::SmoothingModeDefault);
}

void SetRoundCaps(Gdiplus::Pen& pen)
{
    pen.SetStartCap(Gdiplus::LineCapRound);
    pen.SetEndCap(Gdiplus::LineCapRound);
}

int ScrollInPageUnits(int scroll)
{
    return gnZoomPercent > 0 ? scroll * 100 / gnZoomPercent : scroll;
}

// Points taken back with an undone eraser step carry a negative insert stamp;
// they are not part of the visible line.
bool IsTakenBack(const InkPoint& p)
{
    return p.insertStamp < 0;
}

// The last pen values seen by CInkStroke::PenDiffersFromLast.
struct LastPen
{
    bool valid = false;
    int style = 0, type = 0, width = 0;
    COLORREF color = 0;
    int rop = 0, outlineWidth = 0;
    COLORREF outlineColor = 0;
    int outlineRop = 0;
};
LastPen gLastPen;

} // namespace

// ---------------------------------------------------------------------------
// Pressure helpers

int LightenChannel(int v, int p)
{
    if (v < 255)
        v = 255 - (255 - v) * p / 255;
    return v > 255 ? 255 : v;
}

int MulDivBy255(int n, int lo, int hi)
{
    return MulDiv(n, hi - lo, 255);
}

COLORREF LightenPenColor(int penType, COLORREF color, int pressure, int rop)
{
    if (!GetPenKindRow(penType).paleByPressure)
        return color;
    int p = pressure;
    if (rop == kOpaqueRop && p < 64)
        p = 64;
    return RGB(LightenChannel(GetRValue(color), p), LightenChannel(GetGValue(color), p),
               LightenChannel(GetBValue(color), p));
}

int ScaleWidthByPressure(int penType, int width, int pressure)
{
    switch (GetPenKindRow(penType).width)
    {
    case PenWidthRule::FivefoldPressure: {
        const int p = pressure * 5;
        return p > 255 ? width : MulDiv(p, width, 255);
    }
    case PenWidthRule::Pressure:
        return MulDiv(pressure, width, 255);
    case PenWidthRule::Fixed:
        break;
    }
    return width;
}

int RopForPenType(int penType, int rop)
{
    (void)penType;
    return rop;
}

// ---------------------------------------------------------------------------
// GDI+ scope

CStrokeGraphicsScope::CStrokeGraphicsScope(HDC hdc) : m_bOwner(false)
{
    if (hdc != nullptr && tlsScope.hdc == nullptr)
    {
        // The surface and the pen are made by the first segment that needs them.
        tlsScope = ScopeCache();
        tlsScope.hdc = hdc;
        m_bOwner = true;
    }
}

CStrokeGraphicsScope::~CStrokeGraphicsScope()
{
    if (!m_bOwner)
        return;
    RestoreDcPen(tlsScope.hdc);
    delete tlsScope.target;
    tlsScope = ScopeCache();
}

void CStrokeGraphicsScope::RestoreDcPen(HDC hdc)
{
    if (hdc == nullptr || tlsScope.hdc != hdc || tlsScope.pen == nullptr)
        return;
    SetROP2(hdc, tlsScope.oldRop);
    SelectObject(hdc, tlsScope.oldPen);
    DeleteObject(tlsScope.pen);
    tlsScope.pen = nullptr;
    tlsScope.oldPen = nullptr;
}

Gdiplus::Graphics* CStrokeGraphicsScope::GraphicsFor(HDC hdc)
{
    if (hdc == nullptr || tlsScope.hdc != hdc)
        return nullptr;
    GraphicsLease lease(hdc);
    return lease.Get();
}

// ---------------------------------------------------------------------------
// Segments

int CInkStroke::DrawSegment(const InkSegmentParams& params)
{
    if (params.index < 0)
        return 0;
    const BoardDrawValues& board = BoardDrawState;
    const bool viaGdiplus = board.antiAlias && params.rop == kOpaqueRop;
    if (viaGdiplus && board.passAntiAlias && board.gdiplusTarget == 2)
        return 0;

    POINT& pen = gStrokePenPosition;
    if (params.flags & SEGMENT_RUN_START)
        pen = params.b;
    const long long dx = params.a.x - pen.x;
    const long long dy = params.a.y - pen.y;
    const long long d2 = dx * dx + dy * dy;
    if (params.flags == SEGMENT_RUN_START && params.spare > 0)
    {
        pen = params.a;
        return 0;
    }
    // Samples close to the pen position merge into the next segment.
    if ((params.flags & SEGMENT_COMPLETE) == 0 && d2 <= 4)
        return 0;

    Gdiplus::Graphics* shared = board.gdiplusTarget == 1 ? board.sharedGraphics : nullptr;
    HDC dc = params.hdc;
    bool sharedDcTaken = false;
    const int pressedWidth = ScaleWidthByPressure(params.penType, params.width, params.pressure);
    const POINT from = pen;
    POINT to = params.a;
    // A segment that starts where it ends still shows as a dot.
    if (from.x == to.x && from.y == to.y)
        to.y += 1;

    if (params.logicalCoords)
    {
        POINT pts[2] = {params.a, params.b};
        if (shared != nullptr && board.sharedDcFlag)
        {
            dc = shared->GetHDC();
            sharedDcTaken = true;
        }
        if (dc != nullptr)
        {
            HPEN gdiPen = CreatePen(params.penStyle, pressedWidth,
                                    LightenPenColor(params.penType, params.color, params.pressure, params.rop));
            HGDIOBJ oldPen = SelectObject(dc, gdiPen);
            int oldRop = SetROP2(dc, RopForPenType(params.penType, params.rop));
            DPtoLP(dc, pts, 2);
            MoveToEx(dc, pts[0].x, pts[0].y, nullptr);
            LineTo(dc, pts[1].x, pts[1].y);
            SetROP2(dc, oldRop);
            SelectObject(dc, oldPen);
            DeleteObject(gdiPen);
        }
    }
    else if (viaGdiplus)
    {
        GraphicsLease lease(dc);
        if (Gdiplus::Graphics* g = lease.Get())
        {
            if (board.passAntiAlias)
            {
                ApplySmoothing(*g, params.width);
                Gdiplus::Pen gp(OpaqueColor(LightenPenColor(params.penType, params.color, params.pressure, kOpaqueRop)),
                                static_cast<Gdiplus::REAL>(params.width));
                SetRoundCaps(gp);
                ApplyWorldScale(*g);
                g->DrawLine(&gp, static_cast<INT>(from.x), static_cast<INT>(from.y), static_cast<INT>(to.x),
                            static_cast<INT>(to.y));
            }
            else
            {
                g->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
                Gdiplus::Pen gp(OpaqueColor(LightenPenColor(params.penType, params.color, params.pressure, kOpaqueRop)),
                                static_cast<Gdiplus::REAL>(pressedWidth));
                SetRoundCaps(gp);
                gp.SetDashStyle(DashFor(params.penStyle));
                ApplyWorldScale(*g);
                g->DrawLine(&gp, static_cast<INT>(from.x), static_cast<INT>(from.y), static_cast<INT>(to.x),
                            static_cast<INT>(to.y));
            }
        }
    }
    else if (board.movieBoard)
    {
        // The movie board shows markers and plain ink through a half-tone.
        GraphicsLease lease(dc);
        if (Gdiplus::Graphics* g = lease.Get())
        {
            Gdiplus::HatchBrush brush(
                Gdiplus::HatchStyle50Percent,
                OpaqueColor(LightenPenColor(params.penType, params.color, params.pressure, params.rop)),
                Gdiplus::Color(0, 255, 255, 255));
            Gdiplus::Pen gp(&brush, static_cast<Gdiplus::REAL>(params.width));
            SetRoundCaps(gp);
            gp.SetDashStyle(DashFor(params.penStyle));
            ApplyWorldScale(*g);
            g->DrawLine(&gp, static_cast<INT>(from.x), static_cast<INT>(from.y), static_cast<INT>(to.x),
                        static_cast<INT>(to.y));
        }
    }
    else
    {
        if (shared != nullptr && board.sharedDcFlag)
        {
            dc = shared->GetHDC();
            sharedDcTaken = true;
        }
        if (dc != nullptr)
        {
            // GDI, so that the raster operation combines the ink with what lies below.
            GdiLine(dc, params.penStyle, pressedWidth,
                    LightenPenColor(params.penType, params.color, params.pressure, params.rop),
                    RopForPenType(params.penType, params.rop), to, from);
        }
    }
    if (sharedDcTaken)
        shared->ReleaseHDC(dc);
    pen = params.a;
    return 1;
}

void DrawSmoothLineSegment(HDC hdc, POINT a, POINT b, int width, COLORREF color, int rop, int pointCount)
{
    if (rop != kOpaqueRop || BoardDrawState.gdiplusTarget == 2)
        return;
    GraphicsLease lease(hdc);
    Gdiplus::Graphics* g = lease.Get();
    if (g == nullptr)
        return;
    ApplySmoothing(*g, width);
    Gdiplus::Pen pen(OpaqueColor(color), static_cast<Gdiplus::REAL>(width));
    SetRoundCaps(pen);
    ApplyWorldScale(*g);
    const bool glassShown = Roles::Board().IsAreaGlassShown();
    const bool close = std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
    const bool same = a.x == b.x && a.y == b.y;
    const bool dot = (glassShown && close && pointCount == 0) || (same && pointCount == 1);
    g->DrawLine(&pen, static_cast<INT>(b.x), static_cast<INT>(b.y), static_cast<INT>(a.x + (dot ? 1 : 0)),
                static_cast<INT>(a.y + (dot ? 1 : 0)));
}

// ---------------------------------------------------------------------------
// Live drawing

void CInkStroke::DrawLiveSegment(HDC hdc, int x, int y)
{
    const int n = GetPointCount();
    if (hdc == nullptr || n < 2)
        return;
    const POINT last = {ScaleCoordInt(BoardDrawState.lastInput.x, 0), ScaleCoordInt(BoardDrawState.lastInput.y, 1)};
    const POINT now = {ScaleCoordInt(x, 0), ScaleCoordInt(y, 1)};
    const int pressure = BoardCurrentPen.pressure;
    const int width = GetScaledPenWidth(m_nPenWidth);
    InkSegmentParams seg = {hdc,          last,   now, pressure,         m_nPenStyle, m_nPenType, width,
                            m_crPenColor, m_nRop, 0,   SEGMENT_COMPLETE, 0,           0};

    if (HasOutlinePen(m_nPenType) && m_nRop == kOpaqueRop)
    {
        CStrokeGraphicsScope scope(hdc);
        InkSegmentParams outline = seg;
        outline.width = GetScaledPenWidth(m_nOutlineWidth);
        outline.color = m_crOutlineColor;
        outline.rop = m_nOutlineRop;
        DrawSegment(outline);
        // The inner line is drawn again over the new outline, up to the new
        // point, so that it stays on top.
        const int ox = ScrollInPageUnits(gnScrollX);
        const int oy = ScrollInPageUnits(gnScrollY);
        for (int i = 0; i < n; ++i)
        {
            const InkPoint& p = m_points[i];
            const InkPoint& q = m_points[i + 1 < n ? i + 1 : n - 1];
            if (p.erased != 0 || q.erased != 0)
                continue;
            InkSegmentParams inner = seg;
            inner.a = POINT{ScaleCoordInt(p.x, 0) - ox, ScaleCoordInt(p.y, 1) - oy};
            inner.b = POINT{ScaleCoordInt(q.x, 0) - ox, ScaleCoordInt(q.y, 1) - oy};
            inner.pressure = q.pressure;
            DrawSegment(inner);
        }
    }
    else if (HasOutlinePen(m_nPenType))
    {
        DrawSegment(seg);
    }
    else if (BoardDrawState.antiAlias && m_nRop == kOpaqueRop)
    {
        DrawSmoothLineSegment(hdc, last, now, width, m_crPenColor, kOpaqueRop, n - 1);
    }
    else
    {
        DrawSegment(seg);
    }
}

void CInkStroke::HandOffCurveSmoothing(int isEnd)
{
    if (BoardDrawState.antiAliasType != 2 || !IsCurveSmoothed())
        return;
    IBoardWindow& board = Roles::Board();
    if (!isEnd)
    {
        board.SetPendingRedrawRect(0, m_nMinX, m_nMinY, m_nMaxX, m_nMaxY);
        board.SetSmoothingTimer(false);
        return;
    }
    board.SetPendingRedrawRect(1, BoardDrawState.addedLeft, BoardDrawState.addedTop, BoardDrawState.addedRight,
                               BoardDrawState.addedBottom);
    board.SetSmoothingTimer(true);
}

// ---------------------------------------------------------------------------
// Whole strokes

bool CInkStroke::IsCurveSmoothed() const
{
    return BoardDrawState.antiAlias && BoardDrawState.passAntiAlias && m_nRop == kOpaqueRop &&
           GetPenKindRow(m_nPenType).smoothCurves;
}

void CInkStroke::Draw(HDC hdc, int outlinePass, int selectedOnly, int whiteMask, int opaque, int lockedOnly)
{
    if (selectedOnly && !m_bSelected)
        return;
    if ((gnDrawPhase == 1 && m_bSelected) || (gnDrawPhase == 2 && !m_bSelected))
        return;
    if (!IsVisible(true) || (lockedOnly && !m_bLocked))
        return;

    int width = m_nPenWidth;
    COLORREF color = (m_bAvoidWhite && m_crPenColor == kWhite) ? kNearWhite : m_crPenColor;
    int rop = m_nRop;
    if (outlinePass)
    {
        if (m_nOutlineWidth <= 0)
            return;
        width = m_nOutlineWidth;
        color = m_crOutlineColor;
        rop = m_nOutlineRop;
    }
    if (whiteMask && opaque)
        color = kWhite;
    if (opaque && rop == kMarkerRop)
        rop = kOpaqueRop;

    // A measured area is its fill, not its line; a measured stroke carries
    // its value beside it.
    if (m_nMeasureKind == MEASURE_AREA)
    {
        if (!outlinePass)
            DrawMeasureArea(hdc, gnDrawOffsetX, gnDrawOffsetY);
    }
    else if (IsCurveSmoothed() && BoardDrawState.antiAliasType == 2)
    {
        const int n = GetPointCount();
        const int scaled = GetScaledPenWidth(m_nPenWidth);
        int i = 0;
        while (i < n)
        {
            if (m_points[i].erased != 0)
            {
                ++i;
                continue;
            }
            int last = i;
            while (last + 1 < n && m_points[last + 1].erased == 0)
                ++last;
            DrawCurveRun(hdc, i, last, m_points[last].pressure, m_nPenStyle, m_nPenType, scaled, color, rop,
                         m_nLayerBits);
            i = last + 1;
        }
    }
    else
    {
        DrawRuns(hdc, outlinePass, width, color, rop);
    }
    if (m_nMeasureKind > 0 && !outlinePass)
        DrawMeasureLabel(hdc, 1);
}

void CInkStroke::DrawRuns(HDC hdc, int outlinePass, int width, COLORREF color, int rop)
{
    const bool outlined = HasOutlinePen(m_nPenType);
    if (outlinePass && !outlined)
        return;
    const int scaled = GetScaledPenWidth((outlined && m_nRop == kOpaqueRop) ? width : m_nPenWidth);
    const int n = GetPointCount();
    const int ox = gnDrawOffsetX;
    const int oy = gnDrawOffsetY;
    auto at = [&](int k) { return POINT{ScaleCoordInt(m_points[k].x, 0) - ox, ScaleCoordInt(m_points[k].y, 1) - oy}; };
    InkSegmentParams seg = {hdc, {0, 0}, {0, 0}, 0, m_nPenStyle, m_nPenType, scaled, color, rop, 0, 0, 0, 0};

    CStrokeGraphicsScope scope(hdc);
    // Opaque ink of an anti-aliased pass goes to GDI+ one run at a time: one
    // call per line costs many times more than one call for the whole run.
    const BoardDrawValues& board = BoardDrawState;
    const bool viaGdiplus = board.antiAlias && rop == kOpaqueRop;
    const bool asPolylines = viaGdiplus && board.passAntiAlias && !board.movieBoard &&
                             (board.gdiplusTarget == 0 || board.gdiplusTarget == 1);
    // The other GDI+ lines (a pass without anti-aliasing, the movie board) keep
    // a call per line, except in a run so long that those calls would take
    // seconds: such a run goes as polylines as well.
    const bool gdiplusLines = (viaGdiplus && !asPolylines && !(board.passAntiAlias && board.gdiplusTarget == 2)) ||
                              (!viaGdiplus && board.movieBoard);
    GraphicsLease lease((asPolylines || gdiplusLines) ? hdc : nullptr);
    std::vector<Gdiplus::Point> line;
    std::vector<int> run;
    int i = 0;
    while (i < n)
    {
        if (m_points[i].erased != 0)
        {
            ++i;
            continue;
        }
        // One run of visible points, without the points of a taken-back step.
        run.clear();
        for (; i < n && m_points[i].erased == 0; ++i)
        {
            if (!IsTakenBack(m_points[i]))
                run.push_back(i);
        }
        if (run.empty())
            continue;
        if (asPolylines || (gdiplusLines && run.size() > kPointsPerCall))
        {
            if (Gdiplus::Graphics* g = lease.Get())
                DrawRunAsPolylines(*g, run, seg, line);
            continue;
        }
        const int first = run.front();
        seg.a = seg.b = at(first);
        seg.pressure = m_points[first].pressure;
        if (run.size() == 1)
        {
            // A lone visible point shows as a dot.
            seg.flags = SEGMENT_COMPLETE;
            DrawSegment(seg);
            continue;
        }
        seg.flags = SEGMENT_RUN_START;
        seg.spare = 1;
        DrawSegment(seg);
        seg.spare = 0;
        for (size_t r = 1; r < run.size(); ++r)
        {
            const int k = run[r];
            seg.a = seg.b = at(k);
            seg.pressure = m_points[k].pressure;
            seg.flags = r + 1 == run.size() ? SEGMENT_RUN_END : 0;
            DrawSegment(seg);
        }
    }
}

void CInkStroke::DrawRunAsPolylines(Gdiplus::Graphics& g, const std::vector<int>& run, const InkSegmentParams& seg,
                                    std::vector<Gdiplus::Point>& line) const
{
    // The same lines DrawSegment draws for the run, joined: samples within 2
    // pixels of the pen merge into the next line, the run's end is always
    // reached, and a line that starts where it ends is a dot. Pressure can
    // change the colour (pen types 6 and 7) and, outside an anti-aliased
    // pass, the width (types 4, 5 and 7), which starts a new polyline.
    const BoardDrawValues& board = BoardDrawState;
    const bool viaGdiplus = board.antiAlias && seg.rop == kOpaqueRop;
    const bool smoothPass = viaGdiplus && board.passAntiAlias;
    const int ox = gnDrawOffsetX;
    const int oy = gnDrawOffsetY;
    auto at = [&](int k) { return POINT{ScaleCoordInt(m_points[k].x, 0) - ox, ScaleCoordInt(m_points[k].y, 1) - oy}; };
    auto colorAt = [&](int k) {
        return LightenPenColor(seg.penType, seg.color, m_points[k].pressure, viaGdiplus ? kOpaqueRop : seg.rop);
    };
    auto widthAt = [&](int k) {
        return viaGdiplus && !smoothPass ? ScaleWidthByPressure(seg.penType, seg.width, m_points[k].pressure)
                                         : seg.width;
    };
    if (smoothPass)
        ApplySmoothing(g, seg.width);
    else if (viaGdiplus)
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    ApplyWorldScale(g);
    POINT pen = at(run.front());
    COLORREF color = colorAt(run.front());
    int width = widthAt(run.front());
    line.assign(1, Gdiplus::Point(pen.x, pen.y));
    // Past the budget, pressure no longer starts a piece: the rest of the run
    // goes on in the colour and width of the piece under way.
    const int64_t budget = kPieceAreaPerPoint * static_cast<int64_t>(run.size()) + kPieceAreaPerRun;
    int64_t covered = static_cast<int64_t>(width) * width;
    auto flush = [&]() {
        if (line.size() < 2)
            return;
        const INT count = static_cast<INT>(line.size());
        if (!viaGdiplus)
        {
            // The movie board's half-tone.
            Gdiplus::HatchBrush brush(Gdiplus::HatchStyle50Percent, OpaqueColor(color),
                                      Gdiplus::Color(0, 255, 255, 255));
            Gdiplus::Pen gp(&brush, static_cast<Gdiplus::REAL>(width));
            SetRoundCaps(gp);
            gp.SetLineJoin(Gdiplus::LineJoinRound);
            gp.SetDashStyle(DashFor(seg.penStyle));
            g.DrawLines(&gp, line.data(), count);
            return;
        }
        Gdiplus::Pen gp(OpaqueColor(color), static_cast<Gdiplus::REAL>(width));
        SetRoundCaps(gp);
        gp.SetLineJoin(Gdiplus::LineJoinRound);
        if (!smoothPass)
            gp.SetDashStyle(DashFor(seg.penStyle));
        g.DrawLines(&gp, line.data(), count);
    };
    const size_t count = run.size();
    for (size_t r = count == 1 ? 0 : 1; r < count; ++r)
    {
        const int k = run[r];
        POINT a = at(k);
        const bool last = r + 1 == count;
        const long long dx = a.x - pen.x;
        const long long dy = a.y - pen.y;
        if (!last && dx * dx + dy * dy <= 4)
            continue;
        const bool withinBudget = covered <= budget;
        const COLORREF segColor = withinBudget ? colorAt(k) : color;
        const int segWidth = withinBudget ? widthAt(k) : width;
        if (segColor != color || segWidth != width || line.size() >= kPointsPerCall)
        {
            // A piece of a very long line goes on from where the last one ended.
            const Gdiplus::Point from = line.size() >= kPointsPerCall ? line.back() : Gdiplus::Point(pen.x, pen.y);
            flush();
            line.assign(1, from);
            color = segColor;
            width = segWidth;
            covered += static_cast<int64_t>(width) * width;
        }
        covered += static_cast<int64_t>(width) * (std::llabs(dx) + std::llabs(dy));
        pen = a;
        if (dx == 0 && dy == 0)
            a.y += 1;
        line.emplace_back(a.x, a.y);
    }
    flush();
    gStrokePenPosition = pen;
}

void CInkStroke::DrawCurveRun(HDC hdc, int first, int last, int pressure, int penStyle, int penType, int width,
                              COLORREF color, int rop, int layerBits) const
{
    (void)layerBits;
    if (first < 0 || last >= GetPointCount() || first > last)
        return;
    std::vector<Gdiplus::Point> pts;
    pts.reserve(static_cast<size_t>(last - first) + 2);
    for (int k = first; k <= last; ++k)
    {
        if (IsTakenBack(m_points[k]))
            continue;
        pts.emplace_back(ScaleCoordInt(m_points[k].x, 0) - gnDrawOffsetX,
                         ScaleCoordInt(m_points[k].y, 1) - gnDrawOffsetY);
    }
    if (pts.empty())
        return;
    if (pts.size() <= 2)
        pts.emplace_back(pts.back().X + 1, pts.back().Y);

    GraphicsLease lease(hdc);
    Gdiplus::Graphics* g = lease.Get();
    if (g == nullptr)
        return;
    g->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Pen pen(OpaqueColor(LightenPenColor(penType, color, pressure, rop)),
                     static_cast<Gdiplus::REAL>(ScaleWidthByPressure(penType, width, pressure)));
    SetRoundCaps(pen);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    pen.SetDashStyle(DashFor(penStyle));
    ApplyWorldScale(*g);
    if (pts.size() <= kPointsPerCall)
    {
        g->DrawCurve(&pen, pts.data(), static_cast<INT>(pts.size()));
        return;
    }
    // A very long run in pieces of the same curve: each piece is bent by its
    // neighbours' points, so the pieces meet as the whole curve would.
    const INT total = static_cast<INT>(pts.size());
    const INT segments = static_cast<INT>(kPointsPerCall) - 1;
    for (INT offset = 0; offset + 1 < total; offset += segments)
        g->DrawCurve(&pen, pts.data(), total, offset, std::min(segments, total - 1 - offset), 0.5f);
}

void CInkStroke::DrawSmoothedInRect(HDC hdc, const RECT& rect)
{
    if ((gnDrawPhase == 1 && m_bSelected) || (gnDrawPhase == 2 && !m_bSelected))
        return;
    if (!IsVisible(true) || !IsCurveSmoothed() || BoardDrawState.antiAliasType != 2)
        return;
    const int n = GetPointCount();
    const int scaled = GetScaledPenWidth(m_nPenWidth);
    auto inside = [&](int i) {
        const int x = ScaleCoordInt(m_points[i].x, 0);
        const int y = ScaleCoordInt(m_points[i].y, 1);
        return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
    };
    // A run starts at a visible point inside the rectangle and takes in each
    // following visible point whose segment starts inside.
    int i = 0;
    while (i < n)
    {
        if (m_points[i].erased != 0 || !inside(i))
        {
            ++i;
            continue;
        }
        int last = i;
        while (last + 1 < n && m_points[last + 1].erased == 0 && inside(last))
            ++last;
        DrawCurveRun(hdc, i, last, m_points[last].pressure, m_nPenStyle, m_nPenType, scaled, m_crPenColor, m_nRop,
                     m_nLayerBits);
        i = last + 1;
    }
}

void CInkStroke::DrawScaled(HDC hdc, int offsetByMargin, int fit, const RECT& target, const RECT& source,
                            int clampWidth, int outlinePass)
{
    if ((gnDrawPhase == 1 && m_bSelected) || (gnDrawPhase == 2 && !m_bSelected))
        return;
    if (hdc == nullptr || !IsVisible(true))
        return;
    int width = outlinePass ? m_nOutlineWidth : m_nPenWidth;
    COLORREF color = outlinePass ? m_crOutlineColor : m_crPenColor;
    int rop = outlinePass ? m_nOutlineRop : m_nRop;

    const int srcW = source.right - source.left;
    const int srcH = source.bottom - source.top;
    float rx = 1.0f, ry = 1.0f;
    if (fit)
    {
        // A source without width or height maps one to one on that axis.
        if (srcW > 0)
            rx = static_cast<float>(target.right - target.left) / static_cast<float>(srcW);
        if (srcH > 0)
            ry = static_cast<float>(target.bottom - target.top) / static_cast<float>(srcH);
        width = static_cast<int>(width * std::max(rx, ry) + 0.5f);
        if (width < 1)
            width = 1;
        if (clampWidth && width > BoardDrawState.marginLeft)
            width = BoardDrawState.marginLeft;
    }

    const bool mapped = GetMapMode(hdc) != MM_TEXT;
    const bool outlined = HasOutlinePen(m_nPenType);
    InkSegmentParams seg = {hdc, {0, 0}, {0, 0}, 0, m_nPenStyle, m_nPenType, 0, 0, 0, 0, SEGMENT_COMPLETE, 0, 0};
    if (!mapped)
    {
        if (outlinePass)
            return;
        seg.width = GetScaledPenWidth(width);
        seg.color = m_crPenColor;
        seg.rop = m_nRop;
    }
    else
    {
        const BoardDrawValues& m = BoardDrawState;
        SetViewportOrgEx(hdc, m.marginLeft, m.marginTop, nullptr);
        SetViewportExtEx(hdc, srcW + m.marginLeft + m.marginRight, srcH + m.marginTop + m.marginBottom, nullptr);
        seg.logicalCoords = 1;
        if (!outlined)
        {
            if (outlinePass)
                return;
            seg.width = GetScaledPenWidth(m_nPenWidth);
            seg.color = m_crPenColor;
            seg.rop = m_nRop;
        }
        else if (m_nRop == kOpaqueRop)
        {
            seg.width = GetScaledPenWidth(width);
            seg.color = color;
            seg.rop = rop;
        }
        else
        {
            seg.width = GetScaledPenWidth(m_nPenWidth);
            seg.color = m_crPenColor;
            seg.rop = m_nOutlineRop;
        }
    }

    const int dx = offsetByMargin && !mapped ? BoardDrawState.marginLeft : 0;
    const int dy = offsetByMargin && !mapped ? BoardDrawState.marginTop : 0;
    auto at = [&](const InkPoint& p) {
        const int sx = ScaleCoordInt(p.x, 0) - source.left;
        const int sy = ScaleCoordInt(p.y, 1) - source.top;
        if (mapped)
            return POINT{sx, sy};
        return POINT{static_cast<int>(sx * rx + 0.5f) + dx, static_cast<int>(sy * ry + 0.5f) + dy};
    };

    CStrokeGraphicsScope scope(hdc);
    const InkPoint* prev = nullptr;
    for (const InkPoint& p : m_points)
    {
        if (IsTakenBack(p))
            continue;
        if (prev != nullptr && prev->erased <= 0 && p.erased <= 0)
        {
            seg.a = at(p);
            seg.b = at(*prev);
            seg.pressure = p.pressure;
            DrawSegment(seg);
        }
        prev = &p;
    }
}

bool CInkStroke::PenDiffersFromLast(bool force) const
{
    LastPen& last = gLastPen;
    const bool differs = !last.valid || last.style != m_nPenStyle || last.type != m_nPenType ||
                         last.width != m_nPenWidth || last.color != m_crPenColor || last.rop != m_nRop ||
                         last.outlineWidth != m_nOutlineWidth || last.outlineColor != m_crOutlineColor ||
                         last.outlineRop != m_nOutlineRop;
    if (differs || force)
    {
        last.valid = true;
        last.style = m_nPenStyle;
        last.type = m_nPenType;
        last.width = m_nPenWidth;
        last.color = m_crPenColor;
        last.rop = m_nRop;
        last.outlineWidth = m_nOutlineWidth;
        last.outlineColor = m_crOutlineColor;
        last.outlineRop = m_nOutlineRop;
    }
    if (m_nOutlineWidth <= 0)
        return true;
    return differs && !force;
}

// ---------------------------------------------------------------------------
// Lists and pages

void DrawInkStrokePasses(CInkStroke& stroke, HDC hdc, int selectedOnly, int whiteMask, int opaque, int lockedOnly)
{
    if (HasOutlinePen(stroke.m_nPenType))
        stroke.Draw(hdc, 1, selectedOnly, whiteMask, opaque, lockedOnly);
    stroke.Draw(hdc, 0, selectedOnly, whiteMask, opaque, lockedOnly);
}

void CInkStrokeList::DrawStrokes(HDC hdc, int selectedOnly, int whiteMask, int opaque, int lockedOnly, int zLevel)
{
    if (hdc == nullptr)
        return;
    CStrokeGraphicsScope scope(hdc);
    const bool slideShow = SlideShowActive();
    for (CInkStroke* s = GetHead(); s != nullptr; s = s->m_pNext)
    {
        if (s->m_nZIndex != zLevel && !slideShow)
            continue;
        DrawInkStrokePasses(*s, hdc, selectedOnly, whiteMask, opaque, lockedOnly);
    }
}

void CInkStrokeList::DrawSmoothedInRect(HDC hdc, const RECT& rect, int zLevel)
{
    if (hdc == nullptr)
        return;
    CStrokeGraphicsScope scope(hdc);
    for (CInkStroke* s = GetHead(); s != nullptr; s = s->m_pNext)
    {
        if (s->m_nZIndex == zLevel)
            s->DrawSmoothedInRect(hdc, rect);
    }
}

void CInkStrokeList::DrawScaled(HDC hdc, int offsetByMargin, int fit, const RECT& target, const RECT& source,
                                int clampWidth)
{
    if (hdc == nullptr)
        return;
    CStrokeGraphicsScope scope(hdc);
    CInkStroke* s = GetHead();
    while (s != nullptr)
    {
        // Outlines of the strokes that share one pen first, then their inner lines.
        CInkStroke* batch = s;
        s->PenDiffersFromLast(true);
        s->DrawScaled(hdc, offsetByMargin, fit, target, source, clampWidth, 1);
        CInkStroke* next = s->m_pNext;
        while (next != nullptr && !next->PenDiffersFromLast(false))
        {
            next->DrawScaled(hdc, offsetByMargin, fit, target, source, clampWidth, 1);
            next = next->m_pNext;
        }
        for (CInkStroke* t = batch; t != next; t = t->m_pNext)
            t->DrawScaled(hdc, offsetByMargin, fit, target, source, clampWidth, 0);
        s = next;
    }
}

bool CInkStrokeList::DrawNextReplayStroke(HDC hdc, bool restart)
{
    CInkStroke*& cursor = BoardDrawState.replayCursor;
    if (restart)
        cursor = GetHead();
    else if (cursor == nullptr)
        return false;
    while (cursor != nullptr && !cursor->HasVisiblePoint())
        cursor = cursor->m_pNext;
    if (cursor == nullptr)
        return false;
    if (hdc != nullptr)
        cursor->Draw(hdc, 0, 0, 0, 0, 0);
    cursor = cursor->m_pNext;
    // The list always ends with its open, empty stroke: what remains is a
    // stroke that still has something to show.
    for (CInkStroke* s = cursor; s != nullptr; s = s->m_pNext)
    {
        if (s->HasVisiblePoint())
            return true;
    }
    return false;
}

void CInkStrokePage::DrawStrokes(int pageIndex, HDC hdc, int selectedOnly, int whiteMask, int opaque, int lockedOnly,
                                 int zLevel)
{
    if (CInkStrokeList* list = GetPageList(pageIndex))
        list->DrawStrokes(hdc, selectedOnly, whiteMask, opaque, lockedOnly, zLevel);
}

void CInkStrokePage::DrawStrokesInRect(int pageIndex, HDC hdc, const RECT& rect, int zLevel)
{
    if (CInkStrokeList* list = GetPageList(pageIndex))
        list->DrawSmoothedInRect(hdc, rect, zLevel);
}

void CInkStrokePage::DrawStrokesScaled(int pageIndex, HDC hdc, int offsetByMargin, int fit, const RECT& target,
                                       const RECT& source, int clampWidth)
{
    if (CInkStrokeList* list = GetPageList(pageIndex))
        list->DrawScaled(hdc, offsetByMargin, fit, target, source, clampWidth);
}

void CInkStrokePage::DrawStrokesFitted(int pageIndex, HDC hdc, int offsetByMargin, int fit, const RECT& target,
                                       int clampWidth)
{
    RECT bounds;
    if (GetBounds(pageIndex, bounds, 0))
        DrawStrokesScaled(pageIndex, hdc, offsetByMargin, fit, target, bounds, clampWidth);
}
