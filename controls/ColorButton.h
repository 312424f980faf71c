// A push button whose face shows a colour with a drop-down arrow; a click
// opens the colour pop-up under it. Every step of the pop-up is passed on to
// the button's parent (see ColourPopup.h for the messages), with the
// button's control id in lParam. Subclassing turns the button owner-drawn.
#pragma once

#include "ColourPopup.h"

class CColorButton : public CButton
{
    DECLARE_DYNCREATE(CColorButton)
public:
    CColorButton();
    // The no-fill text names the pop-up's no-fill box; NULL or empty: no such box.
    explicit CColorButton(LPCSTR szNoFillText);

    COLORREF GetColor() const { return m_crColour; }
    // COLOUR_DEFAULT shows the default colour.
    void SetColor(COLORREF crColour);
    void SetDefaultText(LPCSTR szNoFillText);
    BOOL IsDroppedDown() const { return m_bDroppedDown; }

    // Draws the face: frame, arrow and swatch (none while disabled).
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    // A triangle whose base is one side of the rectangle and whose tip is the
    // middle of the opposite side: direction 0 points down, 1 up, 2 left, 3 right.
    static void DrawArrow(CDC* pDC, const CRect& rect, int nDirection, COLORREF crColour);

    // What the face shows while the colour is COLOUR_DEFAULT; black at first.
    COLORREF m_crDefaultColour;
    // While set, each previewed colour is taken as the button's colour too.
    BOOL m_bTrackSelection;

protected:
    void PreSubclassWindow() override;

    afx_msg void OnClicked();
    afx_msg LRESULT OnSelEndOK(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelEndCancel(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNoFill(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void SendToParent(UINT message, COLORREF crColour);
    void SetDroppedDown(BOOL bDroppedDown);

    COLORREF m_crColour;
    CString m_strCancelText;
    CString m_strMoreText;
    CString m_strNoFillText;
    BOOL m_bDroppedDown;
};
