#include "CComboBox.h"
#include "OwnerDrawItems.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    rString.Empty();
    int n = GetLBTextLen(nIndex);
    if (n == CB_ERR)
        return;
    // Items without strings copy their data, which may be longer than the length told.
    SendMessage(CB_GETLBTEXT, (WPARAM)nIndex,
                (LPARAM)rString.GetBuffer(n < (int)sizeof(DWORD_PTR) ? (int)sizeof(DWORD_PTR) : n));
    rString.ReleaseBuffer();
}

// The owner-draw operations do nothing until a combo box class draws its items.
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    return 0;
}
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
    return DispatchOwnerDrawItem(*this, message, lParam, pResult);
}
