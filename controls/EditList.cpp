#include "EditList.h"

#include "ComboItem.h"
#include "EditItem.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CEditList, CListCtrl)
    ON_WM_CREATE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_WM_MEASUREITEM_REFLECT()
    ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
    ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, OnEndLabelEdit)
    ON_NOTIFY_REFLECT(LVN_KEYDOWN, OnListKeyDown)
END_MESSAGE_MAP()

CEditList::CEditList() : m_pfnColumnKind(NULL)
{
    m_strChoices.SetSize(0, 10);
}

BOOL CEditList::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CHILD | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
    return CListCtrl::PreCreateWindow(cs);
}

int CEditList::OnCreate(LPCREATESTRUCT)
{
    if (Default() == -1)
        return -1;
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_CHECKBOXES);
    return 0;
}

LRESULT CEditList::OnSetFont(WPARAM, LPARAM)
{
    LRESULT result = Default();
    // A size change makes the list measure its rows again, now in the new font.
    CRect rc;
    GetWindowRect(&rc);
    WINDOWPOS wp = {};
    wp.hwnd = m_hWnd;
    wp.cx = rc.Width();
    wp.cy = rc.Height();
    wp.flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    SendMessage(WM_WINDOWPOSCHANGED, 0, (LPARAM)&wp);
    return result;
}

void CEditList::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    HFONT hFont = (HFONT)SendMessage(WM_GETFONT);
    LOGFONTA lf;
    if (hFont != NULL && ::GetObjectA(hFont, sizeof(lf), &lf) == (int)sizeof(lf))
        lpMIS->itemHeight = (UINT)std::abs(lf.lfHeight);
}

void CEditList::OnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMITEMACTIVATE* pClick = (const NMITEMACTIVATE*)pNMHDR;
    if (::GetFocus() != m_hWnd)
        SetFocus();
    if (m_pfnColumnKind != NULL)
    {
        int kind = m_pfnColumnKind(pClick->iSubItem);
        if (kind == COLUMN_CHOICE)
            ShowChoiceList(pClick->iItem, pClick->iSubItem);
        else if (kind == COLUMN_TEXT)
            EditSubLabel(pClick->iItem, pClick->iSubItem);
    }
    *pResult = 0;
}

BOOL CEditList::PlaceEditor(int nItem, int nSubItem, CRect& rect)
{
    if (!EnsureVisible(nItem, FALSE))
        return FALSE;
    if (!GetSubItemRect(nItem, nSubItem, LVIR_BOUNDS, rect))
        return FALSE;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rect.left < 0 || rect.left > rcClient.right)
    {
        Scroll(CSize(rect.left, 0));
        rect.left = 0;
    }
    rect.right = rect.left + GetColumnWidth(nSubItem);
    if (rect.right > rcClient.right)
        rect.right = rcClient.right;
    return TRUE;
}

CEdit* CEditList::EditSubLabel(int nItem, int nSubItem)
{
    CRect rect;
    if (!PlaceEditor(nItem, nSubItem, rect))
        return NULL;
    LVCOLUMNA column = {};
    column.mask = LVCF_FMT;
    GetColumn(nSubItem, &column);
    DWORD dwAlign = ES_LEFT;
    if ((column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT)
        dwAlign = ES_RIGHT;
    else if ((column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER)
        dwAlign = ES_CENTER;
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | dwAlign;
    CEditItem* pEdit = new CEditItem(nItem, nSubItem, GetItemText(nItem, nSubItem));
    // A window that was made and failed deleted its object already.
    if (!pEdit->Create(dwStyle, rect, this, IDC_EDIT_ITEM))
        return NULL;
    return pEdit;
}

CComboBox* CEditList::ShowChoiceList(int nItem, int nSubItem)
{
    CRect rect;
    if (!PlaceEditor(nItem, nSubItem, rect))
        return NULL;
    // Room for the drop-down below the cell.
    rect.bottom = rect.top + 31 * rect.Height();
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | CBS_DROPDOWNLIST | CBS_DISABLENOSCROLL;
    CComboItem* pCombo = new CComboItem(nItem, nSubItem, m_strChoices);
    if (!pCombo->Create(dwStyle, rect, this, IDC_COMBO_ITEM))
        return NULL;
    pCombo->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    pCombo->ShowDropDown(TRUE);
    // The choice equal to the cell, not merely starting like it: an empty
    // cell must not come back with the first choice in it.
    int nChoice = pCombo->FindStringExact(-1, GetItemText(nItem, nSubItem));
    if (nChoice != CB_ERR)
        pCombo->SetCurSel(nChoice);
    return pCombo;
}

void CEditList::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const LVITEMA& item = ((const NMLVDISPINFOA*)pNMHDR)->item;
    if (item.iItem != -1 && item.pszText != NULL)
    {
        CString text(item.pszText);
        // The choice "none" clears the cell.
        if (text == "なし")
            text.Empty();
        SetItemText(item.iItem, item.iSubItem, text);
        if (item.iSubItem != 0)
        {
            // Writing the first column again refreshes the row; the whole
            // text goes back, never a cut one.
            CString first = GetItemText(item.iItem, 0);
            SetItemText(item.iItem, 0, first);
        }
    }
    *pResult = 0;
}

void CEditList::OnListKeyDown(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
}
