// The selection menu button: a small floating window beside the selection
// that opens the object menu, parked off screen while nothing is selected.
// Its placement rules and the selection rectangle it keeps (which the
// property dialogs are placed by) need no window and are kept apart.
#pragma once

#include "MenuBtnIds.h"
#include "VxFramework.h"

// The selection in screen coordinates as the button last stored it: left,
// top, right, and the y below it where the property dialogs go.
struct SelectionAnchor
{
    int left = 0;
    int top = 0;
    int right = 0;
    int below = 0;
};
extern SelectionAnchor gSelectionAnchor;

// The anchor of a selection rectangle given in screen coordinates (right at
// least left, bottom at least top; a flat selection still gets room below).
SelectionAnchor MakeSelectionAnchor(RECT selection);

// The button's top left beside the selection: over its right end, never
// left of the middle plus 30; left of the selection near the drawing area's
// right edge; below the selection when there is no room above it. drawing
// is the drawing area in screen coordinates, margin the selection frame's.
POINT PlaceMenuButton(const SelectionAnchor& anchor, const RECT& drawing, SIZE button, int margin);

// A property dialog's top left under the selection, kept inside the drawing
// area's size (above the selection when there is no room below it).
POINT PlacePropertyDialog(const SelectionAnchor& anchor, SIZE dialog, SIZE drawing);

// The selection frame's margin around the selection, in pixels.
const int kMenuBtnFrameMargin = 10;

class CMenuBtn : public CDialog
{
public:
    enum
    {
        IDD = 685,
        TIMER_MENU_BTN_WATCH = 1
    };
    CMenuBtn();

    // The window, made hidden and parked.
    BOOL CreateHidden(CWnd* parent);
    // Unless keep, a selection on the current page arms the button; an
    // armed button is placed beside the selection.
    void ShowBesideSelection(bool keep);
    // Off screen and disarmed (only when armed).
    void Park();
    // [Menu] HideBtnMenu is not 1 and the button is armed.
    bool IsArmed() const;
    // Shown or hidden with the tool bar; hidden while not armed.
    void ShowWithToolbar(int showCommand);
    void ShowIfArmed(int showCommand);
    // Shown in the not-topmost band, not moved.
    void DropTopMost();
    // The lock icon for a locked selection, else "メニュー".
    void UpdateLockIcons();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    bool m_bArmed = false;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnDestroy() override;
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) override;
    void OnCancel() override {}
    void OnOK() override {}

    DECLARE_MESSAGE_MAP()
};

// The reply of a floating window that never takes the activation.
int OnMouseActivateNoActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
