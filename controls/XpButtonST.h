// A flat owner-drawn push button with hover tracking, six colours, one or two
// icons, an optional toggle (check-box) behaviour and a focus rectangle.
// Subclassing turns the control owner-drawn.
#pragma once

#include "VxFramework.h"

class CXpButtonST : public CButton
{
public:
    // Colour slots of SetColor.
    enum ColorSlot
    {
        ColorBackActive = 0, // background while pressed or under the mouse
        ColorTextActive = 1, // text while pressed or under the mouse
        ColorBackNormal = 2,
        ColorTextNormal = 3,
        ColorBackFocus = 4, // background while it has the focus
        ColorTextFocus = 5, // kept, not used for drawing
        ColorSlotCount = 6
    };
    // Icon placement.
    enum
    {
        AlignIconLeft = 0,
        AlignIconAbove = 1,
        AlignIconRight = 2
    };

    CXpButtonST();
    ~CXpButtonST() override;

    // 3 for an unknown slot (nothing changed), else 0.
    DWORD SetColor(BYTE byColorIndex, COLORREF crColor, BOOL bRepaint = TRUE);
    COLORREF GetColor(BYTE byColorIndex) const { return byColorIndex < ColorSlotCount ? m_crColors[byColorIndex] : 0; }
    // Icons of the program's resources at their natural size: the first is
    // shown while pressed or under the mouse, the second (0: none) otherwise.
    // 1 when an icon cannot be read (all icons are then dropped), else 0.
    DWORD SetIconIds(int nIdFirst, int nIdSecond);

    BOOL IsMouseOver() const { return m_bMouseOver; }
    // The toggle state of a check-box button.
    int GetToggleCheck() const { return m_nToggleCheck; }

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

protected:
    void PreSubclassWindow() override;

    // Painters a themed variant replaces.
    virtual void OnDrawBackground(CDC* pDC, const CRect& rect);
    virtual void OnDrawBorder(CDC* pDC, const CRect& rect);

    afx_msg void OnMouseMove(UINT nFlags, CPoint point) override;
    afx_msg void OnMouseLeave() override;
    afx_msg void OnKillFocus(CWnd* pNewWnd) override;
    afx_msg void OnCancelMode() override;
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) override;
    afx_msg void OnEnable(BOOL bEnable) override;
    afx_msg BOOL OnClicked();
    afx_msg UINT OnGetDlgCode() override;
    afx_msg LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    DECLARE_MESSAGE_MAP()

    void CancelHover();
    void FreeIcons();
    void DrawTheIcon(CDC* pDC, BOOL bHasTitle, const CRect& rcItem, CRect* pCaption);
    void DrawTheCaption(CDC* pDC, const CString& title, CRect rcCaption);

    BOOL m_bIsFlat;
    BOOL m_bMouseOver;
    BOOL m_bIsPressed;
    BOOL m_bIsFocused;
    BOOL m_bIsDisabled;
    BOOL m_bIsDefault;
    BOOL m_bIsCheckBox;
    BOOL m_bAlwaysTrack;
    BOOL m_bDrawBorder;
    int m_nAlign;
    BOOL m_bDrawFlatFocus;
    COLORREF m_crColors[ColorSlotCount];
    int m_nToggleCheck;
    struct Icon
    {
        HICON hIcon;
        int cx;
        int cy;
    };
    Icon m_icons[2];
};
