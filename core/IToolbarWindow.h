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
};
