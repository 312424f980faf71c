#include "Trackers.h"

#include "BoardStartup.h"
#include "BoardValues.h"
#include "CMemoryCanvas.h"
#include "FigureDrawing.h"
#include "FigureRecord.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageRecord.h"
#include "Selection.h"
#include "TurnedSelectionFrame.h"
#include "ViewState.h"

#include <algorithm>
#include <vector>

RubberBand gBoardBand = {};
RubberBand gSelectionOutlineBand = {};
RubberBand gSelectionBand = {};
RECT gSelectionBandRect = {0, 0, 0, 0};
FrameTracker gBoardFrame = {};
POINT gLassoPoints[kLassoMaxAppended + 1];
int gnLassoCount = 0;

CursorBitmap gPenTemplateA = {};
CursorBitmap gPenTemplateB = {};
HCURSOR ghStandardCursors[STD_CURSOR_COUNT] = {};

namespace {

// Template A as it was loaded: each recolouring starts from it, so that a
// pen colour equal to the outline's never merges the two areas for good.
std::vector<uint32_t> gTemplateAPristine;

// The round pointer's last disc: its radius and the 32 x 32 pixels read back
// (column by column), 0 inside the disc.
int gnCachedDiscRadius = -1;
COLORREF gDiscCache[32 * 32];

// Pen, mode and an empty brush for one XOR drawing on dc; restored when it goes.
class XorPen
{
public:
    XorPen(HDC dc, int style, int width, COLORREF colour) : dc_(dc)
    {
        pen_ = ::CreatePen(style, width, colour);
        oldPen_ = ::SelectObject(dc, pen_);
        oldBrush_ = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
        oldRop_ = ::SetROP2(dc, R2_NOTXORPEN);
    }
    ~XorPen()
    {
        ::SetROP2(dc_, oldRop_);
        ::SelectObject(dc_, oldBrush_);
        ::SelectObject(dc_, oldPen_);
        ::DeleteObject(pen_);
    }
    XorPen(const XorPen&) = delete;
    XorPen& operator=(const XorPen&) = delete;

private:
    HDC dc_;
    HPEN pen_;
    HGDIOBJ oldPen_, oldBrush_;
    int oldRop_;
};

// A DC of the window for one drawing, or the caller's.
class WindowDC
{
public:
    WindowDC(HWND window, HDC given) : window_(window), dc_(given), own_(given == NULL)
    {
        if (own_)
            dc_ = ::GetDC(window);
    }
    ~WindowDC()
    {
        if (own_ && dc_ != NULL)
            ::ReleaseDC(window_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
    bool own_;
};

void FourLines(HDC dc, int left, int top, int right, int bottom)
{
    ::MoveToEx(dc, left, top, NULL);
    ::LineTo(dc, right, top);
    ::LineTo(dc, right, bottom);
    ::LineTo(dc, left, bottom);
    ::LineTo(dc, left, top);
}

void ResetLasso(double x, double y)
{
    gnLassoCount = 1;
    gLassoPoints[0] = {static_cast<LONG>(x), static_cast<LONG>(y)};
}

void AppendLassoPoint(int x, int y)
{
    if (gnLassoCount < 1 || gnLassoCount - 1 >= kLassoMaxAppended)
        return;
    const POINT& last = gLassoPoints[gnLassoCount - 1];
    if (last.x == x && last.y == y)
        return;
    gLassoPoints[gnLassoCount++] = {x, y};
}

// The selection shows its rotation handles, so a band following a turned
// picture or path figure draws its turned outline.
bool RotationHandlesOn()
{
    const int style = BoardSelectionState.rotationHandleStyle;
    return BoardSelectionState.showTurnedFrame != 0 && style >= 1 && style <= 8;
}

// The outline a rectangle band is about to show: the followed object's angle
// and unturned size, the size being dragged while a resize handle is held.
void TakeBandOutline(RubberBand* band)
{
    band->outlineAngle = -1;
    band->outlineWidth = band->outlineHeight = 0;
    if (band->figureTag != TagPicture && band->figureTag != FigurePath)
        return;
    int width = 0, height = 0;
    band->outlineAngle = GetSelectionRotation(width, height);
    const int handle = BoardResizeState.currentHandle;
    if (handle >= HandleEdgeFirst && handle <= HandleCornerFirst + 3)
    {
        width = GetTrackedFrameSize(true);
        height = GetTrackedFrameSize(false);
    }
    band->outlineWidth = width;
    band->outlineHeight = height;
}

uint32_t OpaqueDibPixel(COLORREF colour)
{
    return 0xFF000000u | (static_cast<uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

} // namespace

// ---- RubberBand ----------------------------------------------------------------

void BeginRubberBand(RubberBand* band, int kind, double x, double y, int penStyle, int penWidth, COLORREF colour)
{
    band->startX = band->endX = x;
    band->startY = band->endY = y;
    band->kind = kind;
    band->penStyle = penStyle;
    band->penWidth = penWidth;
    band->colour = colour;
    band->shown = 0;
    if (kind == BAND_LASSO)
        ResetLasso(x, y);
}

void StartRubberBandRect(RubberBand* band, int kind, double x0, double y0, double x1, double y1)
{
    band->startX = x0;
    band->startY = y0;
    band->endX = x1;
    band->endY = y1;
    band->kind = kind;
    band->penStyle = PS_DOT;
    band->penWidth = 1;
    band->colour = RGB(0, 0, 0);
    band->shown = 0;
    band->figureTag = 0;
    if (kind == BAND_LASSO)
        ResetLasso(x0, y0);
}

int FigureRubberBandKind(uint16_t tag)
{
    const FigureFamily family = FigureFamilyOf(tag);
    if (family == FigureFamily::Line)
        return BAND_LINE;
    if (family == FigureFamily::Ellipse)
        return BAND_ELLIPSE;
    switch (tag)
    {
    case TagInkStroke:
        return BAND_NOTHING;
    case TagPicture:
    case FigurePath: {
        const int handle = BoardResizeState.currentHandle;
        return handle >= 111 && handle <= 114 ? BAND_ROTATED : BAND_RECTANGLE;
    }
    case TagSeveralSelected:
        return BAND_SELECTION_OUTLINE;
    default:
        return BAND_RECTANGLE;
    }
}

void StartFigureRubberBand(RubberBand* band, uint16_t tag, double x0, double y0, double x1, double y1)
{
    StartRubberBandRect(band, FigureRubberBandKind(tag), x0, y0, x1, y1);
    band->figureTag = tag;
}

void DrawRubberBand(RubberBand* band, HWND window, HDC given)
{
    WindowDC dc(window, given);
    if (dc.Get() == NULL)
        return;
    XorPen pen(dc.Get(), band->penStyle, band->penWidth, band->colour);
    const int x0 = static_cast<int>(band->startX), y0 = static_cast<int>(band->startY);
    const int x1 = static_cast<int>(band->endX), y1 = static_cast<int>(band->endY);
    const int left = std::min(x0, x1), right = std::max(x0, x1);
    const int top = std::min(y0, y1), bottom = std::max(y0, y1);
    switch (band->kind)
    {
    case BAND_LINE:
        switch (FigureTraitsOf(static_cast<uint16_t>(band->figureTag)).arrowHeads)
        {
        case 1:
            DrawArrow(dc.Get(), x0, y0, x1, y1, 0, 0, gnZoomPercent, 0, 0);
            break;
        case 2:
            DrawArrow(dc.Get(), x0, y0, x1, y1, 1, 0, gnZoomPercent, 0, 0);
            break;
        default:
            ::MoveToEx(dc.Get(), x0, y0, NULL);
            ::LineTo(dc.Get(), x1, y1);
            break;
        }
        break;
    case BAND_ELLIPSE:
        ::Ellipse(dc.Get(), x0, y0, x1, y1);
        break;
    case BAND_RECTANGLE:
        if (!RotationHandlesOn())
        {
            FourLines(dc.Get(), left, top, right, bottom);
            break;
        }
        // Shown: this drawing erases the outline on the screen.
        if (!band->shown)
            TakeBandOutline(band);
        DrawFigureOutline(dc.Get(), left, top, right, bottom, band->figureTag, band->outlineAngle, band->outlineWidth,
                          band->outlineHeight);
        break;
    case BAND_LINE_RECTANGLE:
        FourLines(dc.Get(), left, top, right, bottom);
        break;
    case BAND_ROTATED:
        DrawRotationFeedback(dc.Get(), x0, y0);
        break;
    case BAND_LASSO:
        AppendLassoPoint(x1, y1);
        if (gnLassoCount >= 2)
            ::Polygon(dc.Get(), gLassoPoints, gnLassoCount);
        break;
    case BAND_SELECTION_OUTLINE:
        if (gpPageDataManager != nullptr)
        {
            const RECT to = {left, top, right, bottom};
            DrawSelectionOutlines(*gpPageDataManager, GetPageNumber(), dc.Get(), &SelectionRect(), &to, 0);
        }
        break;
    default:
        break;
    }
}

void MoveRubberBandEnd(HWND window, RubberBand* band, double x, double y)
{
    if (band->shown)
    {
        DrawRubberBand(band, window, NULL);
        band->shown = 0;
    }
    band->endX = x;
    band->endY = y;
    DrawRubberBand(band, window, NULL);
    band->shown = 1;
}

void SetRubberBandRect(HWND window, RubberBand* band, const RECT& rect, HDC dc)
{
    if (band->shown)
    {
        DrawRubberBand(band, window, dc);
        band->shown = 0;
    }
    band->startX = rect.left;
    band->startY = rect.top;
    band->endX = rect.right;
    band->endY = rect.bottom;
    DrawRubberBand(band, window, dc);
    band->shown = 1;
}

void StopRubberBand(HWND window, RubberBand* band, BOOL erase)
{
    if (erase && band->shown)
        DrawRubberBand(band, window, NULL);
    band->shown = 0;
}

HRGN GetLassoRegion()
{
    if (gnLassoCount < 3)
        return ::CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < gnLassoCount; ++i)
    {
        gLassoPoints[i].x += gnScrollX;
        gLassoPoints[i].y += gnScrollY;
    }
    HRGN region = ::CreatePolygonRgn(gLassoPoints, gnLassoCount, WINDING);
    for (int i = 0; i < gnLassoCount; ++i)
    {
        gLassoPoints[i].x -= gnScrollX;
        gLassoPoints[i].y -= gnScrollY;
    }
    return region;
}

void StartSelectionOutlineBand()
{
    StartRubberBandRect(&gSelectionOutlineBand, BAND_SELECTION_OUTLINE, gSelectionBandRect.left, gSelectionBandRect.top,
                        gSelectionBandRect.right, gSelectionBandRect.bottom);
}

void DrawSelectionOutlineBand(HDC dc)
{
    // A repaint already wiped the earlier frame: nothing to erase.
    gSelectionOutlineBand.shown = 0;
    SetRubberBandRect(ghAnnWnd, &gSelectionOutlineBand, gSelectionBandRect, dc);
}

void StopSelectionBands()
{
    if (gSelectionOutlineBand.kind == BAND_SELECTION_OUTLINE)
        StopRubberBand(ghAnnWnd, &gSelectionOutlineBand, TRUE);
    StopRubberBand(ghAnnWnd, &gSelectionBand, TRUE);
}

// ---- FrameTracker ----------------------------------------------------------------

void InitFrameTracker(FrameTracker* tracker, int kind, double x0, double y0, double x1, double y1)
{
    tracker->x0 = x0;
    tracker->y0 = y0;
    tracker->x1 = x1;
    tracker->y1 = y1;
    tracker->kind = kind;
    tracker->penStyle = PS_SOLID;
    tracker->penWidth = 1;
    tracker->colour = 0xFF0000;
    tracker->shown = 0;
}

void DrawFrameTracker(FrameTracker* t, HWND window)
{
    const int x0 = static_cast<int>(t->x0), y0 = static_cast<int>(t->y0);
    const int x1 = static_cast<int>(t->x1), y1 = static_cast<int>(t->y1);
    const POINT lines[4][2] = {{{x0, y0}, {x1, y0}}, {{x1, y0}, {x1, y1}}, {{x0, y1}, {x1, y1}}, {{x0, y0}, {x0, y1}}};
    for (const auto& line : lines)
    {
        WindowDC dc(window, NULL);
        if (dc.Get() == NULL)
            return;
        XorPen pen(dc.Get(), t->penStyle, t->penWidth, t->colour);
        ::MoveToEx(dc.Get(), line[0].x, line[0].y, NULL);
        ::LineTo(dc.Get(), line[1].x, line[1].y);
    }
}

void MoveFrameTracker(FrameTracker* tracker, HWND window, double x0, double y0, double x1, double y1)
{
    if (tracker->shown)
        DrawFrameTracker(tracker, window);
    tracker->x0 = x0;
    tracker->y0 = y0;
    tracker->x1 = x1;
    tracker->y1 = y1;
    DrawFrameTracker(tracker, window);
    tracker->shown = 1;
}

void EndRubberBand(FrameTracker* tracker, HWND window, BOOL erase)
{
    if (erase && tracker->shown)
        DrawFrameTracker(tracker, window);
    tracker->shown = 0;
}

// ---- ShapeTracker ----------------------------------------------------------------

void InitShapeTracker(ShapeTracker* tracker, int kind, double x, double y, int penStyle, int penWidth, COLORREF colour)
{
    tracker->x0 = tracker->x1 = x;
    tracker->y0 = tracker->y1 = y;
    tracker->kind = kind;
    tracker->penStyle = penStyle;
    tracker->penWidth = penWidth;
    tracker->colour = colour;
    tracker->shown = 0;
}

void DrawShapeTracker(ShapeTracker* t, HWND window)
{
    WindowDC dc(window, NULL);
    if (dc.Get() == NULL)
        return;
    XorPen pen(dc.Get(), t->penStyle, t->penWidth, t->colour);
    const int x0 = static_cast<int>(t->x0), y0 = static_cast<int>(t->y0);
    const int x1 = static_cast<int>(t->x1), y1 = static_cast<int>(t->y1);
    const int left = std::min(x0, x1), right = std::max(x0, x1);
    const int top = std::min(y0, y1), bottom = std::max(y0, y1);
    switch (t->kind)
    {
    case SHAPE_LINE:
        ::MoveToEx(dc.Get(), x0, y0, NULL);
        ::LineTo(dc.Get(), x1, y1);
        break;
    case SHAPE_ELLIPSE:
        ::Ellipse(dc.Get(), left, top, right, bottom);
        break;
    case SHAPE_TRIANGLE: {
        const POINT corners[3] = {{(left + right) / 2, top}, {right, bottom}, {left, bottom}};
        ::Polygon(dc.Get(), corners, 3);
        break;
    }
    case SHAPE_RECTANGLE:
    case SHAPE_LINE_RECTANGLE:
        FourLines(dc.Get(), left, top, right, bottom);
        break;
    default:
        break;
    }
}

void MoveShapeTracker(ShapeTracker* tracker, HWND window, double x, double y)
{
    if (tracker->shown)
        DrawShapeTracker(tracker, window);
    tracker->x1 = x;
    tracker->y1 = y;
    DrawShapeTracker(tracker, window);
    tracker->shown = 1;
}

void EndShapeTracker(ShapeTracker* tracker, HWND window, BOOL erase)
{
    if (erase && tracker->shown)
        DrawShapeTracker(tracker, window);
    tracker->shown = 0;
}

// ---- pen pointers ------------------------------------------------------------------

void FreeCursorBitmap(CursorBitmap* record)
{
    if (record->cursor != NULL)
        ::DestroyCursor(record->cursor);
    if (record->colour != NULL)
        ::DeleteObject(record->colour);
    if (record->mask != NULL)
        ::DeleteObject(record->mask);
    *record = CursorBitmap{};
}

bool LoadCursorBitmapFromIcon(CursorBitmap* record, HICON icon)
{
    FreeCursorBitmap(record);
    ICONINFO info = {};
    if (icon == NULL || !::GetIconInfo(icon, &info))
        return false;
    bool ok = false;
    BITMAP source = {};
    if (info.hbmColor != NULL && ::GetObject(info.hbmColor, sizeof source, &source) == sizeof source)
    {
        BITMAPINFO bi = RgbDibHeader(source.bmWidth, -source.bmHeight, 32);
        void* bits = NULL;
        record->colour = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
        if (record->colour != NULL)
        {
            record->bits = static_cast<uint32_t*>(bits);
            HDC screen = ::GetDC(NULL);
            ::GetDIBits(screen, info.hbmColor, 0, source.bmHeight, bits, &bi, DIB_RGB_COLORS);
            ::ReleaseDC(NULL, screen);
            ::GetObject(record->colour, sizeof record->header, &record->header);

            BITMAP mask = {};
            ::GetObject(info.hbmMask, sizeof mask, &mask);
            record->mask = ::CreateBitmap(mask.bmWidth, mask.bmHeight, 1, 1, NULL);
            HDC from = ::CreateCompatibleDC(NULL);
            HDC to = ::CreateCompatibleDC(NULL);
            HGDIOBJ oldFrom = ::SelectObject(from, info.hbmMask);
            HGDIOBJ oldTo = ::SelectObject(to, record->mask);
            ::BitBlt(to, 0, 0, mask.bmWidth, mask.bmHeight, from, 0, 0, SRCCOPY);
            ::SelectObject(from, oldFrom);
            ::SelectObject(to, oldTo);
            ::DeleteDC(from);
            ::DeleteDC(to);
            ok = record->mask != NULL;
        }
    }
    if (info.hbmColor != NULL)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != NULL)
        ::DeleteObject(info.hbmMask);
    if (!ok)
        FreeCursorBitmap(record);
    return ok;
}

HCURSOR MakeCursorFromBitmap(CursorBitmap* record, int hotX, int hotY)
{
    if (record->colour == NULL)
        return NULL;
    if (record->cursor != NULL)
        ::DestroyCursor(record->cursor);
    ICONINFO info = {};
    info.fIcon = FALSE;
    info.xHotspot = static_cast<DWORD>(hotX);
    info.yHotspot = static_cast<DWORD>(hotY);
    info.hbmMask = record->mask;
    info.hbmColor = record->colour;
    record->cursor = reinterpret_cast<HCURSOR>(::CreateIconIndirect(&info));
    return record->cursor;
}

bool LoadPenCursorTemplates(HINSTANCE instance)
{
    bool ok = true;
    const int ids[2] = {726, 728};
    CursorBitmap* records[2] = {&gPenTemplateA, &gPenTemplateB};
    for (int i = 0; i < 2; ++i)
    {
        HICON icon =
            static_cast<HICON>(::LoadImageA(instance, MAKEINTRESOURCEA(ids[i]), IMAGE_ICON, 32, 32, LR_SHARED));
        if (!LoadCursorBitmapFromIcon(records[i], icon))
            ok = false;
    }
    gTemplateAPristine.clear();
    if (gPenTemplateA.bits != NULL)
    {
        const size_t n = static_cast<size_t>(gPenTemplateA.header.bmWidth) * gPenTemplateA.header.bmHeight;
        gTemplateAPristine.assign(gPenTemplateA.bits, gPenTemplateA.bits + n);
    }
    gnCachedDiscRadius = -1;
    return ok;
}

void FreePenCursorTemplates()
{
    FreeCursorBitmap(&gPenTemplateA);
    FreeCursorBitmap(&gPenTemplateB);
    gTemplateAPristine.clear();
    gnCachedDiscRadius = -1;
}

int PenCursorDiscSize(int penWidth)
{
    return std::min(penWidth + 3, 12);
}

HCURSOR CreateIconPenCursor(COLORREF colour)
{
    CursorBitmap& a = gPenTemplateA;
    if (a.colour == NULL)
        return NULL;
    const size_t n = gTemplateAPristine.size();
    // Filled without alpha, so that the fill compares colours alone.
    for (size_t i = 0; i < n; ++i)
        a.bits[i] = gTemplateAPristine[i] & 0x00FFFFFFu;
    ::GdiFlush();
    HDC dc = ::CreateCompatibleDC(NULL);
    HGDIOBJ old = ::SelectObject(dc, a.colour);
    HBRUSH brush = ::CreateSolidBrush(colour);
    HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    const COLORREF body = ::GetPixel(dc, 24, 7);
    ::ExtFloodFill(dc, 24, 7, body, FLOODFILLSURFACE);
    ::ExtFloodFill(dc, 16, 16, body, FLOODFILLSURFACE);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(brush);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::GdiFlush();
    // GDI's fill leaves no alpha; the picture keeps the template's.
    for (size_t i = 0; i < n; ++i)
        a.bits[i] = (a.bits[i] & 0x00FFFFFFu) | (gTemplateAPristine[i] & 0xFF000000u);
    return MakeCursorFromBitmap(&a, 14, 17);
}

HCURSOR CreateColoredPenCursor(COLORREF colour, int penWidth)
{
    if (gBoardStart.penCursorForm == 1)
        return CreateIconPenCursor(colour);
    CursorBitmap& b = gPenTemplateB;
    if (b.colour == NULL)
        return NULL;
    const int d = PenCursorDiscSize(penWidth);
    if (d / 2 != gnCachedDiscRadius)
    {
        gnCachedDiscRadius = d / 2;
        HDC window = ::GetDC(ghAnnWnd);
        HDC dc = ::CreateCompatibleDC(window);
        HBITMAP canvas = ::CreateCompatibleBitmap(window, 32, 32);
        HGDIOBJ old = ::SelectObject(dc, canvas);
        HBRUSH back = ::CreateSolidBrush(1000);
        const RECT all = {0, 0, 32, 32};
        ::FillRect(dc, &all, back);
        ::DeleteObject(back);
        HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
        HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(BLACK_BRUSH));
        const int at = 15 - d / 2;
        ::Ellipse(dc, at, at, at + d, at + d);
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 32; ++y)
                gDiscCache[x * 32 + y] = ::GetPixel(dc, x, y);
        ::SelectObject(dc, oldBrush);
        ::SelectObject(dc, oldPen);
        ::SelectObject(dc, old);
        ::DeleteObject(canvas);
        ::DeleteDC(dc);
        ::ReleaseDC(ghAnnWnd, window);
    }
    const int width = std::min<int>(b.header.bmWidth, 32);
    const int height = std::min<int>(b.header.bmHeight, 32);
    const uint32_t ink = OpaqueDibPixel(colour);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.bits[y * b.header.bmWidth + x] = gDiscCache[x * 32 + y] == 0 ? ink : 0;
    // Also the mask, so that the dot shows where no alpha is honoured.
    const int stride = ((b.header.bmWidth + 15) / 16) * 2;
    std::vector<BYTE> mask(static_cast<size_t>(stride) * b.header.bmHeight, 0xFF);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (gDiscCache[x * 32 + y] == 0)
                mask[static_cast<size_t>(y) * stride + x / 8] &= static_cast<BYTE>(~(0x80 >> (x % 8)));
    BITMAP m = {};
    if (::GetObject(b.mask, sizeof m, &m) == sizeof m && m.bmWidth == b.header.bmWidth &&
        m.bmHeight == b.header.bmHeight)
        ::SetBitmapBits(b.mask, static_cast<DWORD>(mask.size()), mask.data());
    return MakeCursorFromBitmap(&b, 15, 15);
}

// ---- standard cursors ------------------------------------------------------------------

bool LoadStandardCursors(HINSTANCE instance)
{
    FreeStandardCursors();
    ghStandardCursors[STD_CURSOR_ARROW] = ::LoadCursor(NULL, IDC_ARROW);
    ghStandardCursors[STD_CURSOR_SIZE_ALL] = ::LoadCursor(NULL, IDC_SIZEALL);
    ghStandardCursors[STD_CURSOR_SIZE_NESW] = ::LoadCursor(NULL, IDC_SIZENESW);
    ghStandardCursors[STD_CURSOR_SIZE_NS] = ::LoadCursor(NULL, IDC_SIZENS);
    ghStandardCursors[STD_CURSOR_SIZE_NWSE] = ::LoadCursor(NULL, IDC_SIZENWSE);
    ghStandardCursors[STD_CURSOR_SIZE_WE] = ::LoadCursor(NULL, IDC_SIZEWE);
    ghStandardCursors[STD_CURSOR_HAND] = ::LoadCursor(NULL, IDC_HAND);
    const int own[3][2] = {{STD_CURSOR_LEADER, 630}, {STD_CURSOR_TURN, 1179}, {STD_CURSOR_STEP, 253}};
    for (const auto& c : own)
        ghStandardCursors[c[0]] =
            static_cast<HCURSOR>(::LoadImageA(instance, MAKEINTRESOURCEA(c[1]), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
    // The turned frame's handles show them (a null one keeps the cursor shown).
    BoardDrawState.rotateCursor = ghStandardCursors[STD_CURSOR_TURN];
    BoardDrawState.stepCursor = ghStandardCursors[STD_CURSOR_STEP];
    const int needed[] = {STD_CURSOR_SIZE_ALL,  STD_CURSOR_SIZE_NESW, STD_CURSOR_SIZE_NS,
                          STD_CURSOR_SIZE_NWSE, STD_CURSOR_SIZE_WE,   STD_CURSOR_LEADER};
    for (int n : needed)
        if (ghStandardCursors[n] == NULL)
            return false;
    return true;
}

void FreeStandardCursors()
{
    // The system's cursors are shared; only the program's own are destroyed.
    const int own[] = {STD_CURSOR_LEADER, STD_CURSOR_TURN, STD_CURSOR_STEP};
    BoardDrawState.rotateCursor = nullptr;
    BoardDrawState.stepCursor = nullptr;
    for (int n : own)
        if (ghStandardCursors[n] != NULL)
            ::DestroyCursor(ghStandardCursors[n]);
    for (HCURSOR& c : ghStandardCursors)
        c = NULL;
}

void SetSelectionCursor(HCURSOR cursor)
{
    ::SetCursor(cursor);
}
