#include "ComboItem.h"

BEGIN_MESSAGE_MAP(CComboItem, CComboBox)
    ON_WM_CREATE()
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(CBN_CLOSEUP, OnCloseUp)
END_MESSAGE_MAP()

CComboItem::CComboItem(int nItem, int nSubItem, const CStringArray& choices)
    : m_nSubItem(nSubItem), m_nItem(nItem), m_bCancel(FALSE)
{
    m_strChoices.SetSize(0, 10);
    m_strChoices.Copy(choices);
}

BOOL CComboItem::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
    {
        // Esc closes an open drop-down at once, and the focus goes back to
        // the list before the character arrives: mark the cancel first.
        if (pMsg->wParam == VK_ESCAPE)
            m_bCancel = TRUE;
        ::TranslateMessage(pMsg);
        ::DispatchMessageA(pMsg);
        return TRUE;
    }
    return CComboBox::PreTranslateMessage(pMsg);
}

int CComboItem::OnCreate(LPCREATESTRUCT)
{
    if (Default() == -1)
        return -1;
    SendMessage(WM_SETFONT, GetParent()->SendMessage(WM_GETFONT), FALSE);
    for (INT_PTR i = 0; i < m_strChoices.GetSize(); ++i)
        AddString(m_strChoices[i]);
    SetFocus();
    return 0;
}

void CComboItem::OnChar(UINT nChar, UINT, UINT)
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
}

void CComboItem::OnCloseUp()
{
    GetParent()->SetFocus();
}

void CComboItem::OnKillFocus(CWnd*)
{
    int nSel = GetCurSel();
    Default();
    if (nSel != CB_ERR)
    {
        CWnd* pList = GetParent();
        CString text;
        GetWindowText(text);
        NMLVDISPINFOA info = {};
        info.hdr.hwndFrom = pList->m_hWnd;
        info.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
        info.hdr.code = LVN_ENDLABELEDIT;
        info.item.mask = LVIF_TEXT | LVIF_PARAM;
        info.item.iItem = m_nItem;
        info.item.iSubItem = m_nSubItem;
        info.item.pszText = m_bCancel ? NULL : text.GetBuffer(0);
        info.item.cchTextMax = m_bCancel ? 0 : text.GetLength();
        info.item.lParam = (LPARAM)GetItemData(nSel);
        CWnd* pOwner = pList->GetParent();
        if (pOwner != NULL)
            pOwner->SendMessage(WM_NOTIFY, (WPARAM)pList->GetDlgCtrlID(), (LPARAM)&info);
    }
    PostMessage(WM_CLOSE);
}

void CComboItem::PostNcDestroy()
{
    delete this;
}
