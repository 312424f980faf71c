#include "CListBox.h"
#include "OwnerDrawItems.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

void CListBox::GetText(int nIndex, CString& rString) const
{
    rString.Empty();
    int n = GetTextLen(nIndex);
    if (n == LB_ERR)
        return;
    // Items without strings copy their data, which may be longer than the length told.
    SendMessage(LB_GETTEXT, (WPARAM)nIndex,
                (LPARAM)rString.GetBuffer(n < (int)sizeof(DWORD_PTR) ? (int)sizeof(DWORD_PTR) : n));
    rString.ReleaseBuffer();
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    DWORD result = (DWORD)SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    bOutside = HIWORD(result) != 0;
    return LOWORD(result);
}

// The owner-draw operations do nothing until a list box class draws its items.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    return 0;
}
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
    return DispatchOwnerDrawItem(*this, message, lParam, pResult);
}
