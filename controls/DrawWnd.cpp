#include "DrawWnd.h"

BEGIN_MESSAGE_MAP(CDrawWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CDrawWnd::CDrawWnd()
    : m_crFace(RGB(0, 0, 0)), m_crBack(RGB(255, 255, 255)), m_nWidth(0), m_nBackWidth(0), m_rcWindow(0, 0, 0, 0)
{
}

BOOL CDrawWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd)
{
    m_rcWindow = rect;
    m_rcWindow.DeflateRect(15, 15);
    LPCSTR lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(NULL, IDC_ARROW));
    return CreateEx(WS_EX_CLIENTEDGE, lpszClass, NULL, dwStyle, m_rcWindow, pParentWnd, 0);
}

int CDrawWnd::BackStrokeWidth() const
{
    return m_nBackWidth > 0 ? m_nBackWidth : m_nWidth;
}

void CDrawWnd::OnPaint()
{
    CPaintDC dc(this);
    int w = m_rcWindow.Width();
    int h = m_rcWindow.Height();
    dc.FillSolidRect(0, 0, w, h, RGB(0xE6, 0xE6, 0xE6));
    if (m_nWidth <= 0)
        return;

    CPen backPen(PS_SOLID, BackStrokeWidth(), m_crBack);
    CPen facePen(PS_SOLID, m_nWidth, m_crFace);
    CPen* pOld = dc.SelectObject(&backPen);
    dc.MoveTo(24, h / 2);
    dc.LineTo(w - 24, h / 2);
    dc.SelectObject(&facePen);
    dc.MoveTo(24, h / 2);
    dc.LineTo(w - 24, h / 2);
    dc.SelectObject(pOld);
}
