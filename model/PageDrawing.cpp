// Page drawing of CPageDataManager: the objects of a page level by level, the
// board's two-pass redraw into its buffers, selection marks, and the grid.
#include "PageDrawing.h"

#include "BoardValues.h"
#include "CanvasFigurePage.h"
#include "CanvasInfoPage.h"
#include "DisplaySelection.h"
#include "FigureDrawing.h"
#include "FigureRecord.h"
#include "GlobalState.h"
#include "InkExport.h"
#include "PageDataManager.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SelectionMarkers.h"
#include "StrokeDrawing.h"
#include "ViewState.h"

#include <algorithm>
#include <climits>
#include <vector>

BoardBufferSet BoardBuffers = {{nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, nullptr, nullptr};
BoardOverlayValues BoardOverlay = {0, R2_COPYPEN, 1, RGB(0, 0, 0)};
HWND ghAnnWnd = nullptr;
int gnSingleSelectionHandles = 0;

namespace {

const RECT kUnitRect = {0, 0, 100, 100};

// What a pen, an arrow head or a frame may draw beyond an object's box, at
// the least; wide pens add their width.
const int kDrawBoxMargin = 32;

RECT Grown(RECT r, int by)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    InflateRect(&r, by, by);
    return r;
}

void AddPoint(RECT& r, POINT p)
{
    // -1000, -1000 stands for no leader line.
    if (p.x == -1000 && p.y == -1000)
        return;
    r.left = std::min<LONG>(r.left, p.x);
    r.top = std::min<LONG>(r.top, p.y);
    r.right = std::max<LONG>(r.right, p.x);
    r.bottom = std::max<LONG>(r.bottom, p.y);
}

int ZoomedWidth(int width)
{
    return std::max(0, width) * std::max(gnZoomPercent, 100) / 100;
}

// The boxes (board pixels) that hold what an object draws; empty (left >
// right) when a stroke has no visible point.
RECT StrokeDrawBox(const CInkStroke& s)
{
    RECT r = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    const InkPoint* pts = s.GetPoints();
    for (int i = 0; i < s.GetPointCount(); ++i)
        AddPoint(r, POINT{s.ScaleCoordInt(pts[i].x, 0), s.ScaleCoordInt(pts[i].y, 1)});
    if (r.left > r.right)
        return r;
    return Grown(r, kDrawBoxMargin + ZoomedWidth(s.m_nPenWidth + 2 * s.m_nOutlineWidth));
}

RECT FigureDrawBox(const CCanvasFigure& f)
{
    RECT r;
    f.GetBounds(r, 0);
    r = Grown(r, 0);
    POINT leader;
    f.GetLeaderEnd(leader);
    AddPoint(r, leader);
    // A turned path may reach the circle round its box.
    const int reach = std::max(r.right - r.left, r.bottom - r.top) / 2;
    return Grown(r, kDrawBoxMargin + reach + ZoomedWidth(static_cast<int>(f.m_dWidthF)));
}

RECT PictureDrawBox(const CCanvasImage& p)
{
    RECT r;
    p.GetRect(r, 0);
    r = Grown(r, 0);
    POINT leader;
    p.GetLeaderLineEnd(leader);
    AddPoint(r, leader);
    const int reach = std::max(r.right - r.left, r.bottom - r.top) / 2;
    return Grown(r, kDrawBoxMargin + reach + ZoomedWidth(p.m_nLeaderWidth));
}

bool Meets(const RECT* area, const RECT& box)
{
    return area == nullptr || (box.left <= box.right && box.left < area->right && area->left < box.right &&
                               box.top < area->bottom && area->top < box.bottom);
}

// The strokes of one ink list in level order, so that drawing a page costs one
// walk over its strokes and not one per level. Strokes of equal level keep
// their chain order.
class CLevelInk
{
public:
    explicit CLevelInk(CInkStrokeList* list, const RECT* area = nullptr) : m_next(0)
    {
        if (list == nullptr)
            return;
        for (CInkStroke* s = list->GetHead(); s != nullptr; s = s->m_pNext)
        {
            if (s->IsPresent() && (area == nullptr || Meets(area, StrokeDrawBox(*s))))
                m_strokes.push_back(s);
        }
        std::stable_sort(m_strokes.begin(), m_strokes.end(),
                         [](const CInkStroke* a, const CInkStroke* b) { return a->m_nZIndex < b->m_nZIndex; });
    }

    template <class Gate>
    void DrawLevel(int level, HDC dc, int selectedOnly, int whiteMask, int opaque, int lockedOnly, Gate& gate)
    {
        while (m_next < m_strokes.size() && m_strokes[m_next]->m_nZIndex < level)
            ++m_next;
        while (m_next < m_strokes.size() && m_strokes[m_next]->m_nZIndex == level)
        {
            CInkStroke& stroke = *m_strokes[m_next++];
            if (gate.Take(CPageDataManager::DrawnStroke, &stroke))
                DrawInkStrokePasses(stroke, dc, selectedOnly, whiteMask, opaque, lockedOnly);
        }
    }

private:
    std::vector<CInkStroke*> m_strokes;
    size_t m_next;
};

void CopyBoardArea(HDC to, HDC from)
{
    BitBlt(to, 0, 0, gnBoardWidth, gnBoardHeight, from, 0, 0, SRCCOPY);
}

void CopyToBoardWindow(HDC from)
{
    if (ghAnnWnd == nullptr)
        return;
    HDC window = GetDC(ghAnnWnd);
    if (window == nullptr)
        return;
    CopyBoardArea(window, from);
    ReleaseDC(ghAnnWnd, window);
}

bool LayerReady(const BoardBufferLayer& layer)
{
    return layer.dc != nullptr && layer.bitmap != nullptr;
}

// Selects a layer's bitmap into its DC for the life of the object.
class CLayerSelection
{
public:
    explicit CLayerSelection(const BoardBufferLayer& layer)
        : m_dc(layer.dc), m_old(SelectObject(layer.dc, layer.bitmap))
    {
    }
    ~CLayerSelection() { SelectObject(m_dc, m_old); }
    CLayerSelection(const CLayerSelection&) = delete;
    CLayerSelection& operator=(const CLayerSelection&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// The pictures or figures of one list in level order, equal levels in chain
// order, handed out a level at a time as the walk goes up: drawing a page of
// many levels walked every picture and figure once per level.
template <class T> class CLevelObjects
{
public:
    template <class ZOf, class Keep> CLevelObjects(T* head, ZOf zOf, Keep keep)
    {
        for (T* p = head; p != nullptr; p = p->m_pNext)
            if (keep(p))
                m_objects.push_back({zOf(p), p});
        std::stable_sort(m_objects.begin(), m_objects.end(),
                         [](const Entry& a, const Entry& b) { return a.level < b.level; });
    }

    // Calls fn on each object of the level; levels come in rising order.
    template <class Fn> void ForLevel(int level, Fn fn)
    {
        while (m_next < m_objects.size() && m_objects[m_next].level < level)
            ++m_next;
        while (m_next < m_objects.size() && m_objects[m_next].level == level)
            fn(m_objects[m_next++].object);
    }

private:
    struct Entry
    {
        int level;
        T* object;
    };
    std::vector<Entry> m_objects;
    size_t m_next = 0;
};

// Which objects of the drawing order a part of a page drawing draws: they
// are counted as the walk meets them, so that every part counts the same
// order, and the objects before the part are keyed to see that they are still
// those drawn. Without a part every object is drawn.
class CPartGate
{
public:
    CPartGate(CPageDataManager::DrawPart* part, CPageDataManager::ObjectFilter* filter) : m_part(part), m_filter(filter)
    {
    }

    bool Take(int kind, const void* object)
    {
        if (m_filter != nullptr && !m_filter->Take(kind, object))
            return false;
        if (m_part == nullptr)
            return true;
        if (m_stopped)
            return false;
        MixPending();
        const int index = m_count++;
        if (index < m_part->first)
        {
            Mix(kind, object);
            return false;
        }
        if (index == m_part->first && m_key != m_part->drawnKey)
        {
            Stop(index, true);
            return false;
        }
        if (index > m_part->first && PastDeadline())
        {
            Stop(index, false);
            return false;
        }
        // Keyed once drawn: a first drawing can settle what the key reads.
        m_pendingKind = kind;
        m_pending = object;
        return true;
    }

    void Finish()
    {
        if (m_part == nullptr || m_stopped)
            return;
        MixPending();
        // Fewer objects than were drawn, or others: something was taken away.
        if (m_count < m_part->first || (m_count == m_part->first && m_key != m_part->drawnKey))
        {
            Stop(m_count, true);
            return;
        }
        m_part->next = m_count;
        m_part->drawnKey = m_key;
        m_part->whole = true;
    }

private:
    void Stop(int index, bool changed)
    {
        m_stopped = true;
        m_part->next = changed ? 0 : index;
        m_part->changed = changed;
        m_part->whole = false;
        if (!changed)
            m_part->drawnKey = m_key;
    }
    void Mix(int kind, const void* object)
    {
        const unsigned long long h = m_part->digest(kind, object);
        m_key = (m_key ^ h) * 0x9E3779B97F4A7C15ull;
        m_key ^= m_key >> 29;
    }
    void MixPending()
    {
        if (m_pending == nullptr)
            return;
        Mix(m_pendingKind, m_pending);
        m_pending = nullptr;
    }
    bool PastDeadline() const
    {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return now.QuadPart >= m_part->until;
    }

    CPageDataManager::DrawPart* m_part;
    CPageDataManager::ObjectFilter* m_filter;
    int m_count = 0;
    bool m_stopped = false;
    unsigned long long m_key = 0;
    int m_pendingKind = 0;
    const void* m_pending = nullptr;
};

} // namespace

void PaintBoardBackground(HDC dc)
{
    const int mode = GetBoardMode();
    if (mode == TransBoard || mode == MovieBoard)
        Roles::Board().CopyDesktopSnapshot(dc);
    else
        Roles::Board().PaintWhiteboardBackground(dc);
}

// ---------------------------------------------------------------------------
// Objects of a page

void CPageDataManager::DrawLevels(int page, HDC dc, int inkMode, int whiteMask, int opaque, const RECT* area,
                                  DrawPart* part, ObjectFilter* filter, const int* fromLevel)
{
    CPartGate gate(part, filter);
    if (part != nullptr)
    {
        part->next = part->first;
        part->whole = false;
        part->changed = false;
    }
    if (dc == nullptr)
        return;
    int high = GetZRange(page, 0);
    int low = GetZRange(page, 1);
    const int current = GetPageNumber();
    const bool withTempInk = inkMode == 0 && gpTempInkPage != nullptr;
    if (withTempInk)
    {
        // Temporary ink goes on top of the page when it closes, above every
        // level of the page itself: its levels join the walk.
        int tempLow = 999999;
        int tempHigh = gpTempInkPage->GetZRange(current, tempLow);
        if (tempLow <= tempHigh)
        {
            low = std::min(low, tempLow);
            high = std::max(high, tempHigh);
        }
    }
    if (fromLevel != nullptr)
        low = std::max(low, *fromLevel);
    if (low > high)
    {
        gate.Finish();
        return;
    }

    const bool slideShow = Roles::Controller().IsSlideShowActive();
    const bool drawInk = inkMode != 0 || GetPlaybackState() == 0;
    const int selectedOnly = inkMode == 2 ? 1 : 0;
    const int lockedOnly = inkMode == 1 ? 1 : 0;
    CLevelInk pageInk(slideShow ? nullptr : m_pInk->GetPageList(page), area);
    CLevelInk tempInk(slideShow || !withTempInk ? nullptr : gpTempInkPage->GetPageList(current), area);
    const std::vector<int> levels =
        GetPresentLevels(page, withTempInk ? gpTempInkPage->GetPageList(current) : nullptr, low, high);
    CStrokeGraphicsScope scope(dc);

    // Pictures and figures leave the page while a sticky note is edited.
    const bool noteEdited = BoardStickyState.editingStickyId > 0;
    const bool withPictures = inkMode != 2 && !m_pImages->IsEmpty(page);
    CCanvasImageList* images = withPictures && !noteEdited ? m_pImages->GetPageList(page) : nullptr;
    auto pictureLevel = [](const CCanvasImage* p) { return p->m_nZIndex; };
    auto pictureKept = [area](const CCanvasImage* p) {
        return area == nullptr || p->IsBackground() || Meets(area, PictureDrawBox(*p));
    };
    CLevelObjects<CCanvasImage> backPictures(images != nullptr ? images->GetHead() : nullptr, pictureLevel,
                                             pictureKept);
    CLevelObjects<CCanvasImage> frontPictures(images != nullptr ? images->GetHead() : nullptr, pictureLevel,
                                              pictureKept);
    CCanvasFigureList* figureList =
        inkMode != 2 && m_pFigures != nullptr && !noteEdited ? m_pFigures->GetPageList(page) : nullptr;
    CLevelObjects<CCanvasFigure> figures(
        figureList != nullptr ? figureList->GetHead() : nullptr, [](const CCanvasFigure* f) { return f->m_nZOrder; },
        [area](const CCanvasFigure* f) { return area == nullptr || Meets(area, FigureDrawBox(*f)); });
    if (images != nullptr && fromLevel == nullptr)
    {
        for (int level : levels)
            backPictures.ForLevel(level, [dc, &gate](CCanvasImage* p) {
                if (p->IsBackground() && gate.Take(DrawnPicture, p))
                    p->Draw(dc, 0);
            });
    }
    for (int level : levels)
    {
        if (withPictures)
        {
            CStrokeGraphicsScope::RestoreDcPen(dc);
            frontPictures.ForLevel(level, [dc, &gate](CCanvasImage* p) {
                if (p->m_nLayerBits >= 0 && gate.Take(DrawnPicture, p))
                    p->Draw(dc, 0);
            });
        }
        if (inkMode != 2 && m_pFigures != nullptr)
        {
            CStrokeGraphicsScope::RestoreDcPen(dc);
            figures.ForLevel(level, [dc, &gate](CCanvasFigure* f) {
                if (!f->IsEmptyOrRemoved() && gate.Take(DrawnFigure, f))
                    DrawListedFigure(f, dc, 0);
            });
        }
        if (!drawInk)
            continue;
        if (slideShow)
        {
            // During a slide show every stroke shows whatever its level.
            if (gate.Take(DrawnInkLevel, m_pInk->GetPageList(page)))
                m_pInk->DrawStrokes(page, dc, selectedOnly, whiteMask, opaque, lockedOnly, level);
            if (withTempInk && gate.Take(DrawnInkLevel, gpTempInkPage->GetPageList(current)))
                gpTempInkPage->DrawStrokes(current, dc, selectedOnly, whiteMask, opaque, lockedOnly, level);
            continue;
        }
        pageInk.DrawLevel(level, dc, selectedOnly, whiteMask, opaque, lockedOnly, gate);
        tempInk.DrawLevel(level, dc, selectedOnly, whiteMask, opaque, lockedOnly, gate);
    }
    gate.Finish();
}

void CPageDataManager::DrawPageObjects(int page, HDC dc, int smooth, int whiteMask, int opaque)
{
    BoardDrawState.passAntiAlias = smooth;
    DrawLevels(page, dc, 0, whiteMask, opaque);
    BoardDrawState.passAntiAlias = 1;
}

void CPageDataManager::DrawPageObjectsPart(int page, HDC dc, DrawPart& part, ObjectDigest& digest)
{
    part.digest = &digest;
    BoardDrawState.passAntiAlias = 1;
    DrawLevels(page, dc, 0, 0, 0, nullptr, &part);
}

void CPageDataManager::DrawPageObjectsMeeting(int page, HDC dc, const RECT& area)
{
    BoardDrawState.passAntiAlias = 1;
    DrawLevels(page, dc, 0, 0, 0, &area);
}

void CPageDataManager::DrawPageObjectsFromLevel(int page, HDC dc, int fromLevel)
{
    BoardDrawState.passAntiAlias = 1;
    DrawLevels(page, dc, 0, 0, 0, nullptr, nullptr, nullptr, &fromLevel);
}

bool CPageDataManager::GetObjectDrawBox(int kind, const void* object, RECT& box)
{
    switch (kind)
    {
    case DrawnStroke:
        box = StrokeDrawBox(*static_cast<const CInkStroke*>(object));
        return true;
    case DrawnFigure:
        box = FigureDrawBox(*static_cast<const CCanvasFigure*>(object));
        return true;
    case DrawnPicture: {
        const CCanvasImage& picture = *static_cast<const CCanvasImage*>(object);
        if (picture.IsBackground())
            return false;
        box = PictureDrawBox(picture);
        return true;
    }
    default:
        return false;
    }
}

namespace {

bool IsSelectedObject(int kind, const void* object)
{
    switch (kind)
    {
    case CPageDataManager::DrawnStroke:
        return static_cast<const CInkStroke*>(object)->m_bSelected != 0;
    case CPageDataManager::DrawnFigure:
        return static_cast<const CCanvasFigure*>(object)->m_bSelected != 0;
    case CPageDataManager::DrawnPicture:
        return static_cast<const CCanvasImage*>(object)->m_bSelected != 0;
    default:
        return false;
    }
}

class CSelectedOnly : public CPageDataManager::ObjectFilter
{
public:
    bool Take(int kind, const void* object) override { return IsSelectedObject(kind, object); }
};

// Walks the drawing order without drawing: an object that is not selected
// and comes after selected ones must stay clear of where they draw.
class COnTopCheck : public CPageDataManager::ObjectFilter
{
public:
    bool Take(int kind, const void* object) override
    {
        if (!m_onTop)
            return false;
        if (kind == CPageDataManager::DrawnFigure)
        {
            const CCanvasFigure* f = static_cast<const CCanvasFigure*>(object);
            if (IsTextFigure(f->GetTag()) && f->GetRecord().GetU8(FIG_TEXT_STICKY_STATE) == 2)
            {
                m_onTop = false;
                return false;
            }
        }
        const bool selected = IsSelectedObject(kind, object);
        RECT box;
        if (!CPageDataManager::GetObjectDrawBox(kind, object, box))
        {
            // A slide show's ink level may hold selected strokes.
            if (selected || m_seen || kind == CPageDataManager::DrawnInkLevel)
                m_onTop = false;
            return false;
        }
        if (box.left > box.right)
            return false;
        if (selected)
        {
            m_selected = m_seen ? RECT{std::min(m_selected.left, box.left), std::min(m_selected.top, box.top),
                                       std::max(m_selected.right, box.right), std::max(m_selected.bottom, box.bottom)}
                                : box;
            m_seen = true;
        }
        else if (m_seen && Meets(&m_selected, box))
        {
            m_onTop = false;
        }
        return false;
    }
    bool OnTop() const { return m_onTop; }

private:
    bool m_onTop = true;
    bool m_seen = false;
    RECT m_selected = {0, 0, 0, 0};
};

} // namespace

void CPageDataManager::DrawSelectedObjects(int page, HDC dc)
{
    CSelectedOnly filter;
    BoardDrawState.passAntiAlias = 1;
    DrawLevels(page, dc, 0, 0, 0, nullptr, nullptr, &filter);
}

bool CPageDataManager::IsSelectionDrawnOnTop(int page)
{
    // The walk needs a DC to go through; nothing is drawn on it.
    HDC scratch = CreateCompatibleDC(nullptr);
    if (scratch == nullptr)
        return false;
    COnTopCheck check;
    DrawLevels(page, scratch, 0, 0, 0, nullptr, nullptr, &check);
    DeleteDC(scratch);
    return check.OnTop();
}

bool CPageDataManager::GetSelectedDrawBox(int page, RECT& box)
{
    RECT all = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    auto grow = [&all](const RECT& r) {
        if (r.left > r.right)
            return;
        all.left = std::min(all.left, r.left);
        all.top = std::min(all.top, r.top);
        all.right = std::max(all.right, r.right);
        all.bottom = std::max(all.bottom, r.bottom);
    };
    if (CInkStrokeList* ink = m_pInk->GetPageList(page))
        for (CInkStroke* s = ink->GetHead(); s != nullptr; s = s->m_pNext)
            if (s->m_bSelected && s->m_bExists == 1)
                grow(StrokeDrawBox(*s));
    if (gpTempInkPage != nullptr)
        if (CInkStrokeList* ink = gpTempInkPage->GetPageList(GetPageNumber()))
            for (CInkStroke* s = ink->GetHead(); s != nullptr; s = s->m_pNext)
                if (s->m_bSelected && s->m_bExists == 1)
                    grow(StrokeDrawBox(*s));
    if (m_pFigures != nullptr)
        if (CCanvasFigureList* figures = m_pFigures->GetPageList(page))
            for (CCanvasFigure* f = figures->GetHead(); f != nullptr; f = f->m_pNext)
                if (f->m_bSelected && !f->IsEmptyOrRemoved())
                    grow(FigureDrawBox(*f));
    if (CCanvasImageList* images = m_pImages->GetPageList(page))
        for (CCanvasImage* p = images->GetHead(); p != nullptr; p = p->m_pNext)
            if (p->m_bSelected && !p->IsAbsent())
                grow(PictureDrawBox(*p));
    if (all.left > all.right)
        return false;
    box = all;
    return true;
}

bool CPageDataManager::GetPageBoundsWithPens(int page, RECT& rect) const
{
    RECT all = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    auto grow = [&all](const RECT& r) {
        all.left = std::min(all.left, r.left);
        all.top = std::min(all.top, r.top);
        all.right = std::max(all.right, r.right);
        all.bottom = std::max(all.bottom, r.bottom);
    };
    RECT part;
    if (InkBoxWithPens(m_pInk->GetPageList(page), part))
        grow(part);
    if (CCanvasFigureList* figures = m_pFigures->GetPageList(page))
        for (CCanvasFigure* f = figures->GetHead(); f != nullptr; f = f->m_pNext)
        {
            if (!f->IsActive())
                continue;
            f->GetBounds(part, 0);
            // Half the line beyond its centre, and the middle row of an odd width.
            grow(Grown(part, ZoomedWidth(static_cast<int>(f->m_dWidthF)) / 2 + 1));
        }
    if (m_pImages->GetBounds(page, part))
        grow(part);
    if (all.left > all.right)
        return false;
    rect = all;
    return true;
}

void CPageDataManager::DrawPageWithoutTempInk(int page, HDC dc)
{
    DrawLevels(page, dc, 1, 0, 0);
}

void CPageDataManager::DrawSelectedInk(int page, HDC dc)
{
    DrawLevels(page, dc, 2, 0, 0);
}

// ---------------------------------------------------------------------------
// The board's buffers

void CPageDataManager::RenderPageToDC(int page, HDC dc)
{
    const BoardBufferLayer& back = BoardBuffers.back;
    if (dc == nullptr || !LayerReady(back))
        return;
    CLayerSelection selected(back);
    PaintBoardBackground(back.dc);
    DrawPageObjects(page, back.dc, 1, 0, 0);
    CopyBoardArea(dc, back.dc);
}

void CPageDataManager::RedrawBoard(int page, int twoPass, int withMarks)
{
    const BoardBufferLayer& back = BoardBuffers.back;
    const BoardBufferLayer& second = BoardBuffers.second;
    if (!LayerReady(back))
        return;
    CLayerSelection backSelected(back);
    PaintBoardBackground(back.dc);
    if (twoPass && LayerReady(second))
    {
        // The back buffer keeps the page without its selection, for the
        // selection tools to move the selection over.
        gnDrawPhase = 1;
        DrawPageObjects(page, back.dc, 1, 0, 0);
        CLayerSelection secondSelected(second);
        CopyBoardArea(second.dc, back.dc);
        gnDrawPhase = 2;
        BoardBuffers.selectedPhaseDc = second.dc;
        DrawPageObjects(page, second.dc, 1, 0, 0);
        BoardBuffers.selectedPhaseDc = nullptr;
        gnDrawPhase = 0;
        if (withMarks)
            DrawSelectionMarks(page, second.dc);
        CopyToBoardWindow(second.dc);
        return;
    }
    DrawPageObjects(page, back.dc, 1, 0, 0);
    if (withMarks)
        DrawSelectionMarks(page, back.dc);
    CopyToBoardWindow(back.dc);
}

void CPageDataManager::RedrawBoardArea(int page, int paintBackground, int copyToThird)
{
    const BoardBufferLayer& back = BoardBuffers.back;
    const BoardBufferLayer& second = BoardBuffers.second;
    if (!LayerReady(back) || !LayerReady(second))
        return;
    {
        CLayerSelection backSelected(back);
        if (paintBackground)
            PaintBoardBackground(back.dc);
        CLayerSelection secondSelected(second);
        CopyBoardArea(second.dc, back.dc);
    }
    CLayerSelection secondSelected(second);
    gnDrawPhase = 0;
    DrawPageObjects(page, second.dc, 1, 0, 0);
    if (BoardOverlay.shown && GetBoardMode() == TransBoard)
        Roles::Board().DrawRopRectangle(second.dc, BoardOverlay.rop2, 0, 0, gnBoardWidth, gnBoardHeight,
                                        BoardOverlay.width, BoardOverlay.color);
    CopyToBoardWindow(second.dc);
    const BoardBufferLayer& third = BoardBuffers.third;
    if (copyToThird == 1 && LayerReady(third))
    {
        CLayerSelection thirdSelected(third);
        CopyBoardArea(third.dc, second.dc);
    }
}

// ---------------------------------------------------------------------------
// Selection

void CPageDataManager::DrawSelection(int page, HDC dc, int pictureOption)
{
    (void)pictureOption;
    Roles::Board().DrawSelectionHandles(page, dc, 0, 0);
    if (m_pFigures != nullptr)
        m_pFigures->DrawSelectionMarks(page, dc);
    m_pImages->DrawSelectionFrames(page, dc);
}

void CPageDataManager::DrawSelectionMarks(int page, HDC dc)
{
    IBoardWindow& board = Roles::Board();
    const int n = board.CountSelectedObjects(page, 1);
    if (n < 2)
    {
        if (m_pFigures != nullptr)
            m_pFigures->DrawSelectionMarks(page, dc);
        m_pImages->DrawSelectionFrames(page, dc);
        if (n == 1 && gnSingleSelectionHandles == 1)
            board.DrawObjectHandles(dc, kUnitRect, 2);
        return;
    }
    if (board.CountSelectedObjects(page, 0) > 0)
        board.DrawSelectionHandles(page, dc, 1, 1);
    board.DrawGroupFrame(dc, kUnitRect, 2);
}

// ---------------------------------------------------------------------------
// Grid

void DrawGrid(HDC dc, int width, int height, int spacingX, int spacingY, int directions, int noOffset)
{
    if (dc == nullptr)
        return;
    const int graphPaper = GetGraphPaperSpacing();
    if (graphPaper > 0)
    {
        spacingX = spacingY = graphPaper;
        directions = 3;
    }
    const COLORREF background = Roles::Board().GetBoardBackgroundColor();
    HPEN minor = CreatePen(PS_SOLID, 1, GetContrastColor(background, graphPaper > 0 ? 1 : 0));
    HPEN major = graphPaper > 0 ? CreatePen(PS_SOLID, 1, GetContrastColor(background, 2)) : nullptr;
    HGDIOBJ oldPen = SelectObject(dc, minor);

    // Lines every spacing at the zoom, the first one where the scrolled page
    // has a grid line; every fifth line of graph paper is a major one,
    // counted from the first line drawn.
    auto drawLines = [&](int spacing, int scroll, int extent, int length, bool horizontal) {
        const long long step = static_cast<long long>(spacing) * gnZoomPercent / 100;
        if (step <= 0)
            return;
        const long long rest = ((scroll % step) + step) % step;
        const long long first = (rest == 0 || noOffset) ? 0 : step - rest;
        int count = 0;
        for (long long at = first; at < extent; at += step, ++count)
        {
            if (major != nullptr)
                SelectObject(dc, count % 5 == 0 ? major : minor);
            const int p = static_cast<int>(at);
            if (horizontal)
            {
                MoveToEx(dc, 0, p, nullptr);
                LineTo(dc, length, p);
            }
            else
            {
                MoveToEx(dc, p, 0, nullptr);
                LineTo(dc, p, length);
            }
        }
    };
    if (directions & 2)
        drawLines(spacingY, gnScrollY, height, width, true);
    if (directions & 1)
        drawLines(spacingX, gnScrollX, width, height, false);

    SelectObject(dc, oldPen);
    DeleteObject(minor);
    if (major != nullptr)
        DeleteObject(major);
}
