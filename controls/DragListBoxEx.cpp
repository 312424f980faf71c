#include "DragListBoxEx.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CDragListBoxEx, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

HCURSOR DragCursor()
{
    HCURSOR hCursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(CDragListBoxEx::DLB_DRAG_CURSOR));
    // Without the program's cursor the arrow, never no cursor at all.
    return hCursor != NULL ? hCursor : ::LoadCursorA(NULL, IDC_ARROW);
}

} // namespace

CDragListBoxEx::CDragListBoxEx()
    : m_nDragState(DRAG_IDLE), m_ptDown(0, 0), m_nScrollDir(0), m_nTimerId(0), m_bDeferredSel(FALSE),
      m_nMarkerIndex(-1), m_nLastTop(-1)
{
}

void CDragListBoxEx::CollectItemNames()
{
    m_strNames.RemoveAll();
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
    {
        CString text;
        GetText(i, text);
        // Past the "%4d : " prefix.
        m_strNames.Add(text.GetLength() > 7 ? text.Mid(7) : CString());
    }
}

void CDragListBoxEx::Renumber()
{
    CollectItemNames();
    ResetContent();
    for (INT_PTR i = 0; i < m_strNames.GetSize(); ++i)
    {
        CString text;
        text.Format("%4d : %s", (int)i + 1, (LPCSTR)m_strNames[i]);
        AddString(text);
    }
}

void CDragListBoxEx::NotifyParent(int nCode)
{
    CWnd* pParent = GetParent();
    if (pParent != NULL)
        pParent->PostMessage(WM_COMMAND, (WPARAM)nCode, 0);
}

BOOL CDragListBoxEx::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN)
    {
        switch (pMsg->wParam)
        {
        case VK_ESCAPE:
            if (m_nDragState != DRAG_IDLE)
            {
                CPoint pt;
                ::GetCursorPos(&pt);
                AbortDrag(pt);
                return TRUE;
            }
            break;
        case VK_RETURN:
            // Never the dialog's default button.
            return TRUE;
        case VK_UP:
        case VK_DOWN:
            NotifyParent(DLB_SELCHANGED);
            break;
        }
    }
    return CListBox::PreTranslateMessage(pMsg);
}

void CDragListBoxEx::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_nDragState != DRAG_IDLE)
    {
        Default();
        return;
    }
    m_nDragState = DRAG_PENDING;
    m_ptDown = point;
    SetCapture();
    // A press on a multiple selection keeps it for a drag; a plain click
    // selects on release.
    m_bDeferredSel =
        (GetStyle() & LBS_EXTENDEDSEL) != 0 && GetSelCount() >= 2 && (nFlags & (MK_SHIFT | MK_CONTROL)) == 0;
    if (m_bDeferredSel)
        SetFocus();
    else
        Default();
}

void CDragListBoxEx::OnMouseMove(UINT nFlags, CPoint point)
{
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    if (m_nDragState == DRAG_PENDING)
    {
        if (nFlags & (MK_SHIFT | MK_CONTROL))
        {
            Default();
            return;
        }
        if (std::abs(point.x - m_ptDown.x) > ::GetSystemMetrics(SM_CXDRAG) ||
            std::abs(point.y - m_ptDown.y) > ::GetSystemMetrics(SM_CYDRAG))
        {
            if (PickUpItems(ptScreen))
                m_nDragState = DRAG_MOVING;
            else
                FinishDrag();
        }
        return;
    }
    if (m_nDragState == DRAG_MOVING)
    {
        TrackDrag(ptScreen);
        return;
    }
    Default();
}

void CDragListBoxEx::OnLButtonUp(UINT, CPoint point)
{
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    if (m_nDragState == DRAG_PENDING)
    {
        if (m_bDeferredSel)
        {
            SetSel(-1, FALSE);
            BOOL bOutside = TRUE;
            UINT nIndex = ItemFromPoint(point, bOutside);
            if (!bOutside)
                SetSel((int)nIndex, TRUE);
            NotifyParent(DLB_SELCHANGED);
        }
        FinishDrag();
        return;
    }
    if (m_nDragState == DRAG_MOVING)
    {
        NotifyParent(DLB_DROPPED);
        FinishDrag();
        DropItems(ptScreen);
        return;
    }
    Default();
}

void CDragListBoxEx::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != DLB_SCROLL_TIMER)
    {
        Default();
        return;
    }
    if (m_nScrollDir == 0)
        return;
    int nNewTop = GetTopIndex() + m_nScrollDir;
    if (nNewTop == m_nLastTop)
        return;
    if (m_nMarkerIndex >= 0)
        ShowDropMarker(m_nMarkerIndex, FALSE);
    m_nMarkerIndex = -1;
    SetTopIndex(nNewTop);
    if (!IsSorted())
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        m_nMarkerIndex = DropIndexAt(pt);
        ShowDropMarker(m_nMarkerIndex, TRUE);
    }
    m_nLastTop = nNewTop;
}

void CDragListBoxEx::OnDestroy()
{
    FinishDrag();
    Default();
}

BOOL CDragListBoxEx::PickUpItems(CPoint)
{
    m_nMarkerIndex = -1;
    m_nLastTop = -1;
    m_nDragState = DRAG_STARTING;
    // Ends the list box's own click tracking (which lets the capture go).
    SendMessage(WM_LBUTTONUP, 0, 0);
    if (::GetCapture() != m_hWnd)
        SetCapture();
    return TRUE;
}

void CDragListBoxEx::AbortDrag(CPoint)
{
    FinishDrag();
}

void CDragListBoxEx::ClearDropMarker()
{
    if (m_nTimerId != 0)
    {
        KillTimer(m_nTimerId);
        m_nTimerId = 0;
    }
    m_nScrollDir = 0;
    // A list that shows another list's drag starts its steps afresh.
    m_nLastTop = -1;
    if (m_nMarkerIndex >= 0)
        ShowDropMarker(m_nMarkerIndex, FALSE);
    m_nMarkerIndex = -1;
}

void CDragListBoxEx::FinishDrag()
{
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    ClearDropMarker();
    m_nDragState = DRAG_IDLE;
    m_bDeferredSel = FALSE;
}

void CDragListBoxEx::TrackDrag(CPoint ptScreen)
{
    CPoint ptClient = ptScreen;
    ScreenToClient(&ptClient);
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcFirst;
    int h = GetItemRect(0, &rcFirst) != LB_ERR ? rcFirst.Height() : GetItemHeight(0);
    if (ptClient.y < rcClient.top + h)
        m_nScrollDir = -1;
    else if (ptClient.y >= rcClient.bottom - h)
        m_nScrollDir = 1;
    else
        m_nScrollDir = 0;
    // The timer keeps running at direction 0; its steps then do nothing.
    if (m_nScrollDir != 0 && m_nTimerId == 0)
        m_nTimerId = SetTimer(DLB_SCROLL_TIMER, DLB_SCROLL_MS);

    if (!IsSorted())
    {
        int nIndex = DropIndexAt(ptScreen);
        if (nIndex != m_nMarkerIndex)
        {
            if (m_nMarkerIndex >= 0)
                ShowDropMarker(m_nMarkerIndex, FALSE);
            ShowDropMarker(nIndex, TRUE);
            m_nMarkerIndex = nIndex;
        }
    }

    ::SetCursor(::WindowFromPoint(ptScreen) == m_hWnd ? DragCursor() : ::LoadCursorA(NULL, IDC_NO));
}

int CDragListBoxEx::DropIndexAt(CPoint ptScreen)
{
    const int count = GetCount();
    if (count <= 0)
        return 0;
    CRect rcFirst;
    GetItemRect(0, &rcFirst);
    // Half an item down: the upper half of an item inserts before it, the
    // lower half after it.
    CPoint pt = ptScreen;
    pt.y += rcFirst.Height() / 2;
    ScreenToClient(&pt);
    BOOL bOutside = TRUE;
    int nIndex = (int)ItemFromPoint(pt, bOutside);
    if (nIndex != count - 1)
        return nIndex;
    CRect rcLast;
    GetItemRect(count - 1, &rcLast);
    if (bOutside || pt.y >= rcLast.bottom)
        return count;
    return count - 1;
}

void CDragListBoxEx::ShowDropMarker(int nIndex, BOOL bShow)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const int count = GetCount();
    CRect rcItem;
    int y = rcClient.top;
    if (nIndex < count)
    {
        if (GetItemRect(nIndex, &rcItem) != LB_ERR)
            y = rcItem.top;
    }
    else if (count > 0 && GetItemRect(count - 1, &rcItem) != LB_ERR)
    {
        y = rcItem.bottom;
    }
    if (y > rcClient.bottom - 1)
        y = rcClient.bottom - 1;

    // The triangles point at the line from outside the client area: their
    // tips touch the list's edges and their bodies lie on the parent.
    POINT triangles[2][3] = {
        {{rcClient.left, y}, {rcClient.left - 9, y + 9}, {rcClient.left - 9, y - 9}},
        {{rcClient.right, y}, {rcClient.right + 9, y + 9}, {rcClient.right + 9, y - 9}},
    };
    const CRect boxes[2] = {
        CRect(rcClient.left - 9, y - 9, rcClient.left + 1, y + 10),
        CRect(rcClient.right, y - 9, rcClient.right + 10, y + 10),
    };
    CWnd* pParent = GetParent();
    const COLORREF red = RGB(255, 0, 0);

    if (bShow)
    {
        // Pending paints first (a scroll step leaves one): they would wipe the marker.
        UpdateWindow();
        if (pParent != NULL)
            pParent->UpdateWindow();
        HDC hdc = ::GetDC(m_hWnd);
        HPEN hPen = ::CreatePen(PS_DOT, 1, red);
        HGDIOBJ hOldPen = ::SelectObject(hdc, hPen);
        int oldMode = ::SetBkMode(hdc, TRANSPARENT);
        ::MoveToEx(hdc, rcClient.left, y, NULL);
        ::LineTo(hdc, rcClient.right, y);
        ::SetBkMode(hdc, oldMode);
        ::SelectObject(hdc, hOldPen);
        ::DeleteObject(hPen);
        ::ReleaseDC(m_hWnd, hdc);

        if (pParent != NULL)
        {
            HDC hdcParent = ::GetDC(pParent->m_hWnd);
            // Beside the list, never over its frame, which the parent does not repaint.
            CRect rcWindow;
            GetWindowRect(&rcWindow);
            pParent->ScreenToClient(&rcWindow);
            ::ExcludeClipRect(hdcParent, rcWindow.left, rcWindow.top, rcWindow.right, rcWindow.bottom);
            HBRUSH hBrush = ::CreateSolidBrush(red);
            for (POINT* pts : triangles)
            {
                POINT mapped[3] = {pts[0], pts[1], pts[2]};
                ::MapWindowPoints(m_hWnd, pParent->m_hWnd, mapped, 3);
                HRGN hRgn = ::CreatePolygonRgn(mapped, 3, ALTERNATE);
                if (hRgn != NULL)
                {
                    ::FillRgn(hdcParent, hRgn, hBrush);
                    ::DeleteObject(hRgn);
                }
            }
            ::DeleteObject(hBrush);
            ::ReleaseDC(pParent->m_hWnd, hdcParent);
        }
        return;
    }

    CRect rcLine(rcClient.left, y, rcClient.right, y + 1);
    RedrawWindow(&rcLine, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (pParent != NULL)
    {
        for (const CRect& box : boxes)
        {
            CRect rc = box;
            ::MapWindowPoints(m_hWnd, pParent->m_hWnd, (LPPOINT)&rc, 2);
            pParent->RedrawWindow(&rc, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
    }
}

void CDragListBoxEx::DropItems(CPoint ptScreen)
{
    if (IsSorted())
        return;
    int nIndex = DropIndexAt(ptScreen);
    int nTop = GetTopIndex();
    CStringArray texts;
    CDWordArray data;
    TakeSelection(texts, data, nIndex, TRUE);
    InsertItems(texts, data, nIndex);
    Renumber();
    // Renumbering refills the list; the view stays where it was.
    SetTopIndex(nTop);
}

void CDragListBoxEx::TakeSelection(CStringArray& texts, CDWordArray& data, int& nDropIndex, BOOL bDelete)
{
    CArray<int, int> selected;
    if (IsMultiSelect())
    {
        int n = GetSelCount();
        if (n > 0)
        {
            selected.SetSize(n);
            n = GetSelItems(n, selected.GetData());
            selected.SetSize(n > 0 ? n : 0);
        }
    }
    else
    {
        int nSel = GetCurSel();
        if (nSel != LB_ERR)
            selected.Add(nSel);
    }
    texts.SetSize(selected.GetSize());
    data.SetSize(selected.GetSize());
    for (INT_PTR k = selected.GetSize() - 1; k >= 0; --k)
    {
        int nIndex = selected[k];
        GetText(nIndex, texts[k]);
        data[k] = GetItemData(nIndex);
        if (bDelete)
        {
            DeleteString((UINT)nIndex);
            if (nIndex < nDropIndex)
                --nDropIndex;
        }
    }
}

void CDragListBoxEx::InsertItems(const CStringArray& texts, const CDWordArray& data, int nIndex)
{
    const BOOL bMulti = IsMultiSelect();
    if (bMulti)
        SetSel(-1, FALSE);
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
    {
        int n = IsSorted() ? AddString(texts[i]) : InsertString(nIndex + (int)i, texts[i]);
        if (n < 0)
            continue;
        if (i < data.GetSize())
            SetItemData(n, data[i]);
        if (bMulti)
            SetSel(n, TRUE);
        else
            SetCurSel(n);
    }
}
