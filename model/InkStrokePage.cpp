#include "InkStrokePage.h"

#include "BoardValues.h"
#include "EraseStamp.h"
#include "ErrorReport.h"
#include "InkRecord.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageFile.h"
#include "PageRecord.h"
#include "Roles.h"
#include "UndoHistory.h"
#include "VxFramework.h"

#include <cstring>

namespace {

// Calls fn on every stroke of the list, in chain order.
template <class Fn> void ForEachStroke(const CInkStrokeList* list, Fn fn)
{
    if (list == nullptr)
        return;
    for (CInkStroke* s = list->GetHead(); s != nullptr; s = s->m_pNext)
        fn(s);
}

} // namespace

// ---------------------------------------------------------------------------
// CInkStrokeList

CInkStrokeList::CInkStrokeList() : m_nMinX(0x7fff), m_nMinY(0x7fff), m_nMaxX(-32768), m_nMaxY(-32768) {}

bool CInkStrokeList::AddPoint(HDC hdc, int x, int y, int isMove, int isEnd, int erasedValue, int isLive, int keepCoords)
{
    CInkStroke* tail = m_strokes.GetOpenSlot();
    if (x < m_nMinX)
        m_nMinX = x;
    if (y < m_nMinY)
        m_nMinY = y;
    if (x > m_nMaxX)
        m_nMaxX = x;
    if (y > m_nMaxY)
        m_nMaxY = y;
    bool added = tail->AppendPoint(hdc, x, y, isMove, isEnd, erasedValue, isLive, keepCoords);
    tail->m_bHasPoints = 1;
    if (isEnd)
    {
        // A closed stroke goes on top of everything on the board's current page.
        if (tail->m_nZIndex == 0)
        {
            int top = gpPageDataManager != nullptr ? gpPageDataManager->GetZRange(GetPageNumber(), 0) : 0;
            tail->m_nZIndex = top + 1;
        }
        m_closedStrokes.push_back(tail);
        m_strokes.CommitOpenSlot();
    }
    return added;
}

CInkStroke* CInkStrokeList::AddStoredStroke(const uint8_t* records, uint32_t count, int keepCoords, double offsetX,
                                            double offsetY, double scaleX, double scaleY)
{
    if (records == nullptr || count == 0)
        return nullptr;
    CInkStroke* tail = m_strokes.GetOpenSlot();
    for (uint32_t i = 0; i < count; ++i)
    {
        InkPointRecord r;
        std::memcpy(&r, records + static_cast<size_t>(i) * INK_POINT_RECORD_SIZE, sizeof(r));
        if (r.x < m_nMinX)
            m_nMinX = r.x;
        if (r.y < m_nMinY)
            m_nMinY = r.y;
        if (r.x > m_nMaxX)
            m_nMaxX = r.x;
        if (r.y > m_nMaxY)
            m_nMaxY = r.y;
    }
    tail->AppendStoredPoints(records, count, keepCoords, offsetX, offsetY, scaleX, scaleY);
    tail->m_bHasPoints = 1;
    // Closed as AddPoint closes a stroke at its end point.
    if (tail->m_nZIndex == 0)
    {
        int top = gpPageDataManager != nullptr ? gpPageDataManager->GetZRange(GetPageNumber(), 0) : 0;
        tail->m_nZIndex = top + 1;
    }
    m_closedStrokes.push_back(tail);
    m_strokes.CommitOpenSlot();
    return tail;
}

int CInkStrokeList::WriteRecords(int pageIndex, CFile* file, CFile* stream, int toStream, int all,
                                 int groupOffset) const
{
    int written = 0;
    // A page gathered in memory is asked for once, not once a stroke: a page
    // save writes thousands of strokes.
    CPageOutputBuffer* buffer = toStream ? nullptr : dynamic_cast<CPageOutputBuffer*>(file);
    if (buffer != nullptr && buffer->IsAtEnd())
    {
        ForEachStroke(this, [&](CInkStroke* s) {
            if (s->AppendRecord(pageIndex, *buffer))
                ++written;
        });
        return written;
    }
    ForEachStroke(this, [&](CInkStroke* s) {
        if (s->WriteRecord(pageIndex, file, stream, toStream, all, groupOffset))
            ++written;
    });
    return written;
}

void CInkStrokeList::ClearPointMarks()
{
    ForEachStroke(this, [](CInkStroke* s) { s->ClearPointMarks(); });
}

bool CInkStrokeList::HasMarkedPoints() const
{
    bool any = false;
    ForEachStroke(this, [&](CInkStroke* s) { any = any || s->HasMarkedPoints(); });
    return any;
}

void CInkStrokeList::DrawMarkedSegments(HDC hdc) const
{
    ForEachStroke(this, [hdc](CInkStroke* s) { s->DrawMarkedSegments(hdc); });
}

// ---------------------------------------------------------------------------
// CInkStrokePage: adding and pen values

bool CInkStrokePage::AddStroke(int pageIndex, HDC hdc, int x, int y, int isMove, int isEnd, int erasedValue, int isLive,
                               int keepCoords)
{
    CInkStrokeList* list = EnsurePageList(pageIndex);
    if (list == nullptr)
        return false;
    bool added = list->AddPoint(hdc, x, y, isMove, isEnd, erasedValue, isLive, keepCoords);
    SetModified(pageIndex);
    return added;
}

CInkStroke* CInkStrokePage::AddStoredStroke(int pageIndex, const uint8_t* records, uint32_t count, int keepCoords,
                                            double offsetX, double offsetY, double scaleX, double scaleY)
{
    CInkStrokeList* list = EnsurePageList(pageIndex);
    if (list == nullptr)
        return nullptr;
    CInkStroke* stroke = list->AddStoredStroke(records, count, keepCoords, offsetX, offsetY, scaleX, scaleY);
    if (stroke != nullptr)
        SetModified(pageIndex);
    return stroke;
}

int CInkStrokePage::GetCount(int pageIndex) const
{
    CInkStrokeList* list = GetPageList(pageIndex);
    return list != nullptr ? list->GetStrokeCount() : -1;
}

CInkStroke* CInkStrokePage::GetCurrentStroke(int pageIndex) const
{
    CInkStrokeList* list = GetPageList(pageIndex);
    return list != nullptr ? list->GetTail() : nullptr;
}

CInkStroke* CInkStrokePage::GetStroke(int pageIndex, int n) const
{
    CInkStrokeList* list = GetPageList(pageIndex);
    return list != nullptr ? list->GetAt(n) : nullptr;
}

void CInkStrokePage::SetStrokeAttributes(int pageIndex, int n, const RECT& pen, const RECT& style)
{
    CInkStroke* s = GetStroke(pageIndex, n);
    if (s == nullptr)
        return;
    s->SetAttributes(pen.left, pen.top, static_cast<COLORREF>(pen.right), pen.bottom, style.left);
    SetModified(pageIndex);
}

bool CInkStrokePage::SetCurrentStrokeStyle(int pageIndex, int value)
{
    CInkStroke* s = GetCurrentStroke(pageIndex);
    if (s == nullptr)
        return false;
    s->m_nPenStyle = value;
    return true;
}

bool CInkStrokePage::SetCurrentStrokeWidth(int pageIndex, int value)
{
    CInkStroke* s = GetCurrentStroke(pageIndex);
    if (s == nullptr)
        return false;
    s->m_nPenWidth = value;
    return true;
}

bool CInkStrokePage::SetCurrentStrokeColor(int pageIndex, COLORREF value)
{
    CInkStroke* s = GetCurrentStroke(pageIndex);
    if (s == nullptr)
        return false;
    s->m_crPenColor = value;
    return true;
}

bool CInkStrokePage::SetCurrentStrokeRop(int pageIndex, int value)
{
    CInkStroke* s = GetCurrentStroke(pageIndex);
    if (s == nullptr)
        return false;
    s->m_nRop = value;
    return true;
}

void CInkStrokePage::SetSelectedStrokesPen(int pageIndex, int style, int setStyle, int type, int setType, int width,
                                           int setWidth, COLORREF color, int setColor, int rop, int setRop)
{
    ForEachStroke(GetPageList(pageIndex), [&](CInkStroke* s) {
        if (!s->m_bSelected)
            return;
        if (setStyle)
            s->m_nPenStyle = style;
        if (setType)
            s->m_nPenType = type;
        if (setWidth)
            s->m_nPenWidth = width;
        if (setColor)
            s->m_crPenColor = color;
        if (setRop)
            s->m_nRop = rop;
    });
}

void CInkStrokePage::GetSelectedStrokesPen(int pageIndex, int& style, int& type, int& width, COLORREF& color,
                                           int& rop) const
{
    ForEachStroke(GetPageList(pageIndex), [&](CInkStroke* s) {
        if (!s->m_bSelected)
            return;
        style = s->m_nPenStyle;
        type = s->m_nPenType;
        width = s->m_nPenWidth;
        color = s->m_crPenColor;
        rop = s->m_nRop;
    });
}

int CInkStrokePage::GetSelectedCount(int pageIndex) const
{
    int count = 0;
    ForEachStroke(GetPageList(pageIndex), [&](CInkStroke* s) { count += s->m_bSelected ? 1 : 0; });
    return count;
}

// ---------------------------------------------------------------------------
// Records

int CInkStrokePage::WriteRecords(int pageIndex, CFile* file, CFile* stream, int toStream, int all,
                                 int groupOffset) const
{
    CInkStrokeList* list = GetPageList(pageIndex);
    return list != nullptr ? list->WriteRecords(pageIndex, file, stream, toStream, all, groupOffset) : 0;
}

bool CInkStrokePage::SaveSelectionPage(int pageIndex, const char* fileName) const
{
    const char* where = "CInkStrokePage::SaveSelectionPage->";
    CString start;
    start.Format("開始 nPage=%d, strOutFileName=%s", pageIndex, fileName != nullptr ? fileName : "");

    CFile file;
    if (fileName == nullptr || !file.Open(fileName, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
    {
        CString text;
        text.Format("指定されたTempファイル（%s）を作成できませんでした。", fileName != nullptr ? fileName : "");
        PromptMessage(text);
        return false;
    }
    try
    {
        PageRecord header;
        PageHeaderRecord head;
        head.pageNumber = pageIndex;
        head.ToRecord(header);
        file.Write(header.bytes, PAGE_RECORD_SIZE);
        if (!IsEmpty(pageIndex))
            WriteRecords(pageIndex, &file, nullptr, 0, 0, 0);
        file.Close();
        return true;
    }
    catch (CFileException* e)
    {
        CString detail;
        detail.Format("%s m_cause=%d m_lOsError=%ld m_strFileName=%s", static_cast<const char*>(start), e->m_cause,
                      static_cast<long>(e->m_lOsError), static_cast<const char*>(e->m_strFileName));
        e->Delete();
        ReportError(where, detail);
    }
    catch (CException* e)
    {
        e->Delete();
        ReportError(where, start);
    }
    catch (...)
    {
        ReportError(where, start);
    }
    file.Abort();
    return false;
}

// ---------------------------------------------------------------------------
// Erasing, removal and undo by stamp

bool CInkStrokePage::ErasePointsInRect(int pageIndex, int left, int top, int right, int bottom, int stamp)
{
    CInkStrokeList* list = GetPageList(pageIndex);
    if (list == nullptr)
        return false;
    bool any = false;
    bool lone = false;
    ForEachStroke(list, [&](CInkStroke* s) {
        bool loneHere = false;
        if (s->EraseInRect(left, top, right, bottom, stamp, &loneHere))
            any = true;
        lone = lone || loneHere;
    });
    SetModified(pageIndex);
    // Callers record an eraser step only when this answers true; lone points
    // erased by a step that hit nothing else would have no way back. The main
    // board's current page is the one the history serves.
    if (!any && lone && gpPageDataManager != nullptr && this == gpPageDataManager->m_pInk &&
        pageIndex == GetPageNumber())
    {
        RecordUndo(205, "消しゴム", stamp);
        if (stamp == gnEraseStamp)
            AdvanceEraseStamp();
    }
    return any;
}

void CInkStrokePage::RemoveStrokes(int pageIndex, int stamp, int layerNumber, int n, int selectedOnly)
{
    CInkStrokeList* list = GetPageList(pageIndex);
    if (list == nullptr)
        return;
    if (n < 0)
        ForEachStroke(list, [&](CInkStroke* s) { s->RemoveStroke(stamp, layerNumber, selectedOnly); });
    else if (CInkStroke* s = list->GetAt(n))
        s->RemoveStroke(stamp, layerNumber, selectedOnly);
    SetModified(pageIndex);
}

void CInkStrokeList::DropAll()
{
    m_closedStrokes.clear();
    m_strokes.Clear();
    m_nMinX = m_nMinY = 0x7fff;
    m_nMaxX = m_nMaxY = -32768;
}

void CInkStrokePage::DropPageStrokes(int pageIndex)
{
    if (CInkStrokeList* list = GetPageList(pageIndex))
    {
        list->DropAll();
        SetModified(pageIndex);
    }
}

void CInkStrokePage::RemoveAllStrokes()
{
    for (int page = 0; page <= GetListCount() && HasLists(); ++page)
        RemoveStrokes(page, 0, 0, -1, 0);
}

void CInkStrokePage::UndoEraseByStamp(int pageIndex, int stamp)
{
    CInkStrokeList* list = GetPageList(pageIndex);
    if (list == nullptr)
        return;
    ForEachStroke(list, [&](CInkStroke* s) { s->UndoEraseByStamp(stamp); });
    SetModified(pageIndex);
}

void CInkStrokePage::RedoEraseByStamp(int pageIndex, int stamp)
{
    CInkStrokeList* list = GetPageList(pageIndex);
    if (list == nullptr)
        return;
    ForEachStroke(list, [&](CInkStroke* s) { s->RedoEraseByStamp(stamp); });
    SetModified(pageIndex);
}

void CInkStrokePage::SetErasedByStamp(int pageIndex, int stamp, int unerase)
{
    CInkStrokeList* list = GetPageList(pageIndex);
    if (list == nullptr)
        return;
    ForEachStroke(list, [&](CInkStroke* s) { s->SetErasedByStamp(stamp, unerase); });
    SetModified(pageIndex);
}

void CInkStrokePage::UnerasePoints(int pageIndex, int n)
{
    CInkStroke* s = n >= 0 ? GetStroke(pageIndex, n) : nullptr;
    if (s == nullptr)
        return;
    s->UnerasePoints();
    SetModified(pageIndex);
}

void CInkStrokePage::ErasePoints(int pageIndex, int n)
{
    CInkStroke* s = n >= 0 ? GetStroke(pageIndex, n) : nullptr;
    if (s == nullptr)
        return;
    s->ErasePoints();
    SetModified(pageIndex);
}

void CInkStrokePage::SetScaleOffset(int pageIndex, double offsetX, double offsetY, double scaleX, double scaleY, int n,
                                    int mode)
{
    CInkStrokeList* list = GetPageList(pageIndex);
    if (list == nullptr)
        return;
    if (n < 0)
    {
        if (CInkStroke* s = list->GetTail())
            s->SetScaleOffset(offsetX, offsetY, scaleX, scaleY);
    }
    else if (mode == 0)
    {
        if (CInkStroke* s = list->GetAt(n))
            s->SetScaleOffset(offsetX, offsetY, scaleX, scaleY);
    }
    else if (mode == 1)
    {
        ForEachStroke(list, [&](CInkStroke* s) {
            if (s->m_nStickyId == n)
                s->SetScaleOffset(offsetX, offsetY, scaleX, scaleY);
        });
    }
    else
    {
        return;
    }
    SetModified(pageIndex);
}

bool CInkStrokePage::RecreateSelectedStrokes(int pageIndex, int stamp, int recreate, int selectedMode)
{
    (void)recreate;     // the one caller always re-creates
    (void)selectedMode; // and always works on the selection
    if (!BoardSelectionState.selectionAllowed || (BoardSelectionState.selectableKinds & 1) == 0)
        return false;
    CInkStrokeList* list = GetPageList(pageIndex);
    if (list == nullptr)
        return false;

    const BoardPenValues saved = BoardCurrentPen;
    BoardCurrentPen.groupId = Roles::Board().NewGroupNumber(pageIndex);
    // Only the strokes present now: the new ones are added behind them.
    const std::vector<CInkStroke*> closed = list->GetClosedStrokes();
    bool any = false;
    for (CInkStroke* s : closed)
    {
        if (s->m_bSelected && s->IsVisible(false) && s->RecreateRuns(*this, pageIndex, stamp))
            any = true;
    }
    // The pen is the board's again, its pressure included: the walk set it
    // from the old points.
    BoardCurrentPen = saved;
    SetModified(pageIndex);
    return any;
}

void CInkStrokePage::ForgetStamps()
{
    for (int page = 0; page <= GetListCount() && HasLists(); ++page)
        ForEachStroke(GetPageList(page), [](CInkStroke* s) { s->ForgetStamps(); });
}

// ---------------------------------------------------------------------------
// Selection, hit testing and bounds

bool CInkStrokePage::GetBounds(int pageIndex, RECT& rect, int selectedOnly) const
{
    bool any = false;
    RECT all = {0, 0, 0, 0};
    ForEachStroke(GetPageList(pageIndex), [&](CInkStroke* s) {
        if (selectedOnly && !s->m_bSelected)
            return;
        RECT r;
        if (!s->GetVisibleBounds(r))
            return;
        if (!any)
        {
            all = r;
            any = true;
            return;
        }
        all.left = r.left < all.left ? r.left : all.left;
        all.top = r.top < all.top ? r.top : all.top;
        all.right = r.right > all.right ? r.right : all.right;
        all.bottom = r.bottom > all.bottom ? r.bottom : all.bottom;
    });
    if (any)
        rect = all;
    return any;
}

bool CInkStrokePage::AreAllPointsFlagged(int pageIndex) const
{
    const CInkStrokeList* list = GetPageList(pageIndex);
    for (const CInkStroke* s = list != nullptr ? list->GetHead() : nullptr; s != nullptr; s = s->m_pNext)
    {
        if (!s->AllPointsErased())
            return false;
    }
    return true;
}

bool CInkStrokePage::IsEmpty(int pageIndex) const
{
    // The first stroke with visible bounds answers: working out the bounds of
    // every stroke cost more than writing the page's records.
    const CInkStrokeList* list = GetPageList(pageIndex);
    for (CInkStroke* s = list != nullptr ? list->GetHead() : nullptr; s != nullptr; s = s->m_pNext)
    {
        RECT r;
        if (s->GetVisibleBounds(r))
            return false;
    }
    return true;
}

bool CInkStrokePage::IsAllEmpty() const
{
    for (int page = 0; page <= GetListCount() && HasLists(); ++page)
    {
        if (!IsEmpty(page))
            return false;
    }
    return true;
}

bool CInkStrokePage::GetExtents(int pageIndex, int& left, int& top, int& right, int& bottom, int margin, int zoomed,
                                int selectedOnly) const
{
    bool any = false;
    ForEachStroke(GetPageList(pageIndex), [&](CInkStroke* s) {
        if (s->UnionBounds(left, top, right, bottom, margin, zoomed, selectedOnly))
            any = true;
    });
    return any;
}

int CInkStrokePage::HitTest(int pageIndex, int x, int y, int mode, int zLevel, int levelOnly, int missMode)
{
    if (BoardSelectionState.selectionAllowed && (BoardSelectionState.selectableKinds & 1) == 0)
        return 0;
    CInkStrokeList* list = GetPageList(pageIndex);
    const int sticky = BoardStickyState.editingStickyId;
    int counter = 0;
    for (CInkStroke* s = list != nullptr ? list->GetHead() : nullptr; s != nullptr; s = s->m_pNext)
    {
        ++counter;
        if (levelOnly && s->m_nZIndex != zLevel)
            continue;
        if (!s->HitStroke(x, y))
            continue;
        switch (mode)
        {
        case 1:
            s->SetSelected(true);
            if (s->m_nStickyId == sticky)
                BoardSelectionState.pickedGroup = s->m_nGroupId;
            return counter;
        case 2:
            return s->m_bSelected;
        case 3:
            s->SetSelected(false);
            return counter;
        case 4:
            if (s->m_nStickyId != sticky)
                return 0;
            if (!s->m_bSelected)
            {
                s->m_bPicked = 1;
                BoardSelectionState.pickedGroup = s->m_nGroupId;
            }
            return counter;
        default:
            return counter;
        }
    }
    return missMode == 10 ? -1 : 0;
}

int CInkStrokePage::GetSelectionTag(int pageIndex, int zLevel, int levelOnly) const
{
    int tag = 0;
    ForEachStroke(GetPageList(pageIndex), [&](CInkStroke* s) {
        if (s->m_bSelected && (!levelOnly || s->m_nZIndex == zLevel))
            tag = TagInkStroke;
    });
    return tag;
}

void CInkStrokePage::ClearSelectionFlags(int pageIndex)
{
    ForEachStroke(GetPageList(pageIndex), [](CInkStroke* s) {
        s->m_bMarkersShown = 0;
        s->m_bSelected = 0;
        s->m_bPreSelected = 0;
    });
}

void CInkStrokePage::DeselectStrokes(int pageIndex, HDC hdc)
{
    ForEachStroke(GetPageList(pageIndex), [&](CInkStroke* s) { s->Deselect(hdc); });
}

void CInkStrokePage::SetStrokesChanged(int pageIndex, int value)
{
    ForEachStroke(GetPageList(pageIndex), [&](CInkStroke* s) { s->m_bChanged[0] = value; });
}

bool CInkStrokePage::AnyStrokeChanged(int pageIndex) const
{
    bool any = false;
    ForEachStroke(GetPageList(pageIndex), [&](CInkStroke* s) { any = any || s->m_bChanged[0] != 0; });
    return any;
}

void CInkStrokePage::SetAvoidWhite(int pageIndex, int value)
{
    ForEachStroke(GetPageList(pageIndex), [&](CInkStroke* s) { s->m_bAvoidWhite = value ? 1 : 0; });
}

int CInkStrokePage::GetZRange(int pageIndex, int& low) const
{
    int high = 0;
    low = 999999;
    ForEachStroke(GetPageList(pageIndex), [&](CInkStroke* s) {
        if (!s->IsPresent())
            return;
        if (s->m_nZIndex > high)
            high = s->m_nZIndex;
        if (s->m_nZIndex < low)
            low = s->m_nZIndex;
    });
    return high;
}
