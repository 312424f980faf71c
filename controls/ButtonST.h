// A raised owner-drawn button with one or two icons of a given size, a caption,
// a "checked" state with colours of its own and an optional colour swatch.
// Subclassing turns the control owner-drawn.
#pragma once

#include "VxFramework.h"

class CButtonST : public CButton
{
public:
    enum
    {
        AlignIconLeft = 0,
        AlignIconAbove = 1
    };

    CButtonST();
    ~CButtonST() override;

    // Both icons of the program's resources at the given size; with a second
    // id of 0 the first icon serves both states. 1 when the first icon cannot
    // be loaded (no icon is then shown), else 0.
    DWORD SetIconIds(int nIdFirst, int nIdSecond, int cx, int cy);

    BOOL IsChecked() const { return m_bChecked; }
    void SetChecked(BOOL bChecked, BOOL bRepaint = TRUE);
    BOOL IsMouseOver() const { return m_bMouseOver; }

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

protected:
    void PreSubclassWindow() override;

    afx_msg void OnMouseMove(UINT nFlags, CPoint point) override;
    afx_msg void OnKillFocus(CWnd* pNewWnd) override;
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    DECLARE_MESSAGE_MAP()

    void FreeIcons();
    // Caption text, or empty with show-caption off.
    CString GetCaption() const;
    void DrawTheIcon(CDC* pDC, const CRect& rcItem, BOOL bHasTitle, BOOL bDisabled, CRect* pCaption);
    void DrawTheCaption(CDC* pDC, const CString& title, const CRect& rcCaption, BOOL bDisabled);

    int m_nAlign;
    BOOL m_bMouseOver;
    BOOL m_bChecked;
    BOOL m_bShowCaption;
    HICON m_hIconFirst;
    HICON m_hIconSecond;
    BYTE m_cyIcon;
    BYTE m_cxIcon;
    COLORREF m_crBack;
    COLORREF m_crBackChecked;
    COLORREF m_crCaptionBack;
    COLORREF m_crCaption;
    COLORREF m_crCaptionBackChecked;
    COLORREF m_crCaptionChecked;
    BOOL m_bShowSwatch;
    COLORREF m_crSwatch;
    BOOL m_bDefaultFrame;
};
