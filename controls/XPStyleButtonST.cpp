#include "XPStyleButtonST.h"

#include <vsstyle.h>

int CXPStyleButtonST::GetThemeState() const
{
    if (m_bIsDisabled)
        return StateDisabled;
    if (m_bIsPressed)
        return StatePressed;
    if (m_bMouseOver)
        return StateHot;
    if (m_bIsDefault)
        return StateDefaulted;
    return StateNormal;
}

void CXPStyleButtonST::OnDrawBackground(CDC* pDC, const CRect& rect)
{
    if (IsThemed())
    {
        HTHEME hTheme = m_pTheme->OpenThemeData(m_hWnd, L"BUTTON");
        if (hTheme != NULL)
        {
            m_pTheme->DrawThemeBackground(hTheme, pDC->GetSafeHdc(), BP_PUSHBUTTON, GetThemeState(), &rect, NULL);
            m_pTheme->CloseThemeData(hTheme);
            return;
        }
    }
    CXpButtonST::OnDrawBackground(pDC, rect);
}

void CXPStyleButtonST::OnDrawBorder(CDC* pDC, const CRect& rect)
{
    // The theme's background already has its border.
    if (!IsThemed())
        CXpButtonST::OnDrawBorder(pDC, rect);
}
