// A static text that can act as a hyperlink: its own font and text colour, a
// link target opened with the shell's "open" verb on a click, and an optional
// cursor over it.
#pragma once

#include "VxFramework.h"

class CLabel : public CStatic
{
public:
    CLabel();

    // On: the label takes clicks (SS_NOTIFY); off: they pass through.
    void SetLink(BOOL bLink);
    void SetLinkTarget(LPCSTR lpszTarget) { m_strLinkTarget = lpszTarget; }
    void SetLinkCursor(HCURSOR hCursor) { m_hLinkCursor = hCursor; }
    // Store and redraw at once.
    void SetTextColor(COLORREF crText);
    void SetFontUnderline(BOOL bUnderline);

    const LOGFONTA& GetLogFont() const { return m_lf; }

protected:
    void PreSubclassWindow() override;

    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point) override;
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    DECLARE_MESSAGE_MAP()

    void Redraw();

    LOGFONTA m_lf;
    CFont m_font;
    CBrush m_brush;
    COLORREF m_crText;
    HCURSOR m_hLinkCursor;
    CString m_strLinkTarget;
};
