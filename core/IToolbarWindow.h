// What the model and core ask of the floating tool bar. The tool bar window
// implements this role and registers itself with Roles::SetToolbar; until
// then the null object answers with the defaults noted here.
#pragma once

#include "VxFramework.h"

class IToolbarWindow
{
public:
    virtual ~IToolbarWindow() = default;

    // The tool bar window; NULL while there is none.
    virtual HWND GetToolbarWindow() = 0;
    virtual void UpdatePageNumber() = 0;
    // Shows the tool bar when hidden and hides it when shown.
    virtual void ToggleToolbar() = 0;
    // The keyword of the pressed tool button; empty.
    virtual CString GetPressedButtonName() = 0;
    // Presses the button of a function keyword; -1 without one.
    virtual int PressButtonByName(const char* keyword) = 0;
    virtual void ReselectCurrentPen(int force, int keep, int always) = 0;
    // The tool bar with its companion windows hidden (0) or shown (1).
    virtual void ShowWithCompanions(int show) = 0;
    // Only the companion windows, with that show command.
    virtual void ShowCompanions(int show) = 0;
    // The tool bar window disabled (FALSE) while a modal dialog is open.
    virtual void Enable(BOOL enable) = 0;
    // The stroke replay: the tool bar's replay-running flag, and its buttons
    // "StrokePlay", "StrokePause" and "StrokeStop" enabled for the replay
    // state (enablePlay 1 when no replay runs); nothing.
    virtual void SetReplayRunning(int running) = 0;
    virtual void UpdateReplayButtons(int enablePlay) = 0;
    // The timed capture (the capture settings dialog's StartCapture): the
    // tool bar's m_nCaptureArea becomes area (0 an area, 1 a window, 2 the
    // screen, 3 a window's client area) and its one-shot timer 110 is armed
    // with the given milliseconds; when it fires the tool bar sends the
    // board the capture command of that area kind. Nothing.
    virtual void StartTimedCapture(int area, UINT milliseconds) = 0;
    // The mini tool bar in place of the full one (the caller hides the full
    // one), with the mouse-mode icon when fromMouse; raised with the focus
    // on its button while it is shown. Nothing.
    virtual void SwitchToMiniToolbar(int fromMouse) = 0;
    virtual void RaiseMiniToolbar() = 0;

    // What the board and the dialogs ask of the tool bar beside the model.
    // 1 the normal tool bar, 2 the slide-show tool bar; the null object's 1.
    virtual int GetToolbarState() const = 0;
    // Milliseconds before temporary ink fades, 0 never; the null object's 0.
    virtual int GetTempInkFadeDelay() const = 0;
    // What a capture takes (as StartTimedCapture's area); the null object's
    // 0, and it keeps none.
    virtual int GetCaptureArea() const = 0;
    virtual void SetCaptureArea(int area) = 0;
    // Buttons: -1 releases all, 0..49 presses that latching button only (the
    // null object's -1); all released; the pen button remembered for the
    // current state and remembering the pressed one; shown or hidden,
    // enabled or disabled by keyword; whether the tool bar has a button of
    // the keyword (false).
    virtual int PressButtonByIndex(int n) = 0;
    virtual void ReleaseAllButtons() = 0;
    virtual int GetRememberedPenButton() const = 0;
    virtual void SaveCurrentPenButton() = 0;
    virtual void ShowButtonByName(const char* keyword, int showCommand) = 0;
    virtual void EnableButtonByName(const char* keyword, BOOL on) = 0;
    virtual bool HasButton(const char* keyword) const = 0;
    // The pen buttons: the keyword of the n-th (empty), the pen slot of the
    // n-th (-1), the button of pen number (empty).
    virtual CString GetNameOfNthPenButton(int n) const = 0;
    virtual int GetPenIndexOfNthPenButton(int n) const = 0;
    virtual CString GetPenButtonNameByNumber(int number) const = 0;
    // The window: parked off screen (0) or back (the null object's 0),
    // brought on top, taken out of the topmost band, raised again after ms,
    // its screen rectangle (empty), the owner of the board's covers (NULL).
    virtual int ParkOffScreen(int back) = 0;
    virtual void BringToTop() = 0;
    virtual void DropFromTop() = 0;
    virtual void RestartRaiseTimer(int ms) = 0;
    virtual RECT GetWindowRectOnScreen() const = 0;
    virtual HWND GetOwnerWindow() = 0;
    // The focus back to the running slide show.
    virtual void ReturnFocusToSlideShow() = 0;
    // A key pressed on the board window goes through the tool bar's keys.
    virtual void TranslateBoardKey(HWND board, WPARAM key) = 0;
    // The tool-bar file read again and laid out (empty path: the
    // edition's); the tool bar into a screen corner.
    virtual void ReloadLayout(const char* path) = 0;
    virtual void PlaceAtCorner(int corner, int fromRight) = 0;
    // The small (1) or normal icons laid out; the page label showing page.
    virtual void SetMiniLayout(int on) = 0;
    virtual void ShowPageNumber(int page) = 0;
    // The mini tool bar, while it exists, takes the icon of the tool just
    // chosen; hidden when shown, true then (the null object's false); shown
    // again, raised with the focus on its button.
    virtual void ShowMiniToolIcon(const char* keyword) = 0;
    virtual bool HideShownMiniToolbar() = 0;
    virtual void RestoreMiniToolbar() = 0;
};
