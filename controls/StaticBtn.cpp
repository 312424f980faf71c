#include "StaticBtn.h"

BEGIN_MESSAGE_MAP(CStaticBtn, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CStaticBtn::Create(const RECT& rect, CWnd* pParentWnd)
{
    return CStatic::Create(NULL, WS_CHILD, rect, pParentWnd, 0xFFFF);
}

void CStaticBtn::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    int w = rc.Width();
    int h = rc.Height();
    CRect groove;
    if (w > h)
        groove.SetRect(rc.left + 6, rc.top + h / 2 - 1, rc.right - 6, rc.top + h / 2 + 2);
    else
        groove.SetRect(rc.left + w / 2 - 1, rc.top + 6, rc.left + w / 2 + 2, rc.bottom - 6);
    COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    if (m_bSunken)
        dc.Draw3dRect(&groove, shadow, highlight);
    else
        dc.Draw3dRect(&groove, highlight, shadow);
}
