// Owner-drawn list and combo boxes receive the same four item messages from
// their parent; both hand them to their own DrawItem, MeasureItem,
// CompareItem and DeleteItem through this one dispatch.
#pragma once

#include <windows.h>

template <class Control> BOOL DispatchOwnerDrawItem(Control& control, UINT message, LPARAM lParam, LRESULT* pResult)
{
    switch (message)
    {
    case WM_DRAWITEM:
        control.DrawItem((LPDRAWITEMSTRUCT)lParam);
        break;
    case WM_MEASUREITEM:
        control.MeasureItem((LPMEASUREITEMSTRUCT)lParam);
        break;
    case WM_COMPAREITEM:
        *pResult = control.CompareItem((LPCOMPAREITEMSTRUCT)lParam);
        return TRUE;
    case WM_DELETEITEM:
        control.DeleteItem((LPDELETEITEMSTRUCT)lParam);
        break;
    default:
        return FALSE;
    }
    *pResult = TRUE;
    return TRUE;
}
