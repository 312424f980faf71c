// The XOR feedback of a selection of several objects: its frame with the
// corner handles, and the outlines of the selected objects as they would lie
// in a new rectangle. Drawing the same thing twice takes it away, so the frame
// keeps track of whether it is on the screen, and identical stroke outlines
// are drawn once.
#include "Selection.h"

#include "BoardValues.h"
#include "FigureDrawing.h"
#include "PageDataManager.h"
#include "SelectionMarkers.h"
#include "Trackers.h"
#include "ViewState.h"

#include <cmath>
#include <string>
#include <unordered_set>

namespace {

POINT gOutline[kOutlinePointLimit];
int gnOutlineCount = 0;

// The mapping of the last step 0.
struct OutlineMapping
{
    double scaleX, scaleY, originX, originY;
} gMapping = {100.0, 100.0, 0.0, 0.0};

void DrawFrame(HDC dc)
{
    const RECT& r = SelectionRect();
    DrawXorSelectionFrame(dc, r.left, r.top, r.right, r.bottom, -1000, -1000, 0, 8);
}

bool InScope(int stickyId)
{
    return stickyId == BoardStickyState.editingStickyId;
}

// The stroke's points mapped into out (at most kOutlinePointLimit); answers
// how many.
int MapStroke(const CInkStroke& s, const RECT* oldRect, const RECT* newRect, POINT* out, OutlineMapping& m)
{
    const int zoom = gnZoomPercent > 0 ? gnZoomPercent : 100;
    m = OutlineMapping{s.m_dScaleX, s.m_dScaleY, s.m_dOffsetX, s.m_dOffsetY};
    if (oldRect != nullptr && newRect != nullptr)
    {
        const int ow = oldRect->right - oldRect->left, oh = oldRect->bottom - oldRect->top;
        const int nw = newRect->right - newRect->left, nh = newRect->bottom - newRect->top;
        if (ow > 0 && oh > 0 && nw > 0 && nh > 0)
        {
            m.scaleX = nw * s.m_dScaleX / ow;
            m.scaleY = nh * s.m_dScaleY / oh;
            if (m.scaleX < 1 || m.scaleY < 1)
                m.scaleX = m.scaleY = 1;
            m.originX = nw * (s.m_dOffsetX - oldRect->left * 10000 / zoom) / ow + newRect->left * 10000 / zoom;
            m.originY = nh * (s.m_dOffsetY - oldRect->top * 10000 / zoom) / oh + newRect->top * 10000 / zoom;
        }
    }
    const int half = s.m_nPenWidth < 5 ? (s.m_nPenWidth * zoom / 100 + 1) / 2 : 0;
    const double created = s.m_nZoomAtCreation != 0 ? s.m_nZoomAtCreation : 100;
    const InkPoint* pts = s.GetPoints();
    const int n = s.GetPointCount();
    int stored = 0;
    for (int i = 0; i < n && stored < kOutlinePointLimit; ++i)
    {
        if (pts[i].erased >= 1 || (i + 1 < n && pts[i + 1].erased >= 1))
            continue;
        const double x =
            half + zoom * (m.scaleX * pts[i].x / 100.0) / created + zoom * m.originX / 10000.0 - gnDrawOffsetX;
        const double y =
            half + zoom * (m.scaleY * pts[i].y / 100.0) / created + zoom * m.originY / 10000.0 - gnDrawOffsetY;
        out[stored++] = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
    }
    return stored;
}

RECT ToWindow(const RECT& r)
{
    RECT w = r;
    OffsetRect(&w, -gnDrawOffsetX, -gnDrawOffsetY);
    return w;
}

void DrawImageOutline(CCanvasImage& p, HDC dc, const RECT* mapFrom, const RECT* mapTo)
{
    RECT r;
    p.GetRect(r, 0);
    int angle = p.m_nAngle;
    if (angle <= 0 && (p.m_nPendingRotation == 1 || p.m_nPendingRotation == 3))
        angle = -90;
    DrawFigureShape(dc, TagPicture, r.left - gnDrawOffsetX, r.top - gnDrawOffsetY, r.right - gnDrawOffsetX,
                    r.bottom - gnDrawOffsetY, 0, 1, 0, 0, 0, 1, R2_XORPEN, p.m_nLayerBits, 0, mapFrom, mapTo, nullptr,
                    angle, ZoomValue(p.m_nUnrotatedWidth), ZoomValue(p.m_nUnrotatedHeight), 0);
}

} // namespace

void DrawSelectionHandles(CPageDataManager& board, int page, HDC dc, int show, int mode)
{
    if (GetSelectMode() == 0)
        return;
    if (show && HitTestObjects(board, page, NULL, nullptr, false, true, 0, 0) == 0)
        return;
    if (dc == NULL)
    {
        gSelection.frameShown = show ? 1 : 0;
        return;
    }
    switch (mode)
    {
    case 0:
        if (gSelection.frameShown)
            DrawFrame(dc);
        if (show)
        {
            DrawFrame(dc);
            gSelection.frameShown = 1;
        }
        else
        {
            StopSelectionBands();
            gSelection.frameShown = 0;
        }
        break;
    case 1:
        if (show)
        {
            DrawFrame(dc);
            gSelection.frameShown = 1;
        }
        else
        {
            StopSelectionBands();
            gSelection.frameShown = 0;
        }
        break;
    case 2:
        gSelection.frameShown = show ? 1 : 0;
        break;
    case 10:
        if (gSelection.frameShown)
            DrawFrame(dc);
        gSelection.frameShown = show ? 1 : 0;
        break;
    default:
        break;
    }
}

namespace {

RECT MapByUnit(const RECT& r, const RECT& unit)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    return RECT{r.left + w * unit.left / 100, r.top + h * unit.top / 100, r.left + w * unit.right / 100,
                r.top + h * unit.bottom / 100};
}

} // namespace

void DrawGroupFrame(CPageDataManager& board, int page, HDC dc, const RECT& unit)
{
    if (dc == NULL || GetSelectMode() == 0 || gSelection.frameShown)
        return;
    if (HitTestObjects(board, page, NULL, nullptr, false, true, 0, 0) < 2)
        return;
    const RECT r = MapByUnit(SelectionRect(), unit);
    DrawXorSelectionFrame(dc, r.left, r.top, r.right, r.bottom, -1000, -1000, 0, 8);
    gSelection.frameShown = 1;
}

void DrawObjectHandles(CPageDataManager& board, int page, HDC dc, const RECT& unit)
{
    RECT box = {0, 0, 0, 0};
    if (dc == NULL || GetSelectMode() == 0 || HitTestObjects(board, page, NULL, &box, false, true, 0, 0) != 1)
        return;
    const RECT r = MapByUnit(box, unit);
    DrawXorSelectionFrame(dc, r.left, r.top, r.right, r.bottom, -1000, -1000, 0, 1);
}

int DrawStrokeSelectionOutline(CInkStroke& stroke, HDC dc, const RECT* oldRect, const RECT* newRect, int step)
{
    switch (step)
    {
    case 0:
        gnOutlineCount = MapStroke(stroke, oldRect, newRect, gOutline, gMapping);
        return gnOutlineCount;
    case 1: {
        static POINT other[kOutlinePointLimit];
        OutlineMapping m;
        const int n = MapStroke(stroke, oldRect, newRect, other, m);
        if (n != gnOutlineCount)
            return 0;
        for (int i = 0; i < n; ++i)
        {
            if (other[i].x != gOutline[i].x || other[i].y != gOutline[i].y)
                return 0;
        }
        return 1;
    }
    case 2: {
        if (dc == NULL || gnOutlineCount == 0)
            return 0;
        HPEN pen = CreatePen(PS_DOT, 1, 0x00FFFFFF);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        const int oldRop = SetROP2(dc, R2_XORPEN);
        if (gnOutlineCount == 1)
        {
            // A lone point still shows as a dot.
            MoveToEx(dc, gOutline[0].x, gOutline[0].y, nullptr);
            LineTo(dc, gOutline[0].x + 1, gOutline[0].y);
        }
        else
        {
            Polyline(dc, gOutline, gnOutlineCount);
        }
        SetROP2(dc, oldRop);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        return gnOutlineCount;
    }
    default:
        return 0;
    }
}

const POINT* GetOutlineTable(int& count)
{
    count = gnOutlineCount;
    return gOutline;
}

void DrawSelectionOutlines(CPageDataManager& board, int page, HDC dc, const RECT* oldRect, const RECT* newRect,
                           int mode)
{
    // Only mode 0 (the selected objects) is ever asked for.
    if (GetSelectMode() == 0 || dc == NULL || mode != 0)
        return;
    const int savedX = gnDrawOffsetX, savedY = gnDrawOffsetY;
    gnDrawOffsetX = gnScrollX;
    gnDrawOffsetY = gnScrollY;

    // The same polyline drawn twice in XOR would take itself away: each
    // outline goes once, for the first stroke that has it. The outlines drawn
    // are kept by their points, so that a band over a thousand strokes does
    // not compare each with every earlier one.
    std::unordered_set<std::string> drawn;
    const CInkStrokeList* ink = board.m_pInk->GetPageList(page);
    for (CInkStroke* s = ink != nullptr ? ink->GetHead() : nullptr; s != nullptr; s = s->m_pNext)
    {
        if (!s->m_bSelected || s->m_bExists != 1 || !InScope(s->m_nStickyId))
            continue;
        if (DrawStrokeSelectionOutline(*s, dc, oldRect, newRect, 0) == 0)
            continue;
        int count = 0;
        const POINT* outline = GetOutlineTable(count);
        if (!drawn.insert(std::string(reinterpret_cast<const char*>(outline), sizeof(POINT) * count)).second)
            continue;
        DrawStrokeSelectionOutline(*s, dc, oldRect, newRect, 2);
    }

    RECT from = {0, 0, 0, 0}, to = {0, 0, 0, 0};
    const bool mapped = oldRect != nullptr && newRect != nullptr;
    if (mapped)
    {
        from = ToWindow(*oldRect);
        to = ToWindow(*newRect);
    }
    const int kinds = BoardSelectionState.selectableKinds;
    ResetSegmentFilter();
    const CCanvasFigureList* figures = board.m_pFigures != nullptr ? board.m_pFigures->GetPageList(page) : nullptr;
    for (CCanvasFigure* f = figures != nullptr ? figures->GetHead() : nullptr; f != nullptr; f = f->m_pNext)
    {
        const uint16_t tag = f->GetTag();
        const int bit = (tag == FigureText || tag == FigureTextBox) ? 8 : 2;
        if (!f->HoldsRecord() || (kinds & bit) == 0 || f->GetStickyContext() != BoardStickyState.editingStickyId)
            continue;
        f->Draw(dc, 1, 0, mapped ? &from : nullptr, mapped ? &to : nullptr, 0);
    }
    ResetSegmentFilter();
    const CCanvasImageList* images = board.m_pImages->GetPageList(page);
    for (CCanvasImage* p = images != nullptr ? images->GetHead() : nullptr; p != nullptr; p = p->m_pNext)
    {
        if ((kinds & 4) == 0 || !p->m_bSelected || p->IsAbsent() || !InScope(p->m_nStickyId))
            continue;
        DrawImageOutline(*p, dc, mapped ? &from : nullptr, mapped ? &to : nullptr);
    }

    gnDrawOffsetX = savedX;
    gnDrawOffsetY = savedY;
}
