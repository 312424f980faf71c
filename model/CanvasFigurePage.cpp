// The figure lists of a board's pages: adding, drawing order, hit tests and
// click selection, the selection queries, removal and restoring, records.
#include "CanvasFigurePage.h"

#include "BoardValues.h"
#include "FigureDrawing.h"
#include "Measuring.h"
#include "PageDataManager.h"
#include "Roles.h"
#include "SelectionMarkers.h"
#include "ViewState.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

const int kClickSlop = 15;

void NormalizeRect(RECT& r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
}

template <class F> void ForEachFigure(const CCanvasFigureList* list, F f)
{
    if (list == nullptr)
        return;
    for (CCanvasFigure* p = list->GetHead(); p != nullptr; p = p->m_pNext)
        f(p);
}

CCanvasFigure* FirstSelected(const CCanvasFigureList* list)
{
    if (list == nullptr)
        return nullptr;
    for (CCanvasFigure* p = list->GetHead(); p != nullptr; p = p->m_pNext)
    {
        if (p->m_bSelected)
            return p;
    }
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// One page's list

CCanvasFigure* CCanvasFigureList::Add(const PageRecord& record, const FigureApplyArgs& args, int highestZ)
{
    CCanvasFigure* node = m_figures.GetOpenSlot();
    if (node->ApplyRecord(record, args) == 0)
        return nullptr;
    if (node->m_nZOrder == 0)
        node->m_nZOrder = highestZ + 1;
    m_figures.CommitOpenSlot();
    // Drawing runs from timers and paint and must never stop for a message:
    // the limit is told once, here, when the page reaches it.
    if (m_figures.GetCount() >= MAX_FIGURES_PER_PAGE && !m_bLimitReported)
    {
        m_bLimitReported = true;
        PromptMessage("図形を貼り付ける限界を超えています。draw");
    }
    return node;
}

void CCanvasFigureList::DrawFigures(HDC dc, int preview, int foreground, int zLevel)
{
    if (preview)
    {
        for (CCanvasFigure* p = GetHead(); p != nullptr; p = p->m_pNext)
        {
            if (!p->IsEmptyOrRemoved())
                DrawListedFigure(p, dc, 1);
        }
        return;
    }
    if (zLevel >= 0)
    {
        for (CCanvasFigure* p = GetHead(); p != nullptr; p = p->m_pNext)
        {
            if (!p->IsEmptyOrRemoved() && p->m_nZOrder == zLevel)
                DrawListedFigure(p, dc, 0);
        }
        return;
    }
    if (GetCount() >= MAX_FIGURES_PER_PAGE)
        return;
    std::vector<CCanvasFigure*> order;
    for (CCanvasFigure* p = GetHead(); p != nullptr; p = p->m_pNext)
    {
        if (!p->IsEmptyOrRemoved() && (foreground ? p->m_nLayer >= 0 : p->m_nLayer < 0))
            order.push_back(p);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const CCanvasFigure* a, const CCanvasFigure* b) { return a->m_nZOrder < b->m_nZOrder; });
    for (CCanvasFigure* p : order)
        DrawListedFigure(p, dc, 0);
}

int CCanvasFigureList::HitTest(int x, int y, int selectedOnly, int action, int zLevel, int zOnly, int mode)
{
    CCanvasFigure* found = nullptr;
    int position = -1;
    int i = 0;
    for (CCanvasFigure* p = GetHead(); p != nullptr; p = p->m_pNext, ++i)
    {
        if (!p->IsActive() || (zOnly && p->m_nZOrder != zLevel))
            continue;
        POINT point{x, y};
        POINT out{x, y};
        if (p->HitTest(point, out, selectedOnly) <= 0)
            continue;
        if (zOnly || found == nullptr || p->m_nZOrder >= found->m_nZOrder)
        {
            found = p;
            position = i;
        }
    }
    const int miss = mode == 10 ? -1 : 0;
    if (found == nullptr || !found->IsActive() || found->m_nLayer == -1)
        return miss;
    const int n = position + 1;
    switch (action)
    {
    case 1:
        found->SetSelected(1);
        BoardSelectionState.pickedGroup =
            BoardStickyState.editingStickyId == found->m_nStickyInkGroupNew ? found->m_nGroupNumber : 0;
        return n;
    case 2:
        return found->m_bSelected;
    case 3:
        found->SetSelected(0);
        return n;
    case 4:
        if (found->GetStickyContext() != BoardStickyState.editingStickyId)
            return 0;
        if (!found->m_bSelected)
        {
            if (Roles::Board().TakesPartInGroup(found->GetTag()))
                found->m_bGroupMarked = 1;
            BoardSelectionState.pickedGroup = found->m_nGroupNumber;
        }
        return found->GetTagIfActiveLayer();
    case 5:
        return found->GetTagIfActiveLayer();
    case 6:
        return found->m_bLocked ? 0 : n;
    case 7:
        found->SetSelected(1);
        return n;
    default:
        return n;
    }
}

int CCanvasFigureList::GetZRange(int& low) const
{
    int high = 0;
    low = 999999;
    for (CCanvasFigure* p = GetHead(); p != nullptr; p = p->m_pNext)
    {
        if (!p->HoldsRecord())
            continue;
        high = std::max(high, p->m_nZOrder);
        low = std::min(low, p->m_nZOrder);
    }
    return high;
}

// ---------------------------------------------------------------------------
// The collection

int CCanvasFigurePage::AddFigure(int page, const PageRecord& record, const FigureApplyArgs& args)
{
    CCanvasFigureList* list = EnsurePageList(page);
    if (list == nullptr)
        return -1;
    int low = 0;
    const int highest = m_pOwner != nullptr ? m_pOwner->GetZRange(page, 0) : list->GetZRange(low);
    CCanvasFigure* figure = list->Add(record, args, highest);
    if (figure == nullptr)
        return -1;
    SetModified(page);
    return list->GetPosition(figure);
}

CCanvasFigure* CCanvasFigurePage::GetFigure(int page, int n) const
{
    const CCanvasFigureList* list = GetPageList(page);
    return list != nullptr ? list->GetAt(n) : nullptr;
}

int CCanvasFigurePage::GetCount(int page) const
{
    const CCanvasFigureList* list = GetPageList(page);
    return list != nullptr ? list->GetCount() : -1;
}

void CCanvasFigurePage::DrawFigure(int page, HDC dc, int preview, int foreground, int zLevel)
{
    if (BoardStickyState.editingStickyId > 0)
        return;
    if (CCanvasFigureList* list = GetPageList(page))
        list->DrawFigures(dc, preview, foreground, zLevel);
}

int CCanvasFigurePage::HitTest(int page, int x, int y, int selectedOnly, int action, int zLevel, int zOnly, int mode)
{
    if (BoardStickyState.editingStickyId > 0)
        return 0;
    CCanvasFigureList* list = GetPageList(page);
    if (list == nullptr)
        return mode == 10 ? -1 : 0;
    return list->HitTest(x, y, selectedOnly, action, zLevel, zOnly, mode);
}

void CCanvasFigurePage::ClickSelect(int page, HDC dc, int x0, int y0, int x1, int y1)
{
    DeselectAll(page, dc);
    if (std::abs(x1 - x0) >= kClickSlop || std::abs(y1 - y0) >= kClickSlop)
        return;
    if (CCanvasFigureList* list = GetPageList(page))
        list->HitTest(x0, y0, 0, 7, 0, 0, 0);
}

void CCanvasFigurePage::SelectFigure(int page, int n)
{
    if (CCanvasFigure* figure = GetFigure(page, n))
        figure->SetSelected(1);
}

void CCanvasFigurePage::DeselectAll(int page, HDC dc)
{
    ForEachFigure(GetPageList(page), [dc](CCanvasFigure* p) { p->Deselect(dc); });
}

void CCanvasFigurePage::ClearSelectionFlags(int page)
{
    ForEachFigure(GetPageList(page), [](CCanvasFigure* p) {
        p->m_bSelected = 0;
        p->m_bMarkDrawn = 0;
    });
}

void CCanvasFigurePage::DrawSelectionMarks(int page, HDC dc)
{
    const CSelectionMarksPass pass;
    ForEachFigure(GetPageList(page), [dc](CCanvasFigure* p) { p->DrawSelectionMark(dc); });
}

void CCanvasFigurePage::EraseSelectionMarks(int page, HDC dc, int erase)
{
    const CSelectionMarksPass pass;
    ForEachFigure(GetPageList(page), [dc, erase](CCanvasFigure* p) { p->EraseSelectionMark(dc, erase); });
}

int CCanvasFigurePage::CountSelected(int page) const
{
    int count = 0;
    ForEachFigure(GetPageList(page), [&count](CCanvasFigure* p) { count += p->m_bSelected ? 1 : 0; });
    return count;
}

int CCanvasFigurePage::FindSelected(int page, int start) const
{
    const CCanvasFigureList* list = GetPageList(page);
    if (list == nullptr || list->GetHead() == nullptr)
        return 0;
    int i = 0;
    for (CCanvasFigure* p = list->GetHead(); p != nullptr; p = p->m_pNext, ++i)
    {
        if (i >= start && p->m_bSelected)
            return i;
    }
    return -1;
}

int CCanvasFigurePage::GetSelectionTag(int page, int zLevel, int zOnly) const
{
    const CCanvasFigureList* list = GetPageList(page);
    for (CCanvasFigure* p = list != nullptr ? list->GetHead() : nullptr; p != nullptr; p = p->m_pNext)
    {
        if (p->m_bSelected && (!zOnly || p->m_nZOrder == zLevel))
            return p->GetTag();
    }
    return 0;
}

int CCanvasFigurePage::GetSelectedStickyNoteId(int page) const
{
    const CCanvasFigureList* list = GetPageList(page);
    for (CCanvasFigure* p = list != nullptr ? list->GetHead() : nullptr; p != nullptr; p = p->m_pNext)
    {
        const int id = p->m_bSelected ? p->QueryStickyNote(2) : 0;
        if (id > 0)
            return id;
    }
    return 0;
}

int CCanvasFigurePage::GetSelectedFlagState(int page) const
{
    const CCanvasFigure* p = FirstSelected(GetPageList(page));
    if (p == nullptr || !IsTextFigure(p->GetTag()))
        return 0;
    const int layout = p->m_record.GetU8(FIG_TEXT_LAYOUT);
    return layout == 0 ? 2 : layout == 1 ? 1 : 0;
}

bool CCanvasFigurePage::GetSelectedBounds(int page, RECT& rect, POINT& leaderEnd) const
{
    bool any = false;
    RECT u{};
    ForEachFigure(GetPageList(page), [&](CCanvasFigure* p) {
        if (!p->m_bSelected)
            return;
        RECT r;
        p->GetBounds(r, 0);
        NormalizeRect(r);
        if (!any)
            u = r;
        else
            UnionRect(&u, &u, &r);
        p->GetLeaderEnd(leaderEnd);
        any = true;
    });
    if (any)
        rect = u;
    return any;
}

bool CCanvasFigurePage::GetBounds(int page, RECT& rect) const
{
    bool any = false;
    RECT u{};
    ForEachFigure(GetPageList(page), [&](CCanvasFigure* p) {
        if (!p->IsActive())
            return;
        RECT r;
        p->GetBounds(r, 0);
        NormalizeRect(r);
        if (!any)
            u = r;
        else
            UnionRect(&u, &u, &r);
        any = true;
    });
    if (any)
        rect = u;
    return any;
}

bool CCanvasFigurePage::GetExtent(int page, int& left, int& top, int& right, int& bottom, int margin, int mode) const
{
    bool any = false;
    ForEachFigure(GetPageList(page), [&](CCanvasFigure* p) {
        if (p->AddToExtent(left, top, right, bottom, margin, mode))
            any = true;
    });
    return any;
}

int CCanvasFigurePage::GetSelectedRotation(int page, int& width, int& height) const
{
    const CCanvasFigure* p = FirstSelected(GetPageList(page));
    return p != nullptr ? p->GetRotation(width, height) : -1;
}

int CCanvasFigurePage::GetSelectedTypeValue(int page) const
{
    const CCanvasFigure* p = FirstSelected(GetPageList(page));
    return p != nullptr ? p->GetShapeKey() : 0;
}

int CCanvasFigurePage::SelectByShapeKey(int page, int key)
{
    const CCanvasFigureList* list = GetPageList(page);
    for (CCanvasFigure* p = list != nullptr ? list->GetHead() : nullptr; p != nullptr; p = p->m_pNext)
    {
        if (!p->IsEmptyOrRemoved() && p->GetShapeKey() == key)
        {
            p->SetSelected(1);
            return key;
        }
    }
    return -1;
}

int CCanvasFigurePage::GetSelectedPathFlag(int page) const
{
    const CCanvasFigureList* list = GetPageList(page);
    for (CCanvasFigure* p = list != nullptr ? list->GetHead() : nullptr; p != nullptr; p = p->m_pNext)
    {
        if (p->m_bSelected && p->GetTag() == FigurePath)
            return p->m_record.GetU8(FIG_PATH_FLAG);
    }
    return 0;
}

int CCanvasFigurePage::GetSelectedSequence(int page) const
{
    const CCanvasFigure* p = FirstSelected(GetPageList(page));
    return p != nullptr ? p->m_nSequence : 0;
}

void CCanvasFigurePage::SetDirtyAll(int page, int value)
{
    ForEachFigure(GetPageList(page), [value](CCanvasFigure* p) { p->m_nDirty1 = value; });
}

bool CCanvasFigurePage::IsAnyDirty(int page) const
{
    bool any = false;
    ForEachFigure(GetPageList(page), [&any](CCanvasFigure* p) { any = any || p->m_nDirty1 != 0; });
    return any;
}

int CCanvasFigurePage::WriteRecords(int page, CFile* file, CFile* stream, int selectionOnly, int groupBase) const
{
    int written = 0;
    ForEachFigure(GetPageList(page), [&](CCanvasFigure* p) {
        if (p->WriteRecord(file, stream, selectionOnly, groupBase))
            ++written;
    });
    return written;
}

int CCanvasFigurePage::RemoveFigures(int page, int stamp, HDC dc, int clearMarksOnly, int layerFilter, int selectedOnly)
{
    int removed = 0;
    ForEachFigure(GetPageList(page), [&](CCanvasFigure* p) {
        removed += p->RemoveIfMatching(stamp, dc, clearMarksOnly, 0, layerFilter, selectedOnly);
    });
    if (removed > 0)
        SetModified(page);
    return removed;
}

int CCanvasFigurePage::RemoveFigureAt(int page, int stamp, int n, HDC dc)
{
    CCanvasFigure* figure = GetFigure(page, n);
    if (figure == nullptr)
        return 0;
    figure->RemoveIfMatching(stamp, dc, 1, 2, 0, 0);
    SetModified(page);
    return figure->QueryStickyNote(4);
}

int CCanvasFigurePage::RestoreFigure(int page, int n, int select)
{
    CCanvasFigure* figure = n >= 0 ? GetFigure(page, n) : nullptr;
    if (figure == nullptr)
        return 0;
    figure->Restore(select);
    SetModified(page);
    return figure->QueryStickyNote(3);
}

int CCanvasFigurePage::RemoveFigure(int page, int n)
{
    CCanvasFigure* figure = n >= 0 ? GetFigure(page, n) : nullptr;
    if (figure == nullptr)
        return 0;
    figure->Remove();
    SetModified(page);
    return figure->QueryStickyNote(4);
}

void CCanvasFigurePage::SetExistsByStamp(int page, int stamp, int exists)
{
    ForEachFigure(GetPageList(page), [=](CCanvasFigure* p) { p->SetExistsByStamp(stamp, exists); });
    SetModified(page);
}

void CCanvasFigurePage::SetFigureZOrder(int page, int n, int z)
{
    CCanvasFigure* figure = GetFigure(page, n);
    if (figure == nullptr || !figure->HoldsRecord())
        return;
    figure->m_nZOrder = z;
    figure->SetDirty();
    SetModified(page);
}

int CCanvasFigurePage::GetZRange(int page, int& low) const
{
    low = 999999;
    const CCanvasFigureList* list = GetPageList(page);
    return list != nullptr ? list->GetZRange(low) : 0;
}

bool CCanvasFigurePage::IsPageEmpty(int page) const
{
    bool empty = true;
    ForEachFigure(GetPageList(page), [&empty](CCanvasFigure* p) { empty = empty && p->IsEmptyOrRemoved(); });
    return empty;
}

bool CCanvasFigurePage::AreAllPagesEmpty() const
{
    for (int page = 0; page <= GetListCount(); ++page)
    {
        if (!IsPageEmpty(page))
            return false;
    }
    return true;
}

int CCanvasFigurePage::FindMeasureBase(int page) const
{
    // The measuring scale follows the page in hand: the last base with a
    // length wins.
    gMeasuring.baseLength = 0.0;
    gMeasuring.baseIndex = -1;
    int i = 0;
    ForEachFigure(GetPageList(page), [&i](CCanvasFigure* p) {
        const double length = p->GetMeasureLength(MEASURE_BASE);
        if (length > 0.0)
        {
            p->m_bMeasureBase = 1;
            gMeasuring.baseLength = length;
            gMeasuring.baseIndex = i;
        }
        ++i;
    });
    return gMeasuring.baseIndex;
}
