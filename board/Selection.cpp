#include "Selection.h"

#include "BoardStartup.h"
#include "BoardUnbuilt.h"
#include "BoardValues.h"
#include "CurrentPage.h"
#include "FigureDrawing.h"
#include "FigureRecord.h"
#include "MathConstants.h"
#include "PageDataManager.h"
#include "PageRecord.h"
#include "PolylineFigure.h"
#include "Roles.h"
#include "SelectionMarkers.h"
#include "TextTool.h"
#include "Trackers.h"
#include "TurnedSelectionFrame.h"
#include "ViewState.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

SelectionValues gSelection = {0, 0};

namespace {

const int kHandleHalf = 10;
const int kLineEndHalf = 14;
const int kMultiCornerHalf = 12;
const int kLeaderHalf = 15;

// Selectable-kind bits.
const int kKindInk = 1, kKindFigure = 2, kKindPicture = 4, kKindText = 8;

// Path shapes a touching band has already taken.
std::set<const CCanvasFigure*> gMarkedFigures;

bool LayerPasses(int layerBits)
{
    const int mask = BoardSelectionState.visibleLayerMask;
    return !(mask > 0 && layerBits > 0 && (mask & layerBits) == 0);
}

bool KindSelectable(int bit)
{
    return (BoardSelectionState.selectableKinds & bit) != 0;
}

void Grow(RECT* box, const RECT& r)
{
    if (box == nullptr)
        return;
    box->left = std::min({box->left, r.left, r.right});
    box->top = std::min({box->top, r.top, r.bottom});
    box->right = std::max({box->right, r.left, r.right});
    box->bottom = std::max({box->bottom, r.top, r.bottom});
}

void GrowByPoint(RECT* box, POINT p)
{
    if (p.x != -1000 || p.y != -1000)
        Grow(box, RECT{p.x, p.y, p.x, p.y});
}

RECT Ordered(RECT r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

RECT FigureBoardRect(const CCanvasFigure& f)
{
    RECT r;
    f.GetBounds(r, 0);
    return r;
}

template <class F> void ForEachStroke(CPageDataManager& board, int page, F f)
{
    const CInkStrokeList* list = board.m_pInk->GetPageList(page);
    for (CInkStroke* s = list != nullptr ? list->GetHead() : nullptr; s != nullptr; s = s->m_pNext)
        f(*s);
}

template <class F> void ForEachFigure(CPageDataManager& board, int page, F f)
{
    const CCanvasFigureList* list = board.m_pFigures != nullptr ? board.m_pFigures->GetPageList(page) : nullptr;
    for (CCanvasFigure* p = list != nullptr ? list->GetHead() : nullptr; p != nullptr; p = p->m_pNext)
        f(*p);
}

template <class F> void ForEachImage(CPageDataManager& board, int page, F f)
{
    const CCanvasImageList* list = board.m_pImages->GetPageList(page);
    for (CCanvasImage* p = list != nullptr ? list->GetHead() : nullptr; p != nullptr; p = p->m_pNext)
        f(*p);
}

bool StrokeEligible(const CInkStroke& s, bool includeLocked)
{
    if (!KindSelectable(kKindInk) || !s.IsPresent() || !LayerPasses(s.m_nLayerBits))
        return false;
    const int sticky = BoardStickyState.editingStickyId;
    if (sticky != 0 && s.m_nStickyId != sticky)
        return false;
    return includeLocked || !s.m_bLocked;
}

bool FigureEligible(CCanvasFigure& f, bool includeLocked)
{
    const uint16_t tag = f.GetTag();
    if (!KindSelectable(IsTextFigure(tag) ? kKindText : kKindFigure))
        return false;
    if (!f.HoldsRecord() || f.m_bExists == 0 || f.m_nLayer == -1 || !LayerPasses(f.m_nLayer))
        return false;
    // A measuring line that is not the base is not an object of its own.
    if (f.m_nMeasureRole == 100 && !f.m_bMeasureBase)
        return false;
    const int sticky = BoardStickyState.editingStickyId;
    if (sticky != 0 && f.QueryStickyNote(0) != sticky)
        return false;
    return includeLocked || !f.m_bLocked;
}

bool ImageEligible(const CCanvasImage& p, bool includeLocked)
{
    if (!KindSelectable(kKindPicture) || p.IsAbsent() || p.IsBackground() || !LayerPasses(p.m_nLayerBits))
        return false;
    const int sticky = BoardStickyState.editingStickyId;
    if (sticky != 0 && p.m_nStickyId != sticky)
        return false;
    return includeLocked || !p.m_bLocked;
}

RECT StrokeBounds(const CInkStroke& s)
{
    RECT r = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    const InkPoint* pts = s.GetPoints();
    for (int i = 0; i < s.GetPointCount(); ++i)
    {
        if (pts[i].erased >= 1)
            continue;
        const int x = s.ScaleCoordInt(pts[i].x, 0), y = s.ScaleCoordInt(pts[i].y, 1);
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        r.right = std::max<LONG>(r.right, x);
        r.bottom = std::max<LONG>(r.bottom, y);
    }
    return r;
}

void GrowByFigure(RECT* box, const CCanvasFigure& f)
{
    Grow(box, FigureBoardRect(f));
    POINT leader;
    f.GetLeaderEnd(leader);
    GrowByPoint(box, leader);
}

void GrowByImage(RECT* box, const CCanvasImage& p)
{
    RECT r;
    p.GetRect(r, 0);
    Grow(box, r);
    POINT leader;
    p.GetLeaderLineEnd(leader);
    GrowByPoint(box, leader);
}

bool PathOutlineUnderPointer(CCanvasFigure& f, int x, int y)
{
    HWND window = Roles::Board().GetBoardWindow();
    if (window == NULL)
        return false;
    HDC dc = GetDC(window);
    if (dc == NULL)
        return false;
    const int hit = HitTestPathFigure(&f, dc, x - gnScrollX, y - gnScrollY, 1);
    ReleaseDC(window, dc);
    return hit > 0;
}

bool FigureInRegion(CCanvasFigure& f, HRGN region, int x, int y)
{
    const uint16_t tag = f.GetTag();
    const int step = kRegionSampleStep;
    const RECT b = FigureBoardRect(f);
    const PageRecord& rec = f.GetRecord();
    switch (FigureFamilyOf(tag))
    {
    case FigureFamily::Line:
        return TestRegionSegment(region, b.left, b.top, b.right, b.bottom, step) == 1;
    case FigureFamily::Ellipse:
        return TestRegionEllipse(region, Zoom(rec.GetS16(FIG_ELLIPSE_RADIUS_X)), Zoom(rec.GetS16(FIG_ELLIPSE_CENTRE_X)),
                                 Zoom(rec.GetS16(FIG_ELLIPSE_CENTRE_Y)), Zoom(rec.GetS16(FIG_ELLIPSE_RADIUS_Y)),
                                 step) == 1;
    case FigureFamily::Rectangle:
    case FigureFamily::Text:
        return TestRegionRotatedRect(region, Ordered(b), 0, step) == 1;
    case FigureFamily::Polyline:
        return f.PolylineTouchesRegion(region);
    case FigureFamily::Path: {
        const int angle = rec.GetS16(FIG_PATH_ANGLE);
        const RECT box = Ordered(b);
        if (GetSelectMode() == 1)
            return TestRegionRotatedRect(region, box, angle, step) == 1;
        if (gMarkedFigures.count(&f) != 0)
            return true;
        if (PtInRegion(region, (box.left + box.right) / 2, (box.top + box.bottom) / 2))
            return true;
        return PathOutlineUnderPointer(f, x, y);
    }
    default:
        return false;
    }
}

// Every member of the groups the selection touches joins it; true when the
// selection had groups.
bool ExtendToGroups(CPageDataManager& board, int page)
{
    bool grouped = false;
    ForEachStroke(board, page, [&](CInkStroke& s) { grouped = grouped || (s.m_bSelected && s.m_nGroupId != 0); });
    ForEachFigure(board, page,
                  [&](CCanvasFigure& f) { grouped = grouped || (f.m_bSelected && f.m_nGroupNumber != 0); });
    ForEachImage(board, page, [&](CCanvasImage& p) { grouped = grouped || (p.m_bSelected && p.m_nGroupId != 0); });
    return grouped && board.SelectByType(page, 14, 1) != 0;
}

int CountPass(CPageDataManager& board, int page, HRGN region, RECT* box, bool includeLocked, int x, int y)
{
    int strokes = 0;
    ForEachStroke(board, page, [&](CInkStroke& s) { strokes += SelectStrokeInRegion(s, region, box, includeLocked); });
    int count = strokes == 1 ? 2 : strokes;
    ForEachFigure(board, page,
                  [&](CCanvasFigure& f) { count += SelectFigureInRegion(f, region, box, includeLocked, x, y); });
    ForEachImage(board, page, [&](CCanvasImage& p) { count += SelectImageInRegion(p, region, box, includeLocked); });
    return count;
}

CInkStroke* SelectedStrokeAt(CPageDataManager& board, int page, int x, int y)
{
    CInkStroke* found = nullptr;
    ForEachStroke(board, page, [&](CInkStroke& s) {
        if (found == nullptr && s.m_bSelected && s.HitStroke(x, y))
            found = &s;
    });
    return found;
}

CCanvasFigure* FirstSelectedFigure(CPageDataManager& board, int page)
{
    CCanvasFigure* found = nullptr;
    ForEachFigure(board, page, [&](CCanvasFigure& f) {
        if (found == nullptr && f.m_bSelected && f.m_bExists)
            found = &f;
    });
    return found;
}

CCanvasImage* FirstSelectedImage(CPageDataManager& board, int page)
{
    CCanvasImage* found = nullptr;
    ForEachImage(board, page, [&](CCanvasImage& p) {
        if (found == nullptr && p.m_bSelected && !p.IsAbsent())
            found = &p;
    });
    return found;
}

bool FigureAt(CPageDataManager& board, int page, int x, int y, bool selectedOnly)
{
    return board.m_pFigures != nullptr && board.m_pFigures->HitTest(page, x, y, selectedOnly ? 1 : 0, 0, 0, 0, 10) > 0;
}

bool AnyObjectAt(CPageDataManager& board, int page, int x, int y)
{
    return HitTestKind(board, page, x, y, false, 0) != 0;
}

void SetCursorOf(int handle, int angle)
{
    HCURSOR cursor = SelectionHandleCursor(handle, angle);
    if (cursor != NULL)
        SetSelectionCursor(cursor);
}

} // namespace

int GetSelectMode()
{
    return gBoardStart.selectMode;
}

RECT& SelectionRect()
{
    return gSelectionBandRect;
}

// ---------------------------------------------------------------------------
// Region tests

int TestRegionPoint(HRGN region, int x, int y)
{
    const bool inside = region != NULL && PtInRegion(region, x, y);
    if (GetSelectMode() == 1)
        return inside ? -1 : 0;
    return inside ? 1 : -1;
}

int TestRegionSegment(HRGN region, int x1, int y1, int x2, int y2, int step)
{
    const int dx = x2 - x1, dy = y2 - y1;
    if (std::abs(dx) <= 1 && std::abs(dy) <= 1)
        return region != NULL && PtInRegion(region, x1, y1) ? 1 : 0;
    const double length = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    if (step < 1)
        step = 1;
    for (double d = 0; d < length; d += step)
    {
        const int x = x1 + static_cast<int>(std::lround(dx * d / length));
        const int y = y1 + static_cast<int>(std::lround(dy * d / length));
        const int r = TestRegionPoint(region, x, y);
        if (r != -1)
            return r;
    }
    return GetSelectMode() == 1 ? 1 : -1;
}

int TestRegionEllipsePoints(HRGN region, int cx, int cy, int px, int py)
{
    const POINT points[4] = {{cx + px, cy + py}, {cx - px, cy + py}, {cx + px, cy - py}, {cx - px, cy - py}};
    for (const POINT& p : points)
    {
        const int r = TestRegionPoint(region, p.x, p.y);
        if (r != -1)
            return r;
    }
    return -1;
}

int TestRegionEllipse(HRGN region, int rx, int cx, int cy, int ry, int step)
{
    if (rx <= 0 || ry <= 0)
        return 0;
    const double a2 = static_cast<double>(rx) * rx, b2 = static_cast<double>(ry) * ry;
    int x = 0, y = ry;
    double px = 0, py = 2 * a2 * y;
    long long traced = 0;
    int result = -1;
    auto visit = [&]() {
        if (traced++ % (step + 1) == 0)
            result = TestRegionEllipsePoints(region, cx, cy, x, y);
        return result != -1;
    };
    // Where x grows fastest.
    double p = b2 - a2 * ry + a2 / 4;
    while (px < py)
    {
        if (visit())
            return result;
        ++x;
        px += 2 * b2;
        if (p < 0)
            p += b2 + px;
        else
        {
            --y;
            py -= 2 * a2;
            p += b2 + px - py;
        }
    }
    // Where y falls fastest.
    p = b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1.0) * (y - 1.0) - a2 * b2;
    while (y >= 0)
    {
        if (visit())
            return result;
        --y;
        py -= 2 * a2;
        if (p > 0)
            p += a2 - py;
        else
        {
            ++x;
            px += 2 * b2;
            p += a2 - py + px;
        }
    }
    return GetSelectMode() == 1 ? 1 : 0;
}

int TestRegionRotatedRect(HRGN region, const RECT& rect, int angle, int step)
{
    // Against a plain rectangle (the band) an upright box wholly inside or
    // wholly outside it answers for every point of its edges: sampling them
    // for each of a page's figures and pictures took most of a band step.
    RECT band;
    if (angle == 0 && region != NULL && ::GetRgnBox(region, &band) == SIMPLEREGION)
    {
        const RECT b = Ordered(rect);
        if (b.left >= band.left && b.right < band.right && b.top >= band.top && b.bottom < band.bottom)
            return 1;
        if (b.right < band.left || b.left >= band.right || b.bottom < band.top || b.top >= band.bottom)
            return 0;
    }
    if (std::abs(rect.right - rect.left) <= 1 && std::abs(rect.bottom - rect.top) <= 1)
        return region != NULL && PtInRegion(region, rect.left, rect.top) ? 1 : 0;
    const double cx = (rect.left + rect.right) / 2.0, cy = (rect.top + rect.bottom) / 2.0;
    const double turn = kPi - angle * kPi / 180.0;
    const double c = std::cos(turn), s = std::sin(turn);
    const double corners[4][2] = {{static_cast<double>(rect.left), static_cast<double>(rect.top)},
                                  {static_cast<double>(rect.right), static_cast<double>(rect.top)},
                                  {static_cast<double>(rect.right), static_cast<double>(rect.bottom)},
                                  {static_cast<double>(rect.left), static_cast<double>(rect.bottom)}};
    POINT turned[4];
    for (int i = 0; i < 4; ++i)
    {
        const double dx = corners[i][0] - cx, dy = corners[i][1] - cy;
        turned[i].x = static_cast<LONG>(std::lround(cx + dx * c - dy * s));
        turned[i].y = static_cast<LONG>(std::lround(cy + dx * s + dy * c));
    }
    const bool inside = GetSelectMode() == 1;
    for (int i = 0; i < 4; ++i)
    {
        const POINT& a = turned[i];
        const POINT& b = turned[(i + 1) % 4];
        const int r = TestRegionSegment(region, a.x, a.y, b.x, b.y, step);
        if (inside && r != 1)
            return 0;
        if (!inside && r == 1)
            return 1;
    }
    return inside ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Objects

int SelectStrokeInRegion(CInkStroke& s, HRGN region, RECT* box, bool includeLocked)
{
    if (!StrokeEligible(s, includeLocked))
        return 0;
    if (region == NULL)
    {
        if (!s.m_bSelected)
            return 0;
        const RECT b = StrokeBounds(s);
        if (b.left <= b.right)
            Grow(box, b);
        return 1;
    }
    const bool inside = GetSelectMode() == 1;
    bool any = false, taken = false;
    // Against a plain rectangle (the band) the stroke's visible box answers
    // for strokes wholly inside or wholly outside it; asking the region about
    // every point of every stroke cost tens of milliseconds a band step.
    RECT band;
    if (::GetRgnBox(region, &band) == SIMPLEREGION)
    {
        const RECT b = StrokeBounds(s);
        if (b.left > b.right)
            return 0; // no visible point
        const bool within = b.left >= band.left && b.right < band.right && b.top >= band.top && b.bottom < band.bottom;
        const bool apart = b.right < band.left || b.left >= band.right || b.bottom < band.top || b.top >= band.bottom;
        if (within || apart)
        {
            if (apart)
                return 0;
            s.SetSelected(true);
            if (!s.m_bSelected)
                return 0;
            Grow(box, b);
            return 1;
        }
    }
    const InkPoint* pts = s.GetPoints();
    for (int i = 0; i < s.GetPointCount(); ++i)
    {
        if (pts[i].erased >= 1)
            continue;
        any = true;
        const int r = TestRegionPoint(region, s.ScaleCoordInt(pts[i].x, 0), s.ScaleCoordInt(pts[i].y, 1));
        if (r == 0)
            return 0;
        if (r == 1)
        {
            taken = true;
            break;
        }
    }
    if (!(taken || (inside && any)))
        return 0;
    s.SetSelected(true);
    if (!s.m_bSelected)
        return 0;
    Grow(box, StrokeBounds(s));
    return 1;
}

int SelectFigureInRegion(CCanvasFigure& f, HRGN region, RECT* box, bool includeLocked, int x, int y)
{
    if (!FigureEligible(f, includeLocked))
        return 0;
    if (region == NULL)
    {
        if (!f.m_bSelected)
            return 0;
        GrowByFigure(box, f);
        return 1;
    }
    if (!FigureInRegion(f, region, x, y))
        return 0;
    f.SetSelected(1);
    if (!f.m_bSelected)
        return 0;
    GrowByFigure(box, f);
    return 1;
}

int SelectImageInRegion(CCanvasImage& p, HRGN region, RECT* box, bool includeLocked)
{
    if (!ImageEligible(p, includeLocked))
        return 0;
    if (region == NULL)
    {
        if (!p.m_bSelected)
            return 0;
        GrowByImage(box, p);
        return 1;
    }
    RECT r;
    p.GetRect(r, 0);
    if (TestRegionRotatedRect(region, Ordered(r), p.m_nAngle, kRegionSampleStep) != 1)
        return 0;
    p.SetSelected(1);
    if (!p.m_bSelected)
        return 0;
    GrowByImage(box, p);
    return 1;
}

void SetRegionMark(CPageDataManager& board, int page, int mark)
{
    // Clearing forgets every mark, also those of figures freed since, whose
    // addresses a new figure may take.
    gMarkedFigures.clear();
    if (mark)
        ForEachFigure(board, page, [&](CCanvasFigure& f) { gMarkedFigures.insert(&f); });
}

// ---------------------------------------------------------------------------
// Counting, bounds and hit tests over kinds

int HitTestObjects(CPageDataManager& board, int page, HRGN region, RECT* box, bool minimumSize, bool includeLocked,
                   int x, int y)
{
    if (GetSelectMode() == 0)
        return 0;
    RECT bounds = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    int count = CountPass(board, page, region, &bounds, includeLocked, x, y);
    if (count > 0 && ExtendToGroups(board, page))
    {
        bounds = RECT{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        count = CountPass(board, page, NULL, &bounds, includeLocked, x, y);
    }
    if (box != nullptr)
    {
        if (bounds.left <= bounds.right)
        {
            bounds.right -= 1;
            bounds.bottom -= 1;
            if (minimumSize)
            {
                if (bounds.right - bounds.left < kSelectionMinimumBox)
                    bounds.right = bounds.left + kSelectionMinimumBox;
                if (bounds.bottom - bounds.top < kSelectionMinimumBox)
                    bounds.bottom = bounds.top + kSelectionMinimumBox;
            }
        }
        *box = bounds;
    }
    return count;
}

int HitTestKind(CPageDataManager& board, int page, int x, int y, bool selectedOnly, int mode)
{
    // The topmost level with a hit decides; within a level strokes come first
    // (the first in the chain that is hit), then figures (the last), then
    // pictures (the first). The objects are sorted by level once: a walk over
    // the whole page for each level took a fifth of a second on a full page
    // whose objects each have a level of their own.
    struct Entry
    {
        int level;
        int kind; // 0 stroke, 1 figure, 2 picture: the order within a level
        int index;
        void* object;
    };
    std::vector<Entry> order;
    ForEachStroke(board, page, [&, i = 0](CInkStroke& s) mutable { order.push_back({s.m_nZIndex, 0, i++, &s}); });
    if (board.m_pFigures != nullptr && BoardStickyState.editingStickyId <= 0)
        ForEachFigure(board, page, [&, i = 0](CCanvasFigure& f) mutable {
            order.push_back({f.m_nZOrder, 1, i++, &f});
        });
    ForEachImage(board, page, [&, i = 0](CCanvasImage& p) mutable { order.push_back({p.m_nZIndex, 2, i++, &p}); });
    std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
        if (a.level != b.level)
            return a.level > b.level;
        return a.kind != b.kind ? a.kind < b.kind : a.index < b.index;
    });
    const int miss = mode == 10 ? -1 : 0;
    for (size_t first = 0; first < order.size();)
    {
        size_t end = first;
        while (end < order.size() && order[end].level == order[first].level)
            ++end;
        for (size_t k = first; k < end && order[k].kind == 0; ++k)
        {
            const CInkStroke& s = *static_cast<CInkStroke*>(order[k].object);
            if ((!selectedOnly || s.m_bSelected) && s.HitStroke(x, y))
                return mode == 10 ? order[k].index : 3;
        }
        const CCanvasFigure* figure = nullptr;
        int figureIndex = -1;
        for (size_t k = first; k < end; ++k)
        {
            if (order[k].kind != 1)
                continue;
            CCanvasFigure& f = *static_cast<CCanvasFigure*>(order[k].object);
            POINT point{x, y};
            POINT out{x, y};
            if (f.IsActive() && f.HitTest(point, out, selectedOnly ? 1 : 0) > 0)
            {
                figure = &f;
                figureIndex = order[k].index;
            }
        }
        // The last figure hit stands for its level, even on a hidden layer.
        if (figure != nullptr && figure->m_nLayer != -1)
            return mode == 10 ? figureIndex : 1;
        for (size_t k = first; k < end; ++k)
        {
            if (order[k].kind != 2)
                continue;
            const CCanvasImage& p = *static_cast<CCanvasImage*>(order[k].object);
            if (p.IsActive() && !p.IsBackground() && (!selectedOnly || p.m_bSelected) && p.HitFrame(x, y, 0, 0))
                return mode == 10 ? order[k].index : 2;
        }
        first = end;
    }
    return miss;
}

bool GetSelectionRect(CPageDataManager& board, int page, RECT& rect)
{
    if (GetMultiSelectionRect(board, page, rect))
        return true;
    RECT r = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    bool any = false;
    ForEachFigure(board, page, [&](CCanvasFigure& f) {
        if (f.m_bSelected && f.HoldsRecord() && f.m_bExists)
        {
            GrowByFigure(&r, f);
            any = true;
        }
    });
    ForEachImage(board, page, [&](CCanvasImage& p) {
        if (p.m_bSelected && !p.IsAbsent())
        {
            GrowByImage(&r, p);
            any = true;
        }
    });
    rect = r;
    return any;
}

bool GetMultiSelectionRect(CPageDataManager& board, int page, RECT& rect)
{
    if (HitTestObjects(board, page, NULL, nullptr, false, true, 0, 0) < 2)
        return false;
    rect = SelectionRect();
    return true;
}

bool IsCtrlOrShiftDown()
{
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0 || (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

int HoverTest(CPageDataManager& board, int page, int x, int y, int mode)
{
    const int mask = BoardSelectionState.selectableKinds;
    auto code = [mask](int bit, int value) { return (mask & bit) != 0 ? value : 0; };
    int under = -1;
    if (board.m_pFigures != nullptr)
    {
        const int n = board.m_pFigures->HitTest(page, x, y, 0, 0, 0, 0, 10);
        if (n > 0)
        {
            const CCanvasFigure* f = board.m_pFigures->GetFigure(page, n - 1);
            const bool text = f != nullptr && IsTextFigure(f->GetTag());
            under = text ? code(kKindText, 4) : code(kKindFigure, 1);
        }
    }
    if (under < 0 && board.m_pInk->HitTest(page, x, y, 0, 0, 0, 10) > 0)
        under = code(kKindInk, 3);
    if (under < 0 && board.m_pImages->HitTest(page, x, y, 0, 0, 0, 10) > 0)
        under = code(kKindPicture, 2);
    if (mode < 0 || under < 0)
        return 0;
    if (!IsCtrlOrShiftDown())
        return 1;
    const int kind = board.GetSelectionKind(page, 1);
    int selection;
    switch (kind)
    {
    case TagInkStroke:
        selection = code(kKindInk, 3);
        break;
    case FigureText:
    case FigureTextBox:
        selection = code(kKindText, 4);
        break;
    case TagPicture:
        selection = code(kKindPicture, 2);
        break;
    case TagSeveralSelected:
        selection = 5;
        break;
    default:
        selection = code(kKindFigure, 1);
        break;
    }
    if (under > 0)
        return selection == 0 ? -1 : 1;
    return selection > 0 ? 0 : 1;
}

bool IsNearPoint(int px, int py, int x, int y, int half)
{
    return std::abs(px - x) < half && std::abs(py - y) < half;
}

// ---------------------------------------------------------------------------
// Handles

HCURSOR SelectionHandleCursor(int handle, int angle)
{
    HCURSOR* c = ghStandardCursors;
    if (handle >= SelHandleTurnedEdgeFirst && handle <= SelHandleTurnedCornerFirst + 3)
    {
        // The four resize cursors in turning order, each 45 degrees on.
        static const int kRing[4] = {STD_CURSOR_SIZE_WE, STD_CURSOR_SIZE_NWSE, STD_CURSOR_SIZE_NS,
                                     STD_CURSOR_SIZE_NESW};
        int base;
        if (handle < SelHandleTurnedCornerFirst)
            base = (handle - SelHandleTurnedEdgeFirst) % 2 == 0 ? 2 : 0; // top/bottom, right/left
        else
            base = (handle - SelHandleTurnedCornerFirst) % 2 == 0 ? 1 : 3; // top-left/bottom-right
        const int steps = static_cast<int>(std::lround(angle / 45.0));
        return c[kRing[((base + steps) % 4 + 4) % 4]];
    }
    switch (handle)
    {
    case SelHandleMove:
    case SelHandleStrokeDrag:
        return c[STD_CURSOR_SIZE_ALL];
    case SelHandleLeft:
    case SelHandleRight:
        return c[STD_CURSOR_SIZE_WE];
    case SelHandleTop:
    case SelHandleBottom:
        return c[STD_CURSOR_SIZE_NS];
    case SelHandleTopLeft:
    case SelHandleBottomRight:
        return c[STD_CURSOR_SIZE_NWSE];
    case SelHandleTopRight:
    case SelHandleBottomLeft:
    case 180:
    case 181:
    case 185:
    case 200:
    case 300:
        return c[STD_CURSOR_SIZE_NESW];
    case SelHandleLeaderEnd:
        return c[STD_CURSOR_LEADER];
    case SelHandleEditLabel:
        return c[STD_CURSOR_HAND];
    default:
        return NULL;
    }
}

int HitTestMultiSelectionHandles(CPageDataManager& board, int page, const RECT& rect, int x, int y)
{
    if (HitTestObjects(board, page, NULL, nullptr, false, true, x, y) <= 1)
        return 0;
    const struct
    {
        int x, y, id;
    } corners[4] = {{rect.left, rect.top, SelHandleTopLeft},
                    {rect.right, rect.top, SelHandleTopRight},
                    {rect.right, rect.bottom, SelHandleBottomRight},
                    {rect.left, rect.bottom, SelHandleBottomLeft}};
    for (const auto& c : corners)
    {
        if (IsNearPoint(c.x, c.y, x, y, kMultiCornerHalf))
        {
            SetCursorOf(c.id, 0);
            return c.id;
        }
    }
    if (x < rect.left || x > rect.right || y < rect.top || y > rect.bottom)
        return 0;
    if (AnyObjectAt(board, page, x, y) && HitTestKind(board, page, x, y, true, 0) == 0)
        return 0;
    SetCursorOf(SelHandleMove, 0);
    return SelHandleMove;
}

int HitTestObjectHandles(const RECT& rect, int x, int y, POINT leaderEnd, int handleStyle, bool handlesEnabled,
                         int kind, bool objectUnderPointer)
{
    const int c = kHandleHalf;
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    int handle = 0;
    auto inside = [&](int left, int top, int right, int bottom) {
        return x > left && x < right && y > top && y < bottom;
    };
    if (kind == FigureText)
    {
        handle = inside(l, t, r, b) ? SelHandleMove : 0;
        SetCursorOf(handle, 0);
        return handle;
    }
    if (handleStyle != 0 || !handlesEnabled)
    {
        handle = (objectUnderPointer || inside(l, t, r, b)) ? SelHandleMove : 0;
    }
    else
    {
        const int cx = (l + r) / 2, cy = (t + b) / 2;
        const bool note = kind == FigureTextBox;
        // Edge bands; a sticky note resizes only near each edge's middle and
        // moves from the rest of its border.
        auto edge = [&](bool onBand, bool nearMiddle, int id) {
            if (onBand)
                handle = (!note || nearMiddle) ? id : SelHandleMove;
        };
        const bool acrossX = x > l - c && x<r + c, acrossY = y> t - c && y < b + c;
        edge(acrossX && y > t - c && y < t + c, std::abs(x - cx) < c, SelHandleTop);
        edge(acrossX && y > b - c && y < b + c, std::abs(x - cx) < c, SelHandleBottom);
        edge(acrossY && x > r - c && x < r + c, std::abs(y - cy) < c, SelHandleRight);
        edge(acrossY && x > l - c && x < l + c, std::abs(y - cy) < c, SelHandleLeft);
        auto corner = [&](int px, int py, int id) {
            if (std::abs(x - px) < c && std::abs(y - py) < c)
                handle = id;
        };
        corner(r, t, SelHandleTopRight);
        corner(r, b, SelHandleBottomRight);
        corner(l, t, SelHandleTopLeft);
        corner(l, b, SelHandleBottomLeft);
        if (handle == 0)
        {
            if (kind == FigurePath)
                handle = objectUnderPointer ? SelHandleMove : 0;
            else
                handle = inside(l + c, t + c, r - c, b - c) ? SelHandleMove : 0;
        }
    }
    if (leaderEnd.x != -1000 && std::abs(x - leaderEnd.x) < kLeaderHalf && std::abs(y - leaderEnd.y) < kLeaderHalf)
        handle = SelHandleLeaderEnd;
    SetCursorOf(handle, 0);
    return handle;
}

int HitTestRotatableHandles(CPageDataManager& board, int page, bool handlesEnabled, const RECT& rect, int x, int y,
                            POINT leaderEnd, int handleStyle, int kind)
{
    int width = 0, height = 0;
    const int angle = (kind == TagPicture || kind == FigurePath) ? GetSelectionRotation(width, height) : -1;
    if (angle <= 0)
    {
        const bool pathUnder = kind == FigurePath && FigureAt(board, page, x, y, true);
        return HitTestObjectHandles(rect, x, y, leaderEnd, handleStyle, handlesEnabled, kind, pathUnder);
    }
    // The turned-frame tests take window rectangles and board points.
    RECT w = rect;
    OffsetRect(&w, -gnScrollX, -gnScrollY);
    int handle = 0;
    if (handlesEnabled)
    {
        for (int corner = 1; corner <= 4 && handle == 0; ++corner)
        {
            if (HitTestRotatedCorner(w.left, w.top, w.right, w.bottom, x, y, corner, kHandleHalf))
                handle = SelHandleTurnedCornerFirst + corner - 1;
        }
        for (int edge = 1; edge <= 4 && handle == 0 && handleStyle == 0; ++edge)
        {
            if (HitTestRotatedEdge(w.left, w.top, w.right, w.bottom, x, y, 0, 0, 0, edge, kHandleHalf))
                handle = SelHandleTurnedEdgeFirst + edge - 1;
        }
    }
    if (handle == 0 && HitTestRotatedEdge(w.left, w.top, w.right, w.bottom, x, y, angle, width, height, 10, 0))
        handle = SelHandleMove;
    if (handle == 0 && leaderEnd.x != -1000 && IsNearPoint(leaderEnd.x, leaderEnd.y, x, y, kLeaderHalf))
        handle = SelHandleLeaderEnd;
    SetCursorOf(handle, angle);
    return handle;
}

int HitTestSelectionByKind(CPageDataManager& board, int page, bool handlesEnabled, const RECT& rect, int x, int y,
                           POINT leaderEnd, int handleStyle)
{
    const int kind = board.GetSelectionKind(page, 1);
    if (kind == TagInkStroke)
    {
        if (SelectedStrokeAt(board, page, x, y) != nullptr)
        {
            SetCursorOf(SelHandleStrokeDrag, 0);
            return SelHandleStrokeDrag;
        }
        return 0;
    }
    if (IsLineFigure(static_cast<uint16_t>(kind)))
    {
        CCanvasFigure* f = FirstSelectedFigure(board, page);
        if (handlesEnabled && f != nullptr)
        {
            if (kind == DbsCIDPolyLine)
            {
                // The vertex test runs over the tool's list, which takes the
                // selected polyline's vertices at the current view.
                f->LoadVertexList(false);
                const int vertex = HitTestPolylineVertex(POINT{x, y});
                if (vertex != 0)
                {
                    SetCursorOf(vertex, 0);
                    return vertex;
                }
            }
            else
            {
                const RECT b = FigureBoardRect(*f);
                if (IsNearPoint(b.left, b.top, x, y, kLineEndHalf))
                {
                    SetCursorOf(SelHandleTopRight, 0);
                    return SelHandleLeft;
                }
                if (IsNearPoint(b.right, b.bottom, x, y, kLineEndHalf))
                {
                    SetCursorOf(SelHandleTopRight, 0);
                    return SelHandleRight;
                }
            }
        }
        if (FigureAt(board, page, x, y, true))
        {
            SetCursorOf(SelHandleMove, 0);
            return SelHandleMove;
        }
        return 0;
    }
    if (!handlesEnabled)
        return HitTestRotatableHandles(board, page, handlesEnabled, rect, x, y, leaderEnd, handleStyle, kind);
    const int turn = HitTestSelectionHandles(x, y);
    if (turn != 0)
        return turn;
    if (gnSelectionLabelNoteId > 0)
    {
        POINT p = {x - gnScrollX, y - gnScrollY};
        if (PtInRect(&grcSelectionLabel, p))
        {
            SetCursorOf(SelHandleEditLabel, 0);
            return SelHandleEditLabel;
        }
    }
    return HitTestRotatableHandles(board, page, handlesEnabled, rect, x, y, leaderEnd, handleStyle, kind);
}

int HitTestSelectionAtPoint(CPageDataManager& board, int page, int x, int y, bool handlesEnabled)
{
    gSelection.lastHandle = 0;
    if (!board.IsSelectionLocked(page))
    {
        const int count = HitTestObjects(board, page, NULL, nullptr, false, true, x, y);
        if (count >= 2)
        {
            gSelection.lastHandle = HitTestMultiSelectionHandles(board, page, SelectionRect(), x, y);
        }
        else if (CCanvasFigure* f = FirstSelectedFigure(board, page))
        {
            POINT leader;
            f->GetLeaderEnd(leader);
            const int style = IsTextFigure(f->GetTag()) ? f->GetRecord().GetU8(FIG_TEXT_HANDLE_STYLE) : 0;
            gSelection.lastHandle =
                HitTestSelectionByKind(board, page, handlesEnabled, Ordered(FigureBoardRect(*f)), x, y, leader, style);
        }
        else if (CCanvasImage* p = FirstSelectedImage(board, page))
        {
            RECT r;
            p->GetRect(r, 0);
            POINT leader;
            p->GetLeaderLineEnd(leader);
            gSelection.lastHandle =
                HitTestSelectionByKind(board, page, handlesEnabled, Ordered(r), x, y, leader, p->m_nHandleStyle);
        }
        if (count < 2 && gSelection.lastHandle <= SelHandleMove && HitTestKind(board, page, x, y, true, 0) == 0)
            gSelection.lastHandle = 0;
    }
    const int hover = HoverTest(board, page, x, y, handlesEnabled ? 1 : 0);
    if (gSelection.lastHandle != 0)
        return gSelection.lastHandle;
    if (hover != 0)
        SetSelectionCursor(ghStandardCursors[STD_CURSOR_SIZE_ALL]);
    else
        Roles::Board().SetStandardCursor();
    return 0;
}

bool IsSelectionResizable(CPageDataManager& board, int page)
{
    if (board.m_pFigures != nullptr && board.GetSelectionKind(page, 0) == FigureTextBox &&
        board.m_pFigures->GetSelectedFlagState(page) == 1)
        return false;
    return HitTestObjects(board, page, NULL, nullptr, false, true, 0, 0) < 2;
}

int SelectionHasEdgeHandles(CPageDataManager& board, int page)
{
    return IsSelectionResizable(board, page) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Deselecting in the window

void DeselectAllInWindow(CPageDataManager& board, int page)
{
    // An open in-place edit goes into its text box before the selection goes.
    if (Roles::TextEditor().IsVisible())
        CommitTextEditor();
    HWND window = Roles::Board().GetBoardWindow();
    HDC dc = window != NULL ? GetDC(window) : NULL;
    DrawSelectionHandles(board, page, dc, 0, 10);
    DrawSelectionHandles(board, page, dc, 0, 1);
    board.m_pInk->DeselectStrokes(page, dc);
    if (board.m_pFigures != nullptr)
        board.m_pFigures->DeselectAll(page, dc);
    board.m_pImages->DeselectAll(page, dc);
    if (dc != NULL)
        ReleaseDC(window, dc);
}

void DeselectPagesInWindow(CPageDataManager& board, int lastPage)
{
    HWND window = Roles::Board().GetBoardWindow();
    HDC dc = window != NULL ? GetDC(window) : NULL;
    for (int page = 0; page <= lastPage; ++page)
    {
        DrawSelectionHandles(board, page, dc, 0, 10);
        board.m_pInk->DeselectStrokes(page, dc);
        if (board.m_pFigures != nullptr)
            board.m_pFigures->DeselectAll(page, dc);
        board.m_pImages->DeselectAll(page, dc);
    }
    if (dc != NULL)
        ReleaseDC(window, dc);
}
