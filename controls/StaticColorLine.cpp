#include "StaticColorLine.h"

BEGIN_MESSAGE_MAP(CStaticColorLine, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CStaticColorLine::Create(const RECT& rect, CWnd* pParentWnd)
{
    return CStatic::Create(NULL, WS_CHILD, rect, pParentWnd, 0xFFFF);
}

void CStaticColorLine::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CBrush back(m_crBack);
    dc.FillRect(&rc, &back);
    CPen pen(PS_SOLID, m_nLineWidth, m_crLine);
    CPen* pOld = dc.SelectObject(&pen);
    if (rc.Width() > rc.Height())
    {
        dc.MoveTo(rc.left, rc.top);
        dc.LineTo(rc.right, rc.top);
        dc.MoveTo(rc.left, rc.bottom);
        dc.LineTo(rc.right, rc.bottom);
    }
    else
    {
        dc.MoveTo(rc.left + 1, rc.top);
        dc.LineTo(rc.left + 1, rc.bottom);
        dc.MoveTo(rc.right - 1, rc.top);
        dc.LineTo(rc.right - 1, rc.bottom);
    }
    dc.SelectObject(pOld);
}
