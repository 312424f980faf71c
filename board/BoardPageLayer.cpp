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

#include <cstdint>
#include <cstring>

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
    d.AddBytes(s->GetPoints(), sizeof(InkPoint) * static_cast<size_t>(s->GetPointCount()));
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
    const int fields[] = {f->m_nZOrder, f->m_bExists, f->m_nRemovalStamp, f->m_nLayer,       f->m_nSequence,
                          f->m_bLocked, selected,     f->m_nGroupNumber,  f->m_nMeasureRole, f->m_bMeasureBase};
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

void AddFigures(CDigest& d, CCanvasFigureList* list)
{
    if (list == nullptr)
        return;
    for (CCanvasFigure* f = list->GetHead(); f != nullptr; f = f->m_pNext)
        AddFigure(d, f);
}

void AddPicture(CDigest& d, const CCanvasImage* p)
{
    d.Add(reinterpret_cast<uintptr_t>(p));
    d.Add(reinterpret_cast<uintptr_t>(p->m_hPictureData));
    const int fields[] = {int(p->m_nDataSize),   p->m_bExists,     p->m_nRemoveStamp, p->m_nZIndex,
                          p->m_nLayerBits,       p->m_bFrameShown, int(p->m_dwRop),   p->m_nAngle,
                          p->m_nPendingRotation, p->m_nFlipCode,   p->m_nLeaderWidth, p->m_nHandleStyle,
                          p->m_bLocked,          p->m_nDataKind};
    d.AddValue(fields);
    d.AddValue(p->m_rcSource);
    d.AddValue(p->m_rcRect);
    d.AddValue(p->m_dExactRect);
}

void AddPictures(CDigest& d, CCanvasImageList* list)
{
    if (list == nullptr)
        return;
    for (CCanvasImage* p = list->GetHead(); p != nullptr; p = p->m_pNext)
        AddPicture(d, p);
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

uint64_t PageKey(int page)
{
    CDigest d;
    CPageDataManager* pages = gpPageDataManager;
    AddView(d, page);
    // The objects.
    if (pages != nullptr)
    {
        AddInk(d, pages->m_pInk->GetPageList(page));
        if (pages->m_pFigures != nullptr)
            AddFigures(d, pages->m_pFigures->GetPageList(page));
        AddPictures(d, pages->m_pImages->GetPageList(page));
    }
    if (gpTempInkPage != nullptr)
    {
        d.Add(1);
        AddInk(d, gpTempInkPage->GetPageList(GetPageNumber()));
    }
    return d.Value();
}

bool Ready(const BoardBufferLayer& layer)
{
    return layer.dc != NULL && layer.bitmap != NULL;
}

} // namespace

void MarkPageLayerStale()
{
    gLayerValid = false;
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
    if (!gLayerValid || key != gLayerKey)
    {
        PaintWhiteboardBackground(gPageLayer.dc);
        if (pages != nullptr)
            pages->DrawPageObjects(page, gPageLayer.dc, 1, 0, 0);
        // Drawing can settle state the key reads (a picture loaded from its
        // file on its first draw): the key is taken after it.
        gLayerKey = PageKey(page);
        gLayerValid = true;
    }
    ::BitBlt(dc, 0, 0, gnBoardWidth, gnBoardHeight, gPageLayer.dc, 0, 0, SRCCOPY);
    ::SelectObject(gPageLayer.dc, old);
}

void KeepPageLayerDrawing(HDC dc, int page)
{
    if (dc == NULL || !Ready(gPageLayer) || !IsBoardOpaque() || page != GetPageNumber())
        return;
    HGDIOBJ old = ::SelectObject(gPageLayer.dc, gPageLayer.bitmap);
    const BOOL copied = ::BitBlt(gPageLayer.dc, 0, 0, gnBoardWidth, gnBoardHeight, dc, 0, 0, SRCCOPY);
    ::SelectObject(gPageLayer.dc, old);
    gLayerValid = copied != FALSE;
    if (gLayerValid)
        gLayerKey = PageKey(page);
}

bool CopyCurrentPageLayer(HDC dc, int page)
{
    if (dc == NULL || !gLayerValid || !Ready(gPageLayer) || page != GetPageNumber() || PageKey(page) != gLayerKey)
        return false;
    HGDIOBJ old = ::SelectObject(gPageLayer.dc, gPageLayer.bitmap);
    const BOOL copied = ::BitBlt(dc, 0, 0, gnBoardWidth, gnBoardHeight, gPageLayer.dc, 0, 0, SRCCOPY);
    ::SelectObject(gPageLayer.dc, old);
    return copied != FALSE;
}

CPageLayerPatch::CPageLayerPatch(int page)
    : m_page(page), m_current(gLayerValid && Ready(gPageLayer) && page == GetPageNumber() && PageKey(page) == gLayerKey)
{
}

bool CPageLayerPatch::Redraw(const RECT& first, const RECT& second)
{
    CPageDataManager* pages = gpPageDataManager;
    const BoardBufferLayer& third = BoardBuffers.third;
    // The objects' boxes are board pixels only without an output scale.
    if (!m_current || pages == nullptr || !Ready(third) || m_page != GetPageNumber() || GetBoardMode() != WhiteBoard ||
        gfDrawScaleX != 1.0f || gfDrawScaleY != 1.0f)
        return false;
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
    gLayerKey = PageKey(m_page);
    gLayerValid = true;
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
        ::SelectObject(third.dc, oldThird);
    }
    HGDIOBJ oldSecond = ::SelectObject(second.dc, second.bitmap);
    ::BitBlt(second.dc, 0, 0, gnBoardWidth, gnBoardHeight, back.dc, 0, 0, SRCCOPY);
    gnDrawPhase = 2;
    BoardBuffers.selectedPhaseDc = second.dc;
    pages->DrawPageObjectsMeeting(page, second.dc, box);
    BoardBuffers.selectedPhaseDc = NULL;
    gnDrawPhase = 0;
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
