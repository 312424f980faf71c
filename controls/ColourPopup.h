// The drop-down of the colour button: a borderless pop-up with the 40-colour
// palette, a cancel box that shows the colour the button had, an optional
// no-fill box and a box that opens the system's colour dialog. It holds the
// mouse while it is open, reports every step to the window that opened it
// and deletes itself when its window goes.
#pragma once

#include "VxFramework.h"

// Sent by the pop-up to its button (wParam = the colour, lParam = 0) and by
// the button on to its parent (wParam = the colour, lParam = the button's
// control id).
//   WM_COLOUR_PREVIEW   the hot entry changed; the button also sends it after
//                       a choice that changed its colour
//   WM_COLOUR_DROPDOWN  the button opened the pop-up (button only)
//   WM_COLOUR_CLOSEUP   the pop-up ended with a choice or a cancel (button only)
//   WM_COLOUR_CHOSEN    the pop-up ended with a choice
//   WM_COLOUR_CANCEL    the pop-up ended without a choice (the initial colour)
//   WM_COLOUR_NO_FILL   the no-fill box was clicked (COLOUR_NO_FILL)
#define WM_COLOUR_PREVIEW (WM_USER + 5001)
#define WM_COLOUR_DROPDOWN (WM_USER + 5002)
#define WM_COLOUR_CLOSEUP (WM_USER + 5003)
#define WM_COLOUR_CHOSEN (WM_USER + 5004)
#define WM_COLOUR_CANCEL (WM_USER + 5005)
#define WM_COLOUR_NO_FILL (WM_USER + 5006)

// Colour values that are not colours: the button's default colour (what the
// cancel box previews) and no fill at all.
const COLORREF COLOUR_DEFAULT = 0xFF000000;
const COLORREF COLOUR_NO_FILL = 0xFFFFFFFF;

class CColourPopup : public CWnd
{
    DECLARE_DYNAMIC(CColourPopup)
public:
    // Entries other than the palette cells 0 to 39.
    enum
    {
        EntryNone = -1,
        EntryMore = -2,
        EntryCancel = -3,
        EntryNoFill = -4,
    };

    // Opens at once at the screen point (x, y), under the button pParentWnd,
    // which receives the messages. The texts may be NULL: a box without a
    // text is not shown. The pop-up owns itself; the caller keeps no pointer.
    CColourPopup(int x, int y, COLORREF crColour, CWnd* pParentWnd, LPCSTR szCancelText = NULL,
                 LPCSTR szMoreText = NULL, LPCSTR szNoFillText = NULL);
    ~CColourPopup() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The entry drawn raised (mouse or keyboard) and the entry of the colour
    // the pop-up opened with (drawn sunken).
    int GetHotIndex() const { return m_nHotIndex; }
    int GetChosenIndex() const { return m_nChosenIndex; }
    COLORREF GetSelectedColour() const { return m_crColour; }
    // The rectangle of an entry in client coordinates; FALSE for an entry
    // that is not shown.
    BOOL GetEntryRect(int nIndex, CRect& rect) const;

protected:
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point) override;
    afx_msg void OnPaint() override;
    afx_msg void OnMouseMove(UINT nFlags, CPoint point) override;
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    afx_msg BOOL OnQueryNewPalette() override;
    afx_msg void OnPaletteChanged(CWnd* pFocusWnd) override;
    afx_msg void OnKillFocus(CWnd* pNewWnd) override;
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID) override;
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

    BOOL HasCancelBox() const { return !m_strCancelText.IsEmpty(); }
    BOOL HasMoreBox() const { return !m_strMoreText.IsEmpty(); }
    // The no-fill box shares the cancel box's row, so it needs both texts.
    BOOL HasNoFillBox() const { return !m_strNoFillText.IsEmpty() && HasCancelBox(); }

    void SetWindowSize();
    void CreateToolTips();
    void FindCellFromColour(COLORREF crColour);
    // The entry under a client point, or EntryNone.
    int HitTest(CPoint point) const;
    // The entry an arrow key leads to from an entry.
    int NextEntry(int nFrom, UINT nChar) const;
    void ChangeSelection(int nIndex);
    void EndSelection(UINT nMessage);
    void RedrawEntry(int nIndex);
    void DrawEntry(CDC* pDC, int nIndex);
    void DrawCell(CDC* pDC, int nIndex);
    void DrawMoreBox(CDC* pDC);
    void DrawTextBox(CDC* pDC, const CRect& box, const CString& text, int nIndex, BOOL bSwatch);

    int m_nNumColours;
    int m_nNumColumns;
    int m_nNumRows;
    int m_nBoxSize;
    int m_nMargin;
    int m_nHotIndex;
    int m_nChosenIndex;
    CString m_strCancelText;
    CString m_strMoreText;
    CString m_strNoFillText;
    CRect m_MoreRect;
    CRect m_CancelRect;
    CRect m_NoFillRect;
    CRect m_WindowRect;
    CFont m_Font;
    CPalette m_Palette;
    CToolTipCtrl m_ToolTip;
    COLORREF m_crInitialColour;
    COLORREF m_crColour;
    HWND m_hWndOwner;
    BOOL m_bInDialog;

private:
    // Set once the window exists: only then may the window's end delete the object.
    BOOL m_bOwnsSelf;
    // The window went while the colour dialog ran; the dialog's caller deletes.
    BOOL m_bWindowGone;
    // The last message went out; nothing more is reported.
    BOOL m_bEnded;
};
