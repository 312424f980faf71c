// The interactive side of pictures: the XOR selection frame, click selection,
// hit tests, removal under an undo stamp and the operations by which undo and
// redo bring pictures back, and moving, resizing, turning and placing.
#include "CanvasImagePage.h"

#include "BoardValues.h"
#include "GlobalState.h"
#include "PageRecord.h"
#include "RectFitting.h"
#include "Roles.h"
#include "SelectionMarkers.h"
#include "TurnedFrame.h"
#include "ViewState.h"

#include <cstdlib>

namespace {

// Press and release this far apart (in x or y) are a drag, not a click.
const int kClickSlop = 15;

bool IsResizeHandle(int handle)
{
    return handle >= 150 && handle <= 163;
}

int TrackedFrameSize(bool wantWidth)
{
    return Roles::Board().GetTrackedFrameSize(wantWidth);
}

template <class F> void ForEachImage(const CCanvasImageList* list, F f)
{
    for (CCanvasImage* p = list != nullptr ? list->GetHead() : nullptr; p != nullptr; p = p->m_pNext)
        f(p);
}

} // namespace

// ---------------------------------------------------------------------------
// One picture

void CCanvasImage::SetSelected(int select)
{
    m_bSelected = (select && !IsBackground()) ? 1 : 0;
}

void CCanvasImage::ClearSelection()
{
    m_bFrameShown = 0;
    m_bSelected = 0;
}

void CCanvasImage::DrawXorFrame(HDC hdc) const
{
    RECT z;
    GetRect(z, 0);
    POINT leader;
    GetLeaderLineEnd(leader);
    DrawXorSelectionFrame(hdc, z.left, z.top, z.right, z.bottom, leader.x, leader.y, m_nHandleStyle, 1);
}

void CCanvasImage::DrawSelectionFrame(HDC hdc)
{
    if (!IsBoardVisible() || !m_bSelected || hdc == nullptr)
        return;
    // The frame is XOR: a frame still shown is drawn once more to take it away.
    if (m_bFrameShown)
        DrawXorFrame(hdc);
    DrawXorFrame(hdc);
    m_bFrameShown = 1;
}

void CCanvasImage::EraseSelectionFrame(HDC hdc, int erase)
{
    if (!IsBoardVisible())
        return;
    if (erase && m_bFrameShown && hdc != nullptr)
        DrawXorFrame(hdc);
    m_bFrameShown = 0;
}

void CCanvasImage::Deselect(HDC hdc)
{
    if (m_bFrameShown)
        EraseSelectionFrame(hdc, 1);
    m_bSelected = 0;
    m_bFrameShown = 0;
}

// Both mark the picture changed, so that the page is saved in its new state.
void CCanvasImage::Remove()
{
    m_bExists = 0;
    m_bFrameShown = 0;
    m_bPreSelected = 0;
    m_bSelected = 0;
    SetChanged();
}

void CCanvasImage::Restore(int select)
{
    m_bExists = 1;
    m_bFrameShown = 0;
    m_bPreSelected = 0;
    SetSelected(select);
    SetChanged();
}

int CCanvasImage::RemoveFiltered(int stamp, HDC hdc, int quiet, int which, int layerNumber, int selectedOnly)
{
    if (IsBackground() != (which == PicturesBackground))
        return 0;
    if (!HasData() || m_bExists != 1 || m_nRemoveStamp < 0)
        return 0;
    if (selectedOnly && (!m_bSelected || m_bLocked))
        return 0;
    if (m_nStickyId != BoardStickyState.editingStickyId)
        return 0;
    if (layerNumber > 0 && !IsBackground() && TestFlagBit(m_nLayerBits, layerNumber) <= 0)
        return 0;
    SetChanged();
    if (quiet)
    {
        m_bFrameShown = 0;
        m_bSelected = 0;
        m_bPreSelected = 0;
    }
    else if (m_bSelected)
    {
        Deselect(hdc);
    }
    m_bExists = 0;
    m_nRemoveStamp = stamp;
    return 1;
}

void CCanvasImage::SetExistsByStamp(int stamp, int exists)
{
    // Set-up pictures carry 0 and empty slots -1: neither is a removal's stamp.
    if (stamp <= 0 || m_nRemoveStamp != stamp)
        return;
    m_bFrameShown = 0;
    m_bSelected = 0;
    m_bPreSelected = 0;
    m_bExists = exists;
    SetChanged();
}

void CCanvasImage::ForgetStamp()
{
    if (m_nRemoveStamp > 0)
        m_nRemoveStamp = 0;
}

int CCanvasImage::GetSelectionTag() const
{
    return m_bSelected ? TagPicture : 0;
}

int CCanvasImage::HitLevel(int x, int y) const
{
    RECT z;
    GetRect(z, 0);
    return (x >= z.left && x <= z.right && y >= z.top && y <= z.bottom) ? m_nZIndex : 0;
}

bool CCanvasImage::HitFrame(int x, int y, int edge, int margin) const
{
    RECT z;
    GetRect(z, 0);
    InflateRect(&z, margin, margin);
    const int width = ZoomValue(m_nUnrotatedWidth) + 2 * margin;
    const int height = ZoomValue(m_nUnrotatedHeight) + 2 * margin;
    return HitTestTurnedEdge(z.left, z.top, z.right, z.bottom, x, y, m_nAngle, width, height, edge,
                             BoardSelectionState.handleSize) != 0;
}

void CCanvasImage::SaveExactRect()
{
    m_dExactRect[0] = m_rcRect.left;
    m_dExactRect[1] = m_rcRect.top;
    m_dExactRect[2] = m_rcRect.right;
    m_dExactRect[3] = m_rcRect.bottom;
}

int CCanvasImage::Resize(const RECT& newRect, int mode, int angle, int storedUnits)
{
    if ((mode != 0 && mode != 1) || (mode == 1 && !m_bSelected))
        return 0;
    const RECT old = m_rcRect;
    const int oldAngle = m_nAngle, oldWidth = m_nUnrotatedWidth, oldHeight = m_nUnrotatedHeight;
    if (storedUnits)
        m_rcRect = newRect;
    else
        m_rcRect = RECT{UnzoomValue(newRect.left), UnzoomValue(newRect.top), UnzoomValue(newRect.right),
                        UnzoomValue(newRect.bottom)};
    SaveExactRect();
    BoardResizeState.angleBefore = oldAngle;
    BoardResizeState.widthBefore = oldWidth;
    BoardResizeState.heightBefore = oldHeight;
    SetChanged();

    const int newW = m_rcRect.right - m_rcRect.left, newH = m_rcRect.bottom - m_rcRect.top;
    const int oldW = old.right - old.left, oldH = old.bottom - old.top;
    if (newW <= 0 || newH <= 0 || oldW <= 0 || oldH <= 0)
        return 0;

    if (angle >= 0 && angle != m_nAngle)
    {
        m_nAngle = angle;
        m_nPendingRotation = 0;
    }
    else if (!IsResizeHandle(BoardResizeState.currentHandle))
    {
        m_nUnrotatedWidth = m_nUnrotatedWidth * newW / oldW;
        m_nUnrotatedHeight = m_nUnrotatedHeight * newH / oldH;
    }
    else
    {
        // A turned picture's own size follows the frame being dragged.
        const int w = UnzoomValue(TrackedFrameSize(true));
        const int h = UnzoomValue(TrackedFrameSize(false));
        if (w > 0 && h > 0)
        {
            m_nUnrotatedWidth = w;
            m_nUnrotatedHeight = h;
        }
    }
    BoardResizeState.angleAfter = m_nAngle;
    BoardResizeState.widthAfter = m_nUnrotatedWidth;
    BoardResizeState.heightAfter = m_nUnrotatedHeight;

    if (gnDrawPhase == 2)
    {
        // A drag only previews: drawn at the new geometry, then put back.
        HDC dc = Roles::Board().GetDrawingDC();
        Draw(dc, 0);
        m_rcRect = old;
        SaveExactRect();
        m_nAngle = oldAngle;
        m_nUnrotatedWidth = oldWidth;
        m_nUnrotatedHeight = oldHeight;
    }
    return 1;
}

void CCanvasImage::SetGeometry(const RECT& rect, const RECT& values)
{
    m_rcRect = rect;
    SaveExactRect();
    if (values.left >= 0)
        m_nAngle = values.left;
    if (values.top >= 0)
        m_nUnrotatedWidth = values.top;
    if (values.right >= 0)
        m_nUnrotatedHeight = values.right;
    SetChanged();
}

void CCanvasImage::Place(HDC hdc, int left, int top, int right, int bottom, int ignored, int angle, int mode)
{
    (void)ignored;
    RECT r = {left, top, right, bottom};
    if (mode == 2)
    {
        const int w = m_rcRect.right - m_rcRect.left, h = m_rcRect.bottom - m_rcRect.top;
        r.left = SnapToGridX(left - w / 2);
        r.top = SnapToGridY(top - h / 2);
        r.right = r.left + w;
        r.bottom = r.top + h;
        m_bExists = 1;
    }
    const int oldAngle = m_nAngle;
    Resize(r, 0, angle, 1);
    Draw(hdc, 0);
    m_nAngle = oldAngle;
}

void CCanvasImage::GetLeaderLineEnd(POINT& point) const
{
    if (m_nLeaderWidth > 0)
        point = POINT{ZoomValue(m_nLeaderEndX), ZoomValue(m_nLeaderEndY)};
    else
        point = POINT{-1000, -1000};
}

int CCanvasImage::SetLeaderLineEnd(const POINT& point)
{
    if (m_bSelected)
    {
        m_nLeaderEndX = UnzoomValue(point.x);
        m_nLeaderEndY = UnzoomValue(point.y);
    }
    return m_nCalloutId;
}

void CCanvasImage::SetLeaderLineEndAt(const POINT& point)
{
    m_nLeaderEndX = point.x;
    m_nLeaderEndY = point.y;
    SetChanged();
}

int CCanvasImage::SetHandleStyle(int style)
{
    if (!m_bSelected)
        return -1;
    if (style >= 0)
        m_nHandleStyle = style;
    return m_nHandleStyle;
}

// ---------------------------------------------------------------------------
// One page's list

void CCanvasImageList::SelectImageAtPoint(HDC hdc, int downX, int downY, int upX, int upY, int margin)
{
    if (GetHead() == nullptr)
        return;
    ForEachImage(this, [&](CCanvasImage* p) { p->Deselect(hdc); });
    if (std::abs(downX - upX) >= kClickSlop || std::abs(downY - upY) >= kClickSlop)
        return;
    CCanvasImage* winner = nullptr;
    ForEachImage(this, [&](CCanvasImage* p) {
        if (!p->IsActive() || p->IsBackground() || !p->HitFrame(downX, downY, 0, margin))
            return;
        // The top one wins; at equal z the later one, which lies over it.
        if (winner == nullptr || p->m_nZIndex >= winner->m_nZIndex)
            winner = p;
    });
    if (winner != nullptr)
        winner->SetSelected(1);
}

int CCanvasImageList::HitTest(int x, int y, int action, int level, int useLevel, int hitMode)
{
    CCanvasImage* found = nullptr;
    int position = -1;
    int i = 0;
    for (CCanvasImage* p = GetHead(); p != nullptr; p = p->m_pNext, ++i)
    {
        if (!p->IsActive() || (useLevel && p->m_nZIndex != level) || !p->HitFrame(x, y, hitMode, 0))
            continue;
        if (useLevel || (!p->IsBackground() && (found == nullptr || p->m_nZIndex >= found->m_nZIndex)))
        {
            found = p;
            position = i;
        }
    }
    const int miss = hitMode == 10 ? -1 : 0;
    if (found == nullptr || found->IsBackground())
        return miss;
    const int n = position + 1;
    switch (action)
    {
    case 1:
        found->SetSelected(1);
        BoardSelectionState.pickedGroup =
            found->m_nStickyId == BoardStickyState.editingStickyId ? found->m_nGroupId : 0;
        return n;
    case 2:
        return found->m_bSelected;
    case 3:
        found->SetSelected(0);
        return n;
    case 4:
        if (found->m_nStickyId != BoardStickyState.editingStickyId)
            return 0;
        if (!found->m_bSelected)
        {
            found->m_bPicked = 1;
            BoardSelectionState.pickedGroup = found->m_nGroupId;
        }
        return n;
    case 5:
        found->SetSelected(1);
        return 0;
    case 6:
        return found->m_bLocked ? 0 : n;
    case 7:
        found->SetSelected(1);
        return n;
    default:
        return n;
    }
}

// ---------------------------------------------------------------------------
// The collection

void CCanvasImagePage::SelectImageAtPoint(int pageIndex, HDC hdc, int downX, int downY, int upX, int upY, int margin)
{
    if (CCanvasImageList* list = GetPageList(pageIndex))
        list->SelectImageAtPoint(hdc, downX, downY, upX, upY, margin);
}

void CCanvasImagePage::DeselectAll(int pageIndex, HDC hdc)
{
    ForEachImage(GetPageList(pageIndex), [&](CCanvasImage* p) { p->Deselect(hdc); });
}

void CCanvasImagePage::ClearSelection(int pageIndex)
{
    ForEachImage(GetPageList(pageIndex), [](CCanvasImage* p) { p->ClearSelection(); });
}

bool CCanvasImagePage::GetSelectedBounds(int pageIndex, RECT& rect, POINT& leaderEnd) const
{
    bool any = false;
    ForEachImage(GetPageList(pageIndex), [&](CCanvasImage* p) {
        if (!p->m_bSelected)
            return;
        RECT r;
        p->GetRect(r, 0);
        if (!any)
        {
            rect = r;
            any = true;
        }
        else
        {
            rect.left = r.left < rect.left ? r.left : rect.left;
            rect.top = r.top < rect.top ? r.top : rect.top;
            rect.right = r.right > rect.right ? r.right : rect.right;
            rect.bottom = r.bottom > rect.bottom ? r.bottom : rect.bottom;
        }
        p->GetLeaderLineEnd(leaderEnd);
    });
    return any;
}

int CCanvasImagePage::GetSelectedCount(int pageIndex) const
{
    int count = 0;
    ForEachImage(GetPageList(pageIndex), [&](CCanvasImage* p) { count += p->m_bSelected ? 1 : 0; });
    return count;
}

int CCanvasImagePage::GetSelectedIndex(int pageIndex) const
{
    int i = 0;
    for (CCanvasImage* p = GetImage(pageIndex, 0); p != nullptr; p = p->m_pNext, ++i)
    {
        if (p->m_bSelected)
            return i;
    }
    return -1;
}

void CCanvasImagePage::DrawSelectionFrames(int pageIndex, HDC hdc)
{
    const CSelectionMarksPass pass;
    ForEachImage(GetPageList(pageIndex), [&](CCanvasImage* p) { p->DrawSelectionFrame(hdc); });
}

void CCanvasImagePage::EraseSelectionFrames(int pageIndex, HDC hdc, int erase)
{
    const CSelectionMarksPass pass;
    ForEachImage(GetPageList(pageIndex), [&](CCanvasImage* p) { p->EraseSelectionFrame(hdc, erase); });
}

int CCanvasImagePage::HitTest(int pageIndex, int x, int y, int action, int level, int useLevel, int hitMode)
{
    if (BoardStickyState.editingStickyId > 0)
        return 0;
    CCanvasImageList* list = GetPageList(pageIndex);
    if (list == nullptr)
        return hitMode == 10 ? -1 : 0;
    return list->HitTest(x, y, action, level, useLevel, hitMode);
}

int CCanvasImagePage::GetSelectionTag(int pageIndex, int level, int useLevel) const
{
    for (CCanvasImage* p = GetImage(pageIndex, 0); p != nullptr; p = p->m_pNext)
    {
        if (useLevel && p->m_nZIndex != level)
            continue;
        if (int tag = p->GetSelectionTag())
            return tag;
    }
    return 0;
}

int CCanvasImagePage::GetSelectedImageSize(int pageIndex, int& width, int& height) const
{
    for (CCanvasImage* p = GetImage(pageIndex, 0); p != nullptr; p = p->m_pNext)
    {
        if (p->m_bSelected)
            return p->GetSize(width, height, 1);
    }
    return -1;
}

int CCanvasImagePage::SetHandleStyle(int pageIndex, int style)
{
    CCanvasImageList* list = GetPageList(pageIndex);
    if (list == nullptr)
        return 0;
    int last = 0;
    ForEachImage(list, [&](CCanvasImage* p) {
        const int value = p->SetHandleStyle(style);
        if (p->m_bSelected)
            last = value;
    });
    SetModified(pageIndex);
    return last;
}

void CCanvasImagePage::SetLeaderLineEnd(int pageIndex, const POINT& point)
{
    CCanvasImageList* list = GetPageList(pageIndex);
    if (list == nullptr)
        return;
    ForEachImage(list, [&](CCanvasImage* p) { p->SetLeaderLineEnd(point); });
    SetModified(pageIndex);
}

void CCanvasImagePage::SetLeaderLineEndAt(int pageIndex, int n, const POINT& point)
{
    CCanvasImage* p = GetImage(pageIndex, n);
    if (p == nullptr)
        return;
    p->SetLeaderLineEndAt(point);
    SetModified(pageIndex);
}

int CCanvasImagePage::GetCalloutIdAt(int pageIndex, int x, int y) const
{
    int best = 0;
    int callout = 0;
    ForEachImage(GetPageList(pageIndex), [&](CCanvasImage* p) {
        if (p->IsAbsent())
            return;
        const int level = p->HitLevel(x, y);
        if (level > best)
        {
            best = level;
            callout = p->m_nCalloutId;
        }
    });
    return callout;
}

void CCanvasImagePage::GetSelectedImageRect(int pageIndex, RECT& rect, int mode) const
{
    for (CCanvasImage* p = GetImage(pageIndex, 0); p != nullptr; p = p->m_pNext)
    {
        if (p->m_bSelected)
        {
            p->GetRect(rect, mode);
            return;
        }
    }
}

void CCanvasImagePage::SelectImage(int pageIndex, int n)
{
    if (CCanvasImage* p = GetImage(pageIndex, n))
        p->SetSelected(1);
}

int CCanvasImagePage::RemoveImages(int pageIndex, int stamp, HDC hdc, int quiet, int layerNumber, int selectedOnly)
{
    CCanvasImageList* list = GetPageList(pageIndex);
    if (list == nullptr)
        return 0;
    int removed = 0;
    ForEachImage(list, [&](CCanvasImage* p) {
        removed += p->RemoveFiltered(stamp, hdc, quiet, PicturesForeground, layerNumber, selectedOnly);
    });
    SetModified(pageIndex);
    return removed;
}

int CCanvasImagePage::RemoveBackgroundImage(int pageIndex, int stamp, HDC hdc, int quiet)
{
    CCanvasImageList* list = GetPageList(pageIndex);
    if (list == nullptr)
        return -1;
    int last = -1;
    int i = 0;
    for (CCanvasImage* p = list->GetHead(); p != nullptr; p = p->m_pNext, ++i)
    {
        if (p->RemoveFiltered(stamp, hdc, quiet, PicturesBackground, 0, 0))
            last = i;
    }
    SetModified(pageIndex);
    return last;
}

void CCanvasImagePage::SetExistsByStamp(int pageIndex, int stamp, int exists)
{
    CCanvasImageList* list = GetPageList(pageIndex);
    if (list == nullptr)
        return;
    ForEachImage(list, [&](CCanvasImage* p) { p->SetExistsByStamp(stamp, exists); });
    SetModified(pageIndex);
}

void CCanvasImagePage::RestoreImage(int pageIndex, int n, int select)
{
    CCanvasImage* p = n >= 0 ? GetImage(pageIndex, n) : nullptr;
    if (p == nullptr)
        return;
    p->Restore(select);
    SetModified(pageIndex);
}

void CCanvasImagePage::RemoveImage(int pageIndex, int n)
{
    CCanvasImage* p = n >= 0 ? GetImage(pageIndex, n) : nullptr;
    if (p == nullptr)
        return;
    p->Remove();
    SetModified(pageIndex);
}

void CCanvasImagePage::MoveSelectedImages(int pageIndex, const RECT& newRect, int mode, int angle, int storedUnits)
{
    CCanvasImageList* list = GetPageList(pageIndex);
    if (list == nullptr)
        return;
    // Slots without data (the open slot among them) take part in nothing.
    ForEachImage(list, [&](CCanvasImage* p) {
        if (p->HasData())
            p->Resize(newRect, mode, angle, storedUnits);
    });
    SetModified(pageIndex);
}

void CCanvasImagePage::SetImageGeometry(int pageIndex, int n, const RECT& rect, const RECT& values)
{
    CCanvasImage* p = GetImage(pageIndex, n);
    if (p == nullptr)
        return;
    p->SetGeometry(rect, values);
    SetModified(pageIndex);
}

void CCanvasImagePage::PlaceImage(int pageIndex, int n, HDC hdc, int left, int top, int right, int bottom, int ignored,
                                  int angle, int mode)
{
    CCanvasImage* p = GetImage(pageIndex, n == -1 ? 0 : n);
    if (p != nullptr)
        p->Place(hdc, left, top, right, bottom, ignored, angle, mode);
}
