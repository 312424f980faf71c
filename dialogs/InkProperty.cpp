#include "InkProperty.h"

#include "BoardValues.h"
#include "CanvasFigure.h"
#include "CanvasFigurePage.h"
#include "CanvasImage.h"
#include "CanvasImagePage.h"
#include "CurrentPage.h"
#include "GlobalState.h"
#include "InkStroke.h"
#include "InkStrokePage.h"
#include "PageDataManager.h"
#include "Roles.h"
#include "UndoHistory.h"
#include "ViewState.h"

#include <algorithm>

InkPropertyValues gInkProperty;

const InkColourRow kInkColours[INK_COLOUR_COUNT] = {
    {1088, 706, 0x0000FF, 0x0000FF, 343, 0},   {1090, 700, 0xFF0000, 0xFF0000, 344, 0},
    {1097, 702, 0x319600, 0x319600, 499, 0},   {1099, 705, 0xB900B9, 0xFF48B8, 346, 454},
    {1112, 703, 0xFFFF00, 0xFFFF00, 347, 455}, {1113, 709, 0x00FFFF, 0x00FFFF, 348, 456},
    {1114, 708, 0xFFFFFF, 0xFFFFFF, 349, 0},   {1115, 698, 0x000000, 0x000000, 350, 0},
    {1116, 701, 0x00DC92, 0x25FFAA, 345, 453}, {1117, 710, 0x25AAFF, 0x4080FF, 393, 485},
    {1118, 711, 0x000073, 0x000073, 394, 0},   {1119, 704, 0xC080FF, 0xC080FF, 0, 486},
};

namespace {

const char kInkChangeName[] = "線の属性変更";
const int kInkChangeOp = 426;
const int kInkMarkerRop = 9;
const int kInkPenRop = 13;
const int kInkPenCursor = 658;
const int kInkMarkerCursor = 712;

// The pick square last drawn by the tool, in window coordinates.
RECT gInkPickSquare = {0, 0, 0, 0};
bool gbInkPickShown = false;

void InkToggleSquare(HWND window)
{
    if (window == NULL)
        return;
    HDC dc = ::GetDC(window);
    if (dc == NULL)
        return;
    ::DrawFocusRect(dc, &gInkPickSquare);
    ::ReleaseDC(window, dc);
}

CInkStrokeList* InkListOf(CInkStrokePage* ink, int page)
{
    return ink != nullptr ? ink->GetPageList(page) : nullptr;
}

RECT InkPenRect(int type, int width, COLORREF colour, int rop)
{
    return RECT{type, width, static_cast<LONG>(colour), rop};
}

bool InkDiffersFromPen(const CInkStroke& s)
{
    const BoardPenValues& pen = BoardCurrentPen;
    return s.m_nPenType != pen.type || s.m_nPenWidth != pen.width || s.m_crPenColor != pen.color ||
           s.m_nRop != pen.rop || s.m_nPenStyle != pen.style;
}

} // namespace

int InkColourIndex(COLORREF colour, int marker)
{
    for (int i = 0; i < INK_COLOUR_COUNT; ++i)
    {
        if ((marker ? kInkColours[i].marker : kInkColours[i].pen) == colour)
            return i;
    }
    return INK_OWN_COLOUR;
}

COLORREF InkColourOf(int index, int marker)
{
    if (index < 0 || index >= INK_COLOUR_COUNT)
        return gInkProperty.colour;
    return marker ? kInkColours[index].marker : kInkColours[index].pen;
}

int InkRopOf(int marker)
{
    return marker ? kInkMarkerRop : kInkPenRop;
}

int GetInkPropToolCursor(int colourIndex, int marker)
{
    if (colourIndex >= 0 && colourIndex < INK_COLOUR_COUNT)
    {
        const int id = marker ? kInkColours[colourIndex].markerCursor : kInkColours[colourIndex].penCursor;
        if (id != 0)
            return id;
    }
    return marker ? kInkMarkerCursor : kInkPenCursor;
}

int RecordStrokeAttributeUndo(int index, const RECT& now, const RECT& before, int nowKind, int beforeKind)
{
    const int slot = undoWriteIndex;
    if (RecordUndoRects(kInkChangeOp, kInkChangeName, index, now, before, RECT{nowKind, 0, 0, 0},
                        RECT{beforeKind, 0, 0, 0}) == 0)
        return -1;
    return slot;
}

// ---- one stroke -----------------------------------------------------------------

int CInkStroke::ApplyPenAtPoint(int left, int top, int right, int bottom, int index, int mode)
{
    if (!IsVisible(true) || m_bLocked)
        return 0;
    if (mode == 2)
    {
        if (!HasMarkedPoints())
            return 0;
    }
    else
    {
        const int active = BoardSelectionState.activeLayerMask;
        if (m_nLayerBits > 0 && active > 0 && (m_nLayerBits & active) == 0)
            return 0;
        const int grow = GetScaledPenWidth(m_nPenWidth) / 2;
        const RECT r = {left - grow, top - grow, right + grow, bottom + grow};
        int hit = -1;
        for (int i = 0; i < GetPointCount() && hit < 0; ++i)
        {
            const InkPoint& p = m_points[static_cast<size_t>(i)];
            const POINT pt = {ScaleCoordInt(p.x, 0), ScaleCoordInt(p.y, 1)};
            if (p.erased == 0 && PtInRect(&r, pt))
                hit = i;
        }
        if (hit < 0 || !InkDiffersFromPen(*this))
            return 0;
        if (mode == 1)
        {
            for (InkPoint& p : m_points)
                p.mark = p.erased == 0 ? 1 : p.mark;
            return 1;
        }
        if (mode == 6)
            return m_points[static_cast<size_t>(hit)].mark == 1 ? 7 : 6;
        if (mode != 3)
            return 0;
    }
    const BoardPenValues& pen = BoardCurrentPen;
    RecordStrokeAttributeUndo(index, InkPenRect(pen.type, pen.width, pen.color, pen.rop),
                              InkPenRect(m_nPenType, m_nPenWidth, m_crPenColor, m_nRop), pen.style, m_nPenStyle);
    SetAttributes(pen.type, pen.width, pen.color, pen.rop, pen.style);
    ClearPointMarks();
    return mode;
}

bool CInkStroke::ExchangeAttributes(int n, int mode)
{
    if ((mode == 2 || mode == 3) && n < 0 && !m_bSelected)
        return false;
    const InkPropertyValues& w = gInkProperty;
    switch (mode)
    {
    case 2:
        SetAttributes(m_nPenType, w.width, w.colour, InkRopOf(w.marker), m_nPenStyle);
        return false;
    case 3:
        gInkProperty.width = m_nPenWidth;
        gInkProperty.colour = m_crPenColor;
        gInkProperty.marker = m_nRop != kInkPenRop ? 1 : 0;
        return true;
    case 4:
        return m_crPenColor != w.colour || m_nPenWidth != w.width || (m_nRop != kInkPenRop) != (w.marker != 0);
    default:
        return false;
    }
}

// ---- a page ---------------------------------------------------------------------

int ApplyPenAt(CInkStrokePage* ink, int page, HDC hdc, const RECT& rect, int mode)
{
    CInkStrokeList* list = InkListOf(ink, page);
    if (list == nullptr)
        return 0;
    auto dropMarks = [&](CInkStroke* keep) {
        for (CInkStroke* s = list->GetHead(); s != nullptr; s = s->m_pNext)
        {
            if (s == keep || !s->HasMarkedPoints())
                continue;
            s->DrawMarkedSegments(hdc);
            s->ClearPointMarks();
        }
    };
    if (mode == 2 || mode == 3)
    {
        int index = 0;
        for (CInkStroke* s = list->GetHead(); s != nullptr; s = s->m_pNext, ++index)
        {
            if (s->ApplyPenAtPoint(rect.left, rect.top, rect.right, rect.bottom, index, mode) != 0)
            {
                dropMarks(nullptr);
                ink->SetModified(page);
                return 1;
            }
        }
        return 0;
    }
    int index = 0;
    for (CInkStroke* s = list->GetHead(); s != nullptr; s = s->m_pNext, ++index)
    {
        const int probe = s->ApplyPenAtPoint(rect.left, rect.top, rect.right, rect.bottom, index, 6);
        if (probe == 7)
            return 1;
        if (probe != 6)
            continue;
        dropMarks(nullptr);
        s->ApplyPenAtPoint(rect.left, rect.top, rect.right, rect.bottom, index, mode);
        s->DrawMarkedSegments(hdc);
        return 1;
    }
    dropMarks(nullptr);
    return 0;
}

bool ExchangeAttributes(CInkStrokePage* ink, int page, int n, int mode)
{
    CInkStrokeList* list = InkListOf(ink, page);
    if (list == nullptr)
        return false;
    int index = 0;
    bool changed = false;
    for (CInkStroke* s = list->GetHead(); s != nullptr; s = s->m_pNext, ++index)
    {
        if ((n >= 0 && index != n) || !s->IsVisible(true))
            continue;
        if (n < 0 && !s->m_bSelected)
            continue;
        changed = changed || mode == 2;
        if (s->ExchangeAttributes(n, mode))
            return true;
    }
    if (changed)
        ink->SetModified(page);
    return false;
}

int ChangeSelectedStrokes(CInkStrokePage* ink, int page, std::vector<int>* slots)
{
    CInkStrokeList* list = InkListOf(ink, page);
    if (list == nullptr)
        return 0;
    const InkPropertyValues& w = gInkProperty;
    int index = 0, count = 0;
    for (CInkStroke* s = list->GetHead(); s != nullptr; s = s->m_pNext, ++index)
    {
        if (!s->m_bSelected || !s->IsVisible(true) || s->m_bLocked)
            continue;
        const RECT now = InkPenRect(s->m_nPenType, w.width, w.colour, InkRopOf(w.marker));
        const RECT before = InkPenRect(s->m_nPenType, s->m_nPenWidth, s->m_crPenColor, s->m_nRop);
        const int slot = RecordStrokeAttributeUndo(index, now, before, s->m_nPenStyle, s->m_nPenStyle);
        if (slots != nullptr && slot >= 0)
            slots->push_back(slot);
        s->SetAttributes(s->m_nPenType, w.width, w.colour, InkRopOf(w.marker), s->m_nPenStyle);
        ++count;
    }
    if (count > 0)
        ink->SetModified(page);
    return count;
}

bool SelectionHasLockedObject(int page)
{
    CPageDataManager* board = gpPageDataManager;
    if (board == nullptr)
        return false;
    if (CInkStrokeList* list = InkListOf(board->m_pInk, page))
    {
        for (CInkStroke* s = list->GetHead(); s != nullptr; s = s->m_pNext)
        {
            if (s->m_bSelected && s->m_bLocked && s->IsVisible(true))
                return true;
        }
    }
    if (board->m_pFigures != nullptr)
    {
        for (int n = 0; n < board->m_pFigures->GetCount(page); ++n)
        {
            const CCanvasFigure* f = board->m_pFigures->GetFigure(page, n);
            if (f != nullptr && !f->IsEmptyOrRemoved() && f->m_bSelected && f->m_bLocked)
                return true;
        }
    }
    return false;
}

// ---- the tool ---------------------------------------------------------------------

void InkPropertyTool(HWND window, int x, int y, int mode)
{
    if (gbInkPickShown)
        InkToggleSquare(window);
    gbInkPickShown = false;
    const int page = GetPageNumber();
    const int px = x + gnScrollX, py = y + gnScrollY;
    const RECT square = {px - INK_PICK_SQUARE, py - INK_PICK_SQUARE, px, py};
    HDC dc = window != NULL ? ::GetDC(window) : NULL;
    const int changed = mode == 4 ? 0 : ApplyPenAt(MainInk(), page, dc, square, mode);
    if (dc != NULL)
        ::ReleaseDC(window, dc);
    if (changed && (mode == 2 || mode == 3))
        Roles::Board().RedrawBoard(0);
    if (mode == 4)
        return;
    gInkPickSquare = RECT{x - INK_PICK_SQUARE, y - INK_PICK_SQUARE, x, y};
    InkToggleSquare(window);
    gbInkPickShown = window != NULL;
}
