#include "EditItem.h"

BEGIN_MESSAGE_MAP(CEditItem, CEdit)
    ON_WM_CREATE()
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CEditItem::CEditItem(int nItem, int nSubItem, LPCSTR lpszInitText)
    : m_nItem(nItem), m_nSubItem(nSubItem), m_strInitText(lpszInitText), m_bCancel(FALSE)
{
}

BOOL CEditItem::PreTranslateMessage(MSG* pMsg)
{
    // Enter, Esc, Delete and Ctrl shortcuts are the editor's, not the dialog's.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE ||
                                        pMsg->wParam == VK_DELETE || ::GetKeyState(VK_CONTROL) < 0))
    {
        ::TranslateMessage(pMsg);
        ::DispatchMessageA(pMsg);
        return TRUE;
    }
    return CEdit::PreTranslateMessage(pMsg);
}

int CEditItem::OnCreate(LPCREATESTRUCT)
{
    if (Default() == -1)
        return -1;
    SendMessage(WM_SETFONT, GetParent()->SendMessage(WM_GETFONT), FALSE);
    SetWindowText(m_strInitText);
    SetFocus();
    SetSel(0, 0);
    return 0;
}

void CEditItem::OnChar(UINT nChar, UINT, UINT)
{
    if (nChar == VK_ESCAPE)
    {
        m_bCancel = TRUE;
        GetParent()->SetFocus();
        return;
    }
    if (nChar == VK_RETURN)
    {
        GetParent()->SetFocus();
        return;
    }
    Default();
    FitToText();
}

void CEditItem::FitToText()
{
    CWnd* pList = GetParent();
    CString text;
    GetWindowText(text);
    HDC hdc = ::GetDC(m_hWnd);
    HFONT hFont = (HFONT)pList->SendMessage(WM_GETFONT);
    HGDIOBJ hOld = hFont != NULL ? ::SelectObject(hdc, hFont) : NULL;
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(hdc, text, text.GetLength(), &size);
    if (hOld != NULL)
        ::SelectObject(hdc, hOld);
    ::ReleaseDC(m_hWnd, hdc);

    CRect rc;
    GetWindowRect(&rc);
    pList->ScreenToClient(&rc);
    if (size.cx + 5 <= rc.Width())
        return;
    CRect rcList;
    pList->GetClientRect(&rcList);
    rc.right = rc.left + size.cx + 5;
    if (rc.right > rcList.right)
        rc.right = rcList.right;
    MoveWindow(&rc, TRUE);
}

void CEditItem::OnKillFocus(CWnd*)
{
    Default();
    CWnd* pList = GetParent();
    CString text;
    GetWindowText(text);
    NMLVDISPINFOA info = {};
    info.hdr.hwndFrom = pList->m_hWnd;
    info.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
    info.hdr.code = LVN_ENDLABELEDIT;
    info.item.mask = LVIF_TEXT;
    info.item.iItem = m_nItem;
    info.item.iSubItem = m_nSubItem;
    info.item.pszText = m_bCancel ? NULL : text.GetBuffer(0);
    info.item.cchTextMax = m_bCancel ? 0 : text.GetLength();
    CWnd* pOwner = pList->GetParent();
    if (pOwner != NULL)
        pOwner->SendMessage(WM_NOTIFY, (WPARAM)pList->GetDlgCtrlID(), (LPARAM)&info);
    // The object goes with its window: nothing of it may be used after this.
    DestroyWindow();
}

void CEditItem::PostNcDestroy()
{
    delete this;
}
