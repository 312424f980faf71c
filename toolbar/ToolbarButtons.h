// The two owner-drawn buttons of the floating tool bar. CNomalBtn runs its
// function once per click; CPenSelBtn is a latching tool button (pens, the
// eraser, selection...) that presses itself and releases the others before
// its function runs. Both draw an icon and a caption with a flat look that
// lights up under the pointer, drag the whole tool bar when held for more
// than half a second, and run their function from a short timer after the
// release, so that the click's own messages are finished first.
#pragma once

#include "VxFramework.h"

// While set (the board shows its office-not-ready message) the buttons ignore
// the mouse.
extern int gbToolbarButtonsLocked;

enum
{
    TOOLBAR_CMD_BUTTON_ID = 7000,  // + index of a command button
    TOOLBAR_TOOL_BUTTON_ID = 7300, // + index of a latching button
    TIMER_TB_BUTTON_RUN = 100,     // the button's function after the release
    TOOLBAR_DRAG_DELAY_MS = 500
};

// The icon of a program: the shell's icon of its file type for a path that
// is not an ".exe", else the program's first icon; small or large.
HICON LoadProgramIcon(const char* path, bool small);
// The path a launch slot (1..10) names: 'E' beside the program, 'S' in the
// system folder, else as written; empty for a slot without a path.
CString RegisteredAppPath(int slot);

class CToolbarButton : public CButton
{
public:
    explicit CToolbarButton(int index);
    ~CToolbarButton() override;

    // An invisible owner-drawn child of the tool bar.
    BOOL CreateButton(CWnd* parent, UINT id, DWORD extraStyle);

    void SetName(const char* name) { m_strName = name != nullptr ? name : ""; }
    const CString& GetName() const { return m_strName; }
    void SetCaption(const char* caption);
    // 'B' below the icon, 'R' right of it, 'T' above it, anything else left of it.
    void SetCaptionPosition(int letter);
    void SetTextColour(COLORREF colour);
    // A width of 0 or less draws no border.
    void SetBorderWidth(int width);
    void SetBorderColour(COLORREF colour);
    void SetRotated(BOOL rotated);
    void SetSpare(int spare) { m_nSpare = spare; }
    // Icon idDown for the hot and pressed states, idUp for the idle one (0:
    // the same icon); id 0 removes the icons.
    virtual void SetIcons(int idDown, int idUp, int cx, int cy);
    // Colour 0 or on 0 gives back the system colours.
    virtual void SetFaceColour(COLORREF colour, BOOL on, BOOL direct) = 0;

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    int m_nIndex;
    CString m_strName;
    int m_bDown = 0;
    int m_bHot = 0;
    int m_bPressed = 0;
    int m_bShowCaption = 1;
    int m_bFlat = 1;
    HICON m_hIconDown = NULL;
    HICON m_hIconUp = NULL;
    int m_cxIcon = 0;
    int m_cyIcon = 0;
    int m_nIconId = 0;
    CString m_strCaption;
    int m_nCaptionPos = 0;
    COLORREF m_crText = 0;
    int m_nBorder = 0;
    COLORREF m_crBorder = 0;
    int m_bRotated = 0;
    COLORREF m_crFaceIdle;
    COLORREF m_crFaceDown;
    COLORREF m_crTextIdle;
    COLORREF m_crTextDown;
    int m_nSpare = 0;
    int m_bDragged = 0;
    CPoint m_ptLast;

protected:
    void PreSubclassWindow() override;
    void PostNcDestroy() override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point) override;
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point) override;
    afx_msg void OnMouseMove(UINT nFlags, CPoint point) override;
    afx_msg void OnTimer(UINT_PTR nIDEvent) override;
    DECLARE_MESSAGE_MAP()

    // The face and edge of this kind of button.
    virtual COLORREF FaceColour() const = 0;
    virtual void DrawEdge(CDC* dc, const CRect& rect);
    // Two fifths of the button for the caption's height (half for a command
    // button without an icon).
    virtual int CaptionHeight(int extent) const { return extent * 2 / 5; }
    // What the button does once the release's messages are done.
    virtual void Run() = 0;
    // The release, before the run is scheduled.
    virtual void OnRelease() {}
    // The press time of the button's kind.
    virtual DWORD& PressTick() = 0;

    void FreeIcons();
    void Press(bool showCursor);
    void DrawIconAndCaption(CDC* dc, const CRect& rect, bool disabled);
};

class CNomalBtn : public CToolbarButton
{
public:
    explicit CNomalBtn(int index) : CToolbarButton(index) {}
    // Slot 1..10 of the registered programs gives the icon (0 none).
    void SetLauncher(int slot, BOOL smallIcon);
    void SetIcons(int idDown, int idUp, int cx, int cy) override;
    // Each channel of the button face less the colour's, or with direct the
    // colour itself.
    void SetFaceColour(COLORREF colour, BOOL on, BOOL direct) override;

    int m_bLauncher = 0;
    int m_nAppSlot = 0;
    int m_bSmallAppIcon = 0;
    static DWORD s_dwPressTick;

protected:
    COLORREF FaceColour() const override { return m_bHot ? m_crFaceDown : m_crFaceIdle; }
    int CaptionHeight(int extent) const override { return m_hIconUp == NULL ? extent / 2 : extent * 2 / 5; }
    void Run() override;
    DWORD& PressTick() override { return s_dwPressTick; }
};

class CPenSelBtn : public CToolbarButton
{
public:
    explicit CPenSelBtn(int index);
    // The given colour for both faces.
    void SetFaceColour(COLORREF colour, BOOL on, BOOL direct) override;
    void SetGroup(int group) { m_nGroup = group; }

    int m_bLatched = 0;
    int m_nGroup = 0;
    static DWORD s_dwPressTick;

protected:
    COLORREF FaceColour() const override;
    void DrawEdge(CDC* dc, const CRect& rect) override;
    void Run() override;
    void OnRelease() override;
    DWORD& PressTick() override { return s_dwPressTick; }
};
