#include "BoardPageLayer.h"

#include "BoardLayers.h"
#include "BoardPaint.h"
#include "BoardValues.h"
#include "CanvasInfoPage.h"
#include "DisplaySelection.h"
#include "FigureRecord.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "ViewState.h"

#include <algorithm>
#include <climits>
#include <new>
#include <cstdint>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

namespace {

bool gLayerValid = false;
uint64_t gLayerKey = 0;

// A 64-bit digest of everything the page picture depends on. Walking the
// page costs a small part of drawing it; a missed change would show a stale
// page, so the ink's points are taken whole. Flags that only the selection
// passes and the selection marks read stay out: making a selection leaves the
// page picture as it was, and drawing it again held the board for a second
// on a full page.
class CDigest
{
public:
    void Add(uint64_t v)
    {
        m_h = (m_h ^ v) * 0x9E3779B97F4A7C15ull;
        m_h ^= m_h >> 29;
    }
    void AddBytes(const void* data, size_t size)
    {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        Add(size);
        for (; size >= 8; p += 8, size -= 8)
        {
            uint64_t v;
            std::memcpy(&v, p, 8);
            Add(v);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, p, size);
        Add(tail);
    }
    template <class T> void AddValue(const T& v) { AddBytes(&v, sizeof v); }
    uint64_t Value() const { return m_h; }

private:
    uint64_t m_h = 0xCBF29CE484222325ull;
};

void AddStroke(CDigest& d, const CInkStroke* s)
{
    d.Add(reinterpret_cast<uintptr_t>(s));
    const int fields[] = {s->m_bExists,       s->m_nZIndex,         s->m_nPenStyle,
                          s->m_nPenType,      s->m_nPenWidth,       int(s->m_crPenColor),
                          s->m_nRop,          s->m_nOutlineWidth,   int(s->m_crOutlineColor),
                          s->m_nOutlineRop,   s->m_nLayerBits,      s->m_nMeasureKind,
                          s->m_nMeasureStyle, s->m_bLocked,         s->m_bAvoidWhite,
                          s->m_nStickyId,     s->m_nZoomAtCreation, s->m_nGroupId};
    d.AddValue(fields);
    d.AddValue(s->m_rcBounds);
    // A moved or resized stroke keeps its points and changes these.
    const double placement[] = {s->m_dOffsetX, s->m_dOffsetY, s->m_dScaleX, s->m_dScaleY};
    d.AddValue(placement);
    // The points as they draw: place, erasure, pressure, the eraser's preview
    // mark and whether an undone eraser step took them back. Which step
    // erased a point stays out: undoing that step leaves its stamp, and the
    // page then looks as it did before the step.
    const InkPoint* points = s->GetPoints();
    const int count = s->GetPointCount();
    d.Add(static_cast<uint64_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const InkPoint& p = points[i];
        d.Add(static_cast<uint64_t>(static_cast<uint16_t>(p.x)) |
              static_cast<uint64_t>(static_cast<uint16_t>(p.y)) << 16 |
              static_cast<uint64_t>(static_cast<uint16_t>(p.erased)) << 32 |
              static_cast<uint64_t>(static_cast<uint16_t>(p.pressure)) << 48);
        if (p.mark != 0 || p.insertStamp < 0)
            d.Add(1ull << 63 | static_cast<uint64_t>(i) << 20 |
                  static_cast<uint64_t>(static_cast<uint16_t>(p.mark)) << 1 | (p.insertStamp < 0 ? 1u : 0u));
    }
}

void AddInk(CDigest& d, CInkStrokeList* list)
{
    if (list == nullptr)
        return;
    for (CInkStroke* s = list->GetHead(); s != nullptr; s = s->m_pNext)
        AddStroke(d, s);
}

void AddFigure(CDigest& d, const CCanvasFigure* f)
{
    d.Add(reinterpret_cast<uintptr_t>(f));
    // Not m_bMarkDrawn: the selection marks drawn over the copy set it.
    // A selected text box shows the in-place editor in its place.
    const int selected = IsTextFigure(f->GetTag()) ? f->m_bSelected : 0;
    // Not the removal stamp either, which an undo leaves as the step set it.
    const int fields[] = {f->m_nZOrder, f->m_bExists,      f->m_nLayer,       f->m_nSequence,   f->m_bLocked,
                          selected,     f->m_nGroupNumber, f->m_nMeasureRole, f->m_bMeasureBase};
    d.AddValue(fields);
    d.AddValue(f->m_record.bytes);
    d.AddValue(f->m_nBounds);
    d.AddValue(f->m_dBoundsF);
    d.AddValue(f->m_dWidthF);
    // Texts and polyline vertices live in the payload.
    if (f->m_hPayload != NULL)
    {
        const SIZE_T size = ::GlobalSize(f->m_hPayload);
        if (const void* bytes = ::GlobalLock(f->m_hPayload))
        {
            d.AddBytes(bytes, size);
            ::GlobalUnlock(f->m_hPayload);
        }
    }
}

void AddPicture(CDigest& d, const CCanvasImage* p)
{
    d.Add(reinterpret_cast<uintptr_t>(p));
    d.Add(reinterpret_cast<uintptr_t>(p->m_hPictureData));
    // Not the removal stamp, which an undo leaves as the step set it.
    const int fields[] = {int(p->m_nDataSize), p->m_bExists, p->m_nZIndex,          p->m_nLayerBits, p->m_bFrameShown,
                          int(p->m_dwRop),     p->m_nAngle,  p->m_nPendingRotation, p->m_nFlipCode,  p->m_nLeaderWidth,
                          p->m_nHandleStyle,   p->m_bLocked, p->m_nDataKind};
    d.AddValue(fields);
    d.AddValue(p->m_rcSource);
    d.AddValue(p->m_rcRect);
    d.AddValue(p->m_dExactRect);
}

// The page shown, the view and the background settings.
void AddView(CDigest& d, int page)
{
    d.Add(reinterpret_cast<uintptr_t>(gpPageDataManager));
    // The page and the view.
    const int view[] = {page,
                        GetBoardMode(),
                        gnZoomPercent,
                        gnScrollX,
                        gnScrollY,
                        gnDrawOffsetX,
                        gnDrawOffsetY,
                        gnBoardWidth,
                        gnBoardHeight,
                        GetToolbarState(),
                        gbSlideTransparent,
                        GetPlaybackState(),
                        BoardStickyState.editingStickyId,
                        BoardDrawState.antiAlias,
                        BoardDrawState.antiAliasType,
                        BoardDrawState.markerAlpha};
    d.AddValue(view);
    d.AddValue(gfDrawScaleX);
    d.AddValue(gfDrawScaleY);
    RECT client = {0, 0, 0, 0};
    if (ghAnnWnd != NULL)
        ::GetClientRect(ghAnnWnd, &client);
    d.AddValue(client);
    // The background settings.
    const int background[] = {int(GetBoardBackgroundColor()),
                              gnGridHori,
                              gnGridVert,
                              gnGridHoriSpace,
                              gnGridVertSpace,
                              GetGraphPaperSpacing(),
                              gWhiteBoardFrame2.Used,
                              int(gWhiteBoardFrame2.Color),
                              gWhiteBoardFrame2.Size,
                              gWhiteBoardFrame2.DrawStyle};
    d.AddValue(background);
}

// A stroke, figure or picture that no drawing of the page draws: taken away
// (an undo keeps the objects it takes away in the page, marked), or a stroke
// without points. It leaves every picture of the page as it is.
// A stroke draws nothing when it is gone, has no points, or has every point
// erased, as a written stroke taken back by an undo has; a measured stroke
// still shows its area or its value.
bool DrawsNothing(const CInkStroke* s)
{
    if (!s->IsPresent())
        return true;
    return s->m_nMeasureKind == 0 && s->AllPointsErased();
}
bool DrawsNothing(const CCanvasFigure* f)
{
    return f->IsEmptyOrRemoved();
}
bool DrawsNothing(const CCanvasImage* p)
{
    return p->IsAbsent();
}

// Calls fn(kind, object) for every object a picture of page depends on, in
// a fixed order: the ink, the figures and the pictures of the page, then the
// temporary ink. Objects that draw nothing are left out, so that an undo
// which takes objects away gives the page the key it had before they came.
template <class Fn> void ForPageObjects(int page, Fn fn)
{
    CPageDataManager* pages = gpPageDataManager;
    if (pages != nullptr)
    {
        if (CInkStrokeList* ink = pages->m_pInk->GetPageList(page))
            for (CInkStroke* s = ink->GetHead(); s != nullptr; s = s->m_pNext)
                if (!DrawsNothing(s))
                    fn(CPageDataManager::DrawnStroke, s);
        if (pages->m_pFigures != nullptr)
            if (CCanvasFigureList* figures = pages->m_pFigures->GetPageList(page))
                for (CCanvasFigure* f = figures->GetHead(); f != nullptr; f = f->m_pNext)
                    if (!DrawsNothing(f))
                        fn(CPageDataManager::DrawnFigure, f);
        if (CCanvasImageList* images = pages->m_pImages->GetPageList(page))
            for (CCanvasImage* p = images->GetHead(); p != nullptr; p = p->m_pNext)
                if (!DrawsNothing(p))
                    fn(CPageDataManager::DrawnPicture, p);
    }
    if (gpTempInkPage != nullptr)
        if (CInkStrokeList* ink = gpTempInkPage->GetPageList(GetPageNumber()))
            for (CInkStroke* s = ink->GetHead(); s != nullptr; s = s->m_pNext)
                if (!DrawsNothing(s))
                    fn(CPageDataManager::DrawnStroke, s);
}

uint64_t ViewKey(int page)
{
    CDigest d;
    AddView(d, page);
    return d.Value();
}

uint64_t PageKey(int page)
{
    CDigest d;
    d.Add(ViewKey(page));
    ForPageObjects(page, [&d](int kind, const void* object) { d.Add(PageObjectKey(kind, object)); });
    return d.Value();
}

// One object of the page the kept layer holds: its digest and where it drew.
struct KeptObject
{
    int kind;
    const void* object;
    uint64_t key;
    RECT box;
    bool boxed; // false: where it draws is not told by a box
    int level;  // its place in the drawing order (z)
};

// The view and objects of the page the kept layer holds, for telling which
// objects a change of the page touched.
struct KeptPage
{
    uint64_t view = 0;
    std::vector<KeptObject> objects;
};
KeptPage gKeptPage;

int ObjectLevel(int kind, const void* object)
{
    switch (kind)
    {
    case CPageDataManager::DrawnStroke:
        return static_cast<const CInkStroke*>(object)->m_nZIndex;
    case CPageDataManager::DrawnFigure:
        return static_cast<const CCanvasFigure*>(object)->m_nZOrder;
    default:
        return static_cast<const CCanvasImage*>(object)->m_nZIndex;
    }
}

// The objects of page as they are now, with the key of the whole (PageKey).
uint64_t TakePage(int page, KeptPage& out)
{
    out.view = ViewKey(page);
    out.objects.clear();
    CDigest d;
    d.Add(out.view);
    ForPageObjects(page, [&](int kind, const void* object) {
        KeptObject o = {kind, object, PageObjectKey(kind, object), {0, 0, 0, 0}, false, ObjectLevel(kind, object)};
        o.boxed = CPageDataManager::GetObjectDrawBox(kind, object, o.box);
        d.Add(o.key);
        out.objects.push_back(o);
    });
    return d.Value();
}

// The kept layer's pixels of one area as they were before a change drawn on
// the layer, with the page they showed. An undo, a zoom or scroll back, or the
// page shown again brings that page back, and these pixels are put back in
// place of drawing it again from the model (half a second or more on a full
// page). The pixels put back are swapped for the ones they replace, so a redo
// brings those back the same way. A set kept for a part of the board tells
// the page only over the layer as its change left it (afterKey).
struct EarlierPixels
{
    bool valid = false;
    bool whole = false; // the board's whole area
    RECT area = {0, 0, 0, 0};
    int width = 0, height = 0; // the board's size then
    uint64_t key = 0;          // the page they show (PageKey)
    uint64_t afterKey = 0;     // the layer right after the change
    KeptPage kept;             // the objects of that page
    std::vector<uint32_t> pixels;
};

// The sets of the last changes, the latest used first, so that steps taken
// back one after the other each find theirs. The first one waits for its
// change's key while gEarlierPending is set.
std::deque<EarlierPixels> gEarlier;
bool gEarlierPending = false;

// At most this many sets, together holding at most this many whole boards of
// pixels.
const size_t kEarlierSets = 8;
const size_t kEarlierBoards = 2;

// Keeps the layer's pixels of area (layer pixels, within the board), or of
// the whole board, before a change is drawn over them, while the layer holds
// a page it can tell. The objects of that page are taken from the kept page,
// which the change's KeepLayerKey writes anew.
void KeepEarlierPixels(const RECT* area)
{
    gEarlierPending = false;
    BoardLayerPixels bits;
    if (!gLayerValid || !bits.Open(gPageLayer))
        return;
    ::GdiFlush();
    const RECT board = {0, 0, gnBoardWidth, gnBoardHeight};
    RECT keep = board;
    if (area != nullptr && !::IntersectRect(&keep, area, &board))
        return;
    const int w = keep.right - keep.left, h = keep.bottom - keep.top;
    const size_t needed = static_cast<size_t>(w) * h;
    // The oldest sets go first to make room, and the memory of one that can
    // hold these pixels is taken for them: a fresh board's worth cost more
    // than copying the pixels into it.
    const size_t budget = kEarlierBoards * static_cast<size_t>(gnBoardWidth) * static_cast<size_t>(gnBoardHeight);
    size_t held = 0;
    for (const EarlierPixels& kept : gEarlier)
        held += kept.pixels.capacity();
    EarlierPixels set;
    while (!gEarlier.empty() && (gEarlier.size() >= kEarlierSets || held + needed > budget))
    {
        EarlierPixels& oldest = gEarlier.back();
        const size_t room = oldest.pixels.capacity();
        held -= room;
        if (room >= needed && (set.pixels.capacity() < needed || room < set.pixels.capacity()))
            set = std::move(oldest);
        gEarlier.pop_back();
    }
    try
    {
        set.pixels.resize(needed);
        for (int y = 0; y < h; ++y)
            std::memcpy(set.pixels.data() + static_cast<size_t>(y) * w, bits.Row(keep.top + y) + keep.left,
                        sizeof(uint32_t) * static_cast<size_t>(w));
        set.whole = area == nullptr;
        set.area = keep;
        set.width = gnBoardWidth;
        set.height = gnBoardHeight;
        set.key = gLayerKey;
        set.afterKey = 0;
        set.kept = gKeptPage;
        set.valid = true;
        gEarlier.push_front(std::move(set));
    }
    catch (const std::bad_alloc&)
    {
        return;
    }
    gEarlierPending = true;
}

// The kept layer holds page as it is now.
void KeepLayerKey(int page)
{
    gLayerKey = TakePage(page, gKeptPage);
    gLayerValid = true;
    // Pixels kept by this change are put back only over the layer as the
    // change left it (outside their area it is the same page then).
    if (gEarlierPending && !gEarlier.empty())
        gEarlier.front().afterKey = gLayerKey;
    gEarlierPending = false;
}

// Puts kept earlier pixels back when the page is now the one they show (key,
// PageKey of page): false, layer untouched, when no set shows it over the
// layer as it is.
bool PutBackEarlierPixels(int page, uint64_t key)
{
    if (page != GetPageNumber())
        return false;
    for (auto it = gEarlier.begin(); it != gEarlier.end(); ++it)
    {
        EarlierPixels& set = *it;
        if (!set.valid || set.key != key || set.width != gnBoardWidth || set.height != gnBoardHeight ||
            (gEarlierPending && it == gEarlier.begin()))
            continue;
        if (!set.whole && !(gLayerValid && gLayerKey == set.afterKey))
            continue;
        BoardLayerPixels bits;
        if (!bits.Open(gPageLayer))
            return false;
        ::GdiFlush();
        const RECT& area = set.area;
        const int w = area.right - area.left;
        for (int y = area.top; y < area.bottom; ++y)
        {
            uint32_t* kept = set.pixels.data() + static_cast<size_t>(y - area.top) * w;
            std::swap_ranges(kept, kept + w, bits.Row(y) + area.left);
        }
        // The pixels taken off show the page the layer held, when it held one.
        const bool layerWasValid = gLayerValid;
        const uint64_t layerWas = gLayerKey;
        std::swap(gKeptPage, set.kept);
        gLayerKey = key;
        gLayerValid = true;
        set.key = layerWas;
        set.afterKey = key;
        set.valid = layerWasValid;
        // The set just used goes first: the next step back or forth is likely
        // to want it, and the oldest go first when room is short.
        if (it != gEarlier.begin())
        {
            EarlierPixels used = std::move(set);
            gEarlier.erase(it);
            gEarlier.push_front(std::move(used));
        }
        return true;
    }
    return false;
}

void AddBox(RECT& all, const RECT& box)
{
    if (box.left > box.right)
        return;
    if (all.left > all.right)
    {
        all = box;
        return;
    }
    all.left = std::min(all.left, box.left);
    all.top = std::min(all.top, box.top);
    all.right = std::max(all.right, box.right);
    all.bottom = std::max(all.bottom, box.bottom);
}

// The box (board pixels) of every pixel that differs between the page the
// kept layer holds and page as it is now: where the objects added, taken
// away or changed since drew and draw. False when that cannot be told by
// boxes (the view changed, a changed object is not told by a box, or objects
// changed their drawing order without a change of their own). An empty box
// (left > right) when nothing drawn differs. topFrom gets the lowest level
// (z) of the objects added when the change only added objects, each above
// every object that stays: drawn over the kept layer from that level up they
// give the page as it is now. INT_MIN otherwise.
bool ChangedArea(int page, RECT& area, int& topFrom)
{
    topFrom = INT_MIN;
    bool onlyAdded = true;
    int highestStaying = INT_MIN, lowestAdded = INT_MAX;
    KeptPage now;
    TakePage(page, now);
    if (now.view != gKeptPage.view)
        return false;
    // Where each object stood in the walk before, by its address.
    typedef std::pair<const void*, size_t> Place;
    std::vector<Place> before;
    before.reserve(gKeptPage.objects.size());
    for (size_t i = 0; i < gKeptPage.objects.size(); ++i)
        before.emplace_back(gKeptPage.objects[i].object, i);
    std::sort(before.begin(), before.end());
    std::vector<bool> still(gKeptPage.objects.size(), false);
    area = RECT{1, 1, 0, 0};
    size_t lastBefore = 0;
    bool first = true;
    for (const KeptObject& o : now.objects)
    {
        const auto found = std::lower_bound(before.begin(), before.end(), Place(o.object, 0));
        const bool was = found != before.end() && found->first == o.object;
        const KeptObject* old = was ? &gKeptPage.objects[found->second] : nullptr;
        if (old != nullptr && old->kind == o.kind)
        {
            still[found->second] = true;
            // Objects drawn in another order than before.
            if (!first && found->second < lastBefore)
                return false;
            first = false;
            lastBefore = found->second;
            if (old->key == o.key)
            {
                highestStaying = std::max(highestStaying, o.level);
                continue;
            }
            if (!old->boxed)
                return false;
            AddBox(area, old->box);
            onlyAdded = false;
        }
        else
        {
            onlyAdded = onlyAdded && old == nullptr;
            lowestAdded = std::min(lowestAdded, o.level);
        }
        if (!o.boxed)
            return false;
        AddBox(area, o.box);
    }
    for (size_t i = 0; i < still.size(); ++i)
    {
        if (still[i])
            continue;
        if (!gKeptPage.objects[i].boxed)
            return false;
        AddBox(area, gKeptPage.objects[i].box);
        onlyAdded = false;
    }
    if (onlyAdded && lowestAdded != INT_MAX && lowestAdded > highestStaying)
        topFrom = lowestAdded;
    return true;
}

// dc draws into a 32-bit DIB section of at least the board's size, as the
// kept layer does: a page drawn on it has the pixels it has on the layer.
bool IsBoardSizedSection(HDC dc)
{
    DIBSECTION dib;
    HGDIOBJ bitmap = ::GetCurrentObject(dc, OBJ_BITMAP);
    return bitmap != NULL && ::GetObject(bitmap, sizeof dib, &dib) == static_cast<int>(sizeof dib) &&
           dib.dsBm.bmBits != nullptr && dib.dsBm.bmBitsPixel == 32 && dib.dsBm.bmWidth >= gnBoardWidth &&
           dib.dsBm.bmHeight >= gnBoardHeight;
}

bool Ready(const BoardBufferLayer& layer)
{
    return layer.dc != NULL && layer.bitmap != NULL;
}

// Which objects of page are selected, by kind and address, in a fixed order.
uint64_t SelectionKey(int page)
{
    CDigest d;
    ForPageObjects(page, [&d](int kind, const void* object) {
        bool selected = false;
        switch (kind)
        {
        case CPageDataManager::DrawnStroke:
            selected = static_cast<const CInkStroke*>(object)->m_bSelected != 0;
            break;
        case CPageDataManager::DrawnFigure:
            selected = static_cast<const CCanvasFigure*>(object)->m_bSelected != 0;
            break;
        case CPageDataManager::DrawnPicture:
            selected = static_cast<const CCanvasImage*>(object)->m_bSelected != 0;
            break;
        default:
            break;
        }
        if (selected)
        {
            d.Add(static_cast<uint64_t>(kind));
            d.Add(reinterpret_cast<uintptr_t>(object));
        }
    });
    return d.Value();
}

// The page without its selection where the selection drew, as a drag's first
// step drew it from the model for the page, view and selection of the kept
// layer then: the release of a move finds that place drawn already.
class CUnselectedArea
{
public:
    void Take(HDC from, const RECT& area, const RECT& box, int page)
    {
        Drop();
        const int w = area.right - area.left, h = area.bottom - area.top;
        if (w <= 0 || h <= 0)
            return;
        m_dc = ::CreateCompatibleDC(from);
        m_bitmap = m_dc != NULL ? ::CreateCompatibleBitmap(from, w, h) : NULL;
        if (m_bitmap == NULL)
        {
            Drop();
            return;
        }
        m_old = ::SelectObject(m_dc, m_bitmap);
        if (!::BitBlt(m_dc, 0, 0, w, h, from, area.left, area.top, SRCCOPY))
        {
            Drop();
            return;
        }
        m_area = area;
        m_box = box;
        m_page = page;
        m_layerKey = gLayerKey;
        m_selection = SelectionKey(page);
    }

    // Held for page as the kept layer holds it now, with the same objects
    // selected, drawing in box.
    bool Fits(int page, const RECT& box) const
    {
        return m_dc != NULL && gLayerValid && page == m_page && gLayerKey == m_layerKey && ::EqualRect(&box, &m_box) &&
               SelectionKey(page) == m_selection;
    }

    void Put(HDC to) const
    {
        ::BitBlt(to, m_area.left, m_area.top, m_area.right - m_area.left, m_area.bottom - m_area.top, m_dc, 0, 0,
                 SRCCOPY);
    }

    void Drop()
    {
        if (m_dc != NULL && m_old != NULL)
            ::SelectObject(m_dc, m_old);
        if (m_bitmap != NULL)
            ::DeleteObject(m_bitmap);
        if (m_dc != NULL)
            ::DeleteDC(m_dc);
        m_dc = NULL;
        m_bitmap = NULL;
        m_old = NULL;
    }

private:
    HDC m_dc = NULL;
    HBITMAP m_bitmap = NULL;
    HGDIOBJ m_old = NULL;
    RECT m_area = {0, 0, 0, 0}; // buffer pixels, on the board
    RECT m_box = {0, 0, 0, 0};  // the selection's draw box
    int m_page = 0;
    uint64_t m_layerKey = 0;
    uint64_t m_selection = 0;
};
CUnselectedArea gUnselected;

// A selected text figure may draw otherwise in a selection pass than in the
// page drawing (the editor's place).
bool SelectsText(int page)
{
    CPageDataManager* pages = gpPageDataManager;
    if (pages == nullptr || pages->m_pFigures == nullptr)
        return false;
    if (CCanvasFigureList* figures = pages->m_pFigures->GetPageList(page))
        for (CCanvasFigure* f = figures->GetHead(); f != nullptr; f = f->m_pNext)
            if (f->m_bSelected && IsTextFigure(f->GetTag()))
                return true;
    return false;
}

// The kept layer (selected into its DC) brought up to page as it is now by
// drawing again only where objects changed since it was kept (an undo, a
// paste, a deletion), on dc, which the caller overwrites afterwards. False,
// layer untouched, when the layer did not hold the page before or the
// change is not told by boxes: the page is drawn whole.
bool RedrawChangedArea(HDC dc, int page)
{
    CPageDataManager* pages = gpPageDataManager;
    // The objects' boxes are board pixels only without an output scale.
    if (!gLayerValid || pages == nullptr || page != GetPageNumber() || GetBoardMode() != WhiteBoard ||
        gfDrawScaleX != 1.0f || gfDrawScaleY != 1.0f || gnDrawPhase != 0 || !IsBoardSizedSection(dc) ||
        !IsBoardSizedSection(gPageLayer.dc))
        return false;
    // A text box drawn again places the in-place editor; one the area may
    // not reach would be left where it was.
    ITextEditorWindow& editor = Roles::TextEditor();
    if (editor.Exists() && editor.IsVisible())
        return false;
    RECT area;
    int topFrom = INT_MIN;
    if (!ChangedArea(page, area, topFrom))
        return false;
    ::OffsetRect(&area, -gnDrawOffsetX, -gnDrawOffsetY);
    const RECT frame = {0, 0, gnBoardWidth, gnBoardHeight};
    if (!::IntersectRect(&area, &area, &frame))
        return true; // nothing changed on the board's pixels
    if (topFrom != INT_MIN)
    {
        // Objects put above all the others (a stroke written, a paste) are
        // drawn last by a whole page drawing too: over the kept layer's
        // pixels they give the same ones, and drawing only them costs what
        // was added, not what lies under it.
        ::BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, gPageLayer.dc, area.left,
                 area.top, SRCCOPY);
        pages->DrawPageObjectsFromLevel(page, dc, topFrom);
    }
    else
    {
        // Drawn whole with every object that reaches into the area, and only
        // the area copied: an object cut at its edge shows as the whole page
        // drawn shows it.
        ::OffsetRect(&area, gnDrawOffsetX, gnDrawOffsetY);
        PaintWhiteboardBackground(dc);
        pages->DrawPageObjectsMeeting(page, dc, area);
        ::OffsetRect(&area, -gnDrawOffsetX, -gnDrawOffsetY);
    }
    KeepEarlierPixels(&area);
    ::BitBlt(gPageLayer.dc, area.left, area.top, area.right - area.left, area.bottom - area.top, dc, area.left,
             area.top, SRCCOPY);
    return true;
}

} // namespace

void MarkPageLayerStale()
{
    gLayerValid = false;
    // What made the layer stale may have made the earlier pixels wrong too.
    gEarlier.clear();
    gEarlierPending = false;
    gUnselected.Drop();
}

void ComposeOpaquePage(HDC dc, int page)
{
    if (dc == NULL)
        return;
    CPageDataManager* pages = gpPageDataManager;
    if (!Ready(gPageLayer))
    {
        // No room for the kept layer: the page is drawn every time.
        PaintWhiteboardBackground(dc);
        if (pages != nullptr)
            pages->DrawPageObjects(page, dc, 1, 0, 0);
        return;
    }
    HGDIOBJ old = ::SelectObject(gPageLayer.dc, gPageLayer.bitmap);
    const uint64_t key = PageKey(page);
    if ((!gLayerValid || key != gLayerKey) && !PutBackEarlierPixels(page, key))
    {
        if (!RedrawChangedArea(dc, page))
        {
            KeepEarlierPixels(nullptr);
            PaintWhiteboardBackground(gPageLayer.dc);
            if (pages != nullptr)
                pages->DrawPageObjects(page, gPageLayer.dc, 1, 0, 0);
        }
        // Drawing can settle state the key reads (a picture loaded from its
        // file on its first draw): the key is taken after it.
        KeepLayerKey(page);
    }
    ::BitBlt(dc, 0, 0, gnBoardWidth, gnBoardHeight, gPageLayer.dc, 0, 0, SRCCOPY);
    ::SelectObject(gPageLayer.dc, old);
}

void KeepPageLayerDrawing(HDC dc, int page)
{
    if (dc == NULL || !Ready(gPageLayer) || !IsBoardOpaque() || page != GetPageNumber())
        return;
    HGDIOBJ old = ::SelectObject(gPageLayer.dc, gPageLayer.bitmap);
    KeepEarlierPixels(nullptr);
    const BOOL copied = ::BitBlt(gPageLayer.dc, 0, 0, gnBoardWidth, gnBoardHeight, dc, 0, 0, SRCCOPY);
    ::SelectObject(gPageLayer.dc, old);
    gLayerValid = copied != FALSE;
    if (gLayerValid)
        KeepLayerKey(page);
    else
        gEarlierPending = false;
}

bool CopyCurrentPageLayer(HDC dc, int page)
{
    if (dc == NULL || !Ready(gPageLayer) || page != GetPageNumber())
        return false;
    const uint64_t key = PageKey(page);
    if (!(gLayerValid && key == gLayerKey) && !PutBackEarlierPixels(page, key))
        return false;
    HGDIOBJ old = ::SelectObject(gPageLayer.dc, gPageLayer.bitmap);
    const BOOL copied = ::BitBlt(dc, 0, 0, gnBoardWidth, gnBoardHeight, gPageLayer.dc, 0, 0, SRCCOPY);
    ::SelectObject(gPageLayer.dc, old);
    return copied != FALSE;
}

CPageLayerPatch::CPageLayerPatch(int page)
    : m_page(page),
      m_current(gLayerValid && Ready(gPageLayer) && page == GetPageNumber() && PageKey(page) == gLayerKey),
      m_unselected(false)
{
    RECT box;
    CPageDataManager* pages = gpPageDataManager;
    m_unselected = m_current && pages != nullptr && pages->GetSelectedDrawBox(page, box) && gUnselected.Fits(page, box);
}

bool CPageLayerPatch::RedrawFromUnselected(const RECT& second)
{
    CPageDataManager* pages = gpPageDataManager;
    // A text box drawn again places the in-place editor.
    ITextEditorWindow& editor = Roles::TextEditor();
    if (!m_unselected || gnDrawPhase != 0 || (editor.Exists() && editor.IsVisible()))
        return false;
    HGDIOBJ oldLayer = ::SelectObject(gPageLayer.dc, gPageLayer.bitmap);
    // The place left shows the page without the selection, which the
    // selection no longer reaches.
    gUnselected.Put(gPageLayer.dc);
    if (pages->IsSelectionDrawnOnTop(m_page))
    {
        // Nothing drawn after the selection meets it: the page without it is
        // already there where it went.
        pages->DrawSelectedObjects(m_page, gPageLayer.dc);
    }
    else
    {
        const BoardBufferLayer& third = BoardBuffers.third;
        RECT area = second;
        ::OffsetRect(&area, -gnDrawOffsetX, -gnDrawOffsetY);
        const RECT frame = {0, 0, gnBoardWidth, gnBoardHeight};
        if (::IntersectRect(&area, &area, &frame))
        {
            HGDIOBJ oldThird = ::SelectObject(third.dc, third.bitmap);
            PaintWhiteboardBackground(third.dc);
            pages->DrawPageObjectsMeeting(m_page, third.dc, second);
            ::BitBlt(gPageLayer.dc, area.left, area.top, area.right - area.left, area.bottom - area.top, third.dc,
                     area.left, area.top, SRCCOPY);
            ::SelectObject(third.dc, oldThird);
        }
    }
    ::SelectObject(gPageLayer.dc, oldLayer);
    return true;
}

bool CPageLayerPatch::Redraw(const RECT& first, const RECT& second)
{
    CPageDataManager* pages = gpPageDataManager;
    const BoardBufferLayer& third = BoardBuffers.third;
    // The objects' boxes are board pixels only without an output scale.
    if (!m_current || pages == nullptr || !Ready(third) || m_page != GetPageNumber() || GetBoardMode() != WhiteBoard ||
        gfDrawScaleX != 1.0f || gfDrawScaleY != 1.0f)
        return false;
    // The page as it was where the selection was and went, for an undo.
    RECT changed;
    ::UnionRect(&changed, &first, &second);
    ::OffsetRect(&changed, -gnDrawOffsetX, -gnDrawOffsetY);
    KeepEarlierPixels(&changed);
    if (RedrawFromUnselected(second))
    {
        gUnselected.Drop();
        KeepLayerKey(m_page);
        return true;
    }
    gUnselected.Drop();
    RECT both;
    ::UnionRect(&both, &first, &second);
    // The areas are drawn whole on the scratch layer, with every object that
    // reaches into them, and only they are copied: an object cut at an
    // area's edge shows as the whole page drawn shows it.
    HGDIOBJ oldThird = ::SelectObject(third.dc, third.bitmap);
    PaintWhiteboardBackground(third.dc);
    pages->DrawPageObjectsMeeting(m_page, third.dc, both);
    HGDIOBJ oldLayer = ::SelectObject(gPageLayer.dc, gPageLayer.bitmap);
    const RECT frame = {0, 0, gnBoardWidth, gnBoardHeight};
    for (RECT area : {first, second})
    {
        ::OffsetRect(&area, -gnDrawOffsetX, -gnDrawOffsetY);
        if (::IntersectRect(&area, &area, &frame))
            ::BitBlt(gPageLayer.dc, area.left, area.top, area.right - area.left, area.bottom - area.top, third.dc,
                     area.left, area.top, SRCCOPY);
    }
    ::SelectObject(gPageLayer.dc, oldLayer);
    ::SelectObject(third.dc, oldThird);
    KeepLayerKey(m_page);
    return true;
}

unsigned long long PagePictureViewKey(int page)
{
    CDigest d;
    AddView(d, page);
    const int current[] = {GetPageNumber(), gpTempInkPage != nullptr};
    d.AddValue(current);
    return d.Value();
}

unsigned long long PageObjectKey(int kind, const void* object)
{
    CDigest d;
    d.Add(static_cast<uint64_t>(kind));
    switch (kind)
    {
    case CPageDataManager::DrawnStroke:
        AddStroke(d, static_cast<const CInkStroke*>(object));
        break;
    case CPageDataManager::DrawnFigure:
        AddFigure(d, static_cast<const CCanvasFigure*>(object));
        break;
    case CPageDataManager::DrawnPicture:
        AddPicture(d, static_cast<const CCanvasImage*>(object));
        break;
    default:
        AddInk(d, const_cast<CInkStrokeList*>(static_cast<const CInkStrokeList*>(object)));
        break;
    }
    return d.Value();
}

bool DrawSelectionPassesFromLayer(int page)
{
    CPageDataManager* pages = gpPageDataManager;
    const BoardBufferLayer& back = BoardBuffers.back;
    const BoardBufferLayer& second = BoardBuffers.second;
    const BoardBufferLayer& third = BoardBuffers.third;
    // The objects' boxes are board pixels only without an output scale.
    if (pages == nullptr || GetBoardMode() != WhiteBoard || !Ready(back) || !Ready(second) || !Ready(third) ||
        gfDrawScaleX != 1.0f || gfDrawScaleY != 1.0f)
        return false;
    // A two-pass redraw hides the in-place editor wherever it stands, which
    // drawing a part of the page may not reach.
    ITextEditorWindow& editor = Roles::TextEditor();
    if (editor.Exists() && editor.IsVisible())
        return false;
    RECT box;
    if (!pages->GetSelectedDrawBox(page, box))
        return false;
    HGDIOBJ oldBack = ::SelectObject(back.dc, back.bitmap);
    if (!CopyCurrentPageLayer(back.dc, page))
    {
        ::SelectObject(back.dc, oldBack);
        return false;
    }
    // Outside the box the page with and without the selection are the same:
    // only the box is drawn again without it.
    RECT area = box;
    ::OffsetRect(&area, -gnDrawOffsetX, -gnDrawOffsetY);
    const RECT frame = {0, 0, gnBoardWidth, gnBoardHeight};
    if (::IntersectRect(&area, &area, &frame))
    {
        HGDIOBJ oldThird = ::SelectObject(third.dc, third.bitmap);
        PaintWhiteboardBackground(third.dc);
        gnDrawPhase = 1;
        pages->DrawPageObjectsMeeting(page, third.dc, box);
        gnDrawPhase = 0;
        ::BitBlt(back.dc, area.left, area.top, area.right - area.left, area.bottom - area.top, third.dc, area.left,
                 area.top, SRCCOPY);
        gUnselected.Take(third.dc, area, box, page);
        ::SelectObject(third.dc, oldThird);
    }
    HGDIOBJ oldSecond = ::SelectObject(second.dc, second.bitmap);
    if (!SelectsText(page) && pages->IsSelectionDrawnOnTop(page))
    {
        // The selection drawn over the page without it is the kept page,
        // which the back buffer was copied from above.
        HGDIOBJ oldLayer = ::SelectObject(gPageLayer.dc, gPageLayer.bitmap);
        ::BitBlt(second.dc, 0, 0, gnBoardWidth, gnBoardHeight, gPageLayer.dc, 0, 0, SRCCOPY);
        ::SelectObject(gPageLayer.dc, oldLayer);
    }
    else
    {
        ::BitBlt(second.dc, 0, 0, gnBoardWidth, gnBoardHeight, back.dc, 0, 0, SRCCOPY);
        gnDrawPhase = 2;
        BoardBuffers.selectedPhaseDc = second.dc;
        pages->DrawPageObjectsMeeting(page, second.dc, box);
        BoardBuffers.selectedPhaseDc = NULL;
        gnDrawPhase = 0;
    }
    if (ghAnnWnd != NULL)
    {
        if (HDC window = ::GetDC(ghAnnWnd))
        {
            ::BitBlt(window, 0, 0, gnBoardWidth, gnBoardHeight, second.dc, 0, 0, SRCCOPY);
            ::ReleaseDC(ghAnnWnd, window);
        }
    }
    ::SelectObject(second.dc, oldSecond);
    ::SelectObject(back.dc, oldBack);
    return true;
}
