#include "Label.h"

#include <shellapi.h>

BEGIN_MESSAGE_MAP(CLabel, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CLabel::CLabel() : m_lf(), m_crText(::GetSysColor(COLOR_WINDOWTEXT)), m_hLinkCursor(NULL)
{
    m_brush.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(m_lf), &m_lf);
    m_font.CreateFontIndirect(&m_lf);
}

void CLabel::PreSubclassWindow()
{
    // The control draws with the font it was given: give it the label's own.
    ::SendMessageA(m_hWnd, WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), FALSE);
    CStatic::PreSubclassWindow();
}

void CLabel::SetLink(BOOL bLink)
{
    if (bLink)
        ModifyStyle(0, SS_NOTIFY);
    else
        ModifyStyle(SS_NOTIFY, 0);
}

void CLabel::Redraw()
{
    if (m_hWnd != NULL)
        RedrawWindow();
}

void CLabel::SetTextColor(COLORREF crText)
{
    m_crText = crText;
    Redraw();
}

void CLabel::SetFontUnderline(BOOL bUnderline)
{
    m_lf.lfUnderline = (BYTE)(bUnderline ? 1 : 0);
    CFont old;
    old.Attach(m_font.Detach());
    m_font.CreateFontIndirect(&m_lf);
    if (m_hWnd != NULL)
        ::SendMessageA(m_hWnd, WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), FALSE);
    Redraw();
}

HBRUSH CLabel::CtlColor(CDC* pDC, UINT nCtlColor)
{
    if (nCtlColor != CTLCOLOR_STATIC)
        return NULL;
    pDC->SelectObject(&m_font);
    pDC->SetTextColor(m_crText);
    pDC->SetBkMode(TRANSPARENT);
    return (HBRUSH)m_brush.GetSafeHandle();
}

void CLabel::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A label without a target opens nothing (an empty name would open the
    // current folder).
    if (!m_strLinkTarget.IsEmpty())
        ::ShellExecuteA(NULL, "open", m_strLinkTarget, NULL, NULL, SW_SHOWNORMAL);
    CStatic::OnLButtonDown(nFlags, point);
}

BOOL CLabel::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_hLinkCursor != NULL)
    {
        ::SetCursor(m_hLinkCursor);
        return TRUE;
    }
    return CStatic::OnSetCursor(pWnd, nHitTest, message);
}
