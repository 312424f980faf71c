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
    // The tool bar window disabled (FALSE) while a modal dialog is open.
    virtual void Enable(BOOL enable) = 0;
    // The stroke replay: the tool bar's replay-running flag, and its buttons
    // "StrokePlay", "StrokePause" and "StrokeStop" enabled for the replay
    // state (enablePlay 1 when no replay runs); nothing.
    virtual void SetReplayRunning(int running) = 0;
    virtual void UpdateReplayButtons(int enablePlay) = 0;
};
