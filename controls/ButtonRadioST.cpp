#include "ButtonRadioST.h"

#include "ButtonEdges.h"

void CButtonRadioST::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect rcClient(lpDIS->rcItem);
    // The checked face of a row stays down like a chosen radio button.
    BOOL pressed = (lpDIS->itemState & ODS_SELECTED) != 0 || m_bChecked;
    BOOL focused = (lpDIS->itemState & ODS_FOCUS) != 0 || m_bDefaultFrame;
    BOOL disabled = (lpDIS->itemState & ODS_DISABLED) != 0;

    CRect rcItem = rcClient;
    if (focused)
    {
        CBrush black(RGB(0, 0, 0));
        pDC->FrameRect(&rcItem, &black);
        rcItem.DeflateRect(1, 1);
    }
    pDC->FillSolidRect(&rcItem, pressed ? m_crBackChecked : m_crBack);
    if (pressed)
        DrawSunkenBevel(pDC, rcItem);
    else
        DrawRaisedBevel(pDC, rcItem);

    if (m_bShowSwatch)
    {
        CRect rcSwatch = rcClient;
        rcSwatch.DeflateRect(3, 3);
        pDC->FillSolidRect(&rcSwatch, m_crSwatch);
    }

    if (focused)
    {
        DrawSunkenBevel(pDC, rcItem);
        if (!m_bShowSwatch)
            pDC->FillSolidRect(&rcItem, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        CRect rcFocus = rcItem;
        rcFocus.DeflateRect(3, 3);
        pDC->DrawFocusRect(&rcFocus);
    }

    CString title = GetCaption();
    CRect rcCaption = rcClient;
    if (!title.IsEmpty())
        DrawTheCaption(pDC, title, rcCaption, disabled);
    if (m_hIconFirst != NULL)
        DrawTheIcon(pDC, rcClient, !title.IsEmpty(), disabled, &rcCaption);
}
