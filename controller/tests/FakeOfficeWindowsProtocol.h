// The messages the fake office windows (FakeOfficeWindows.exe) answer.
#pragma once

#include <windows.h>

enum : UINT
{
    // Answers the window's WM_PAINT count.
    kFakeOfficePaints = WM_APP + 1,
    // Answers the Ctrl+V presses the window got.
    kFakeOfficeCtrlV = WM_APP + 2,
    // The window hands the activation on (posted to itself).
    kFakeOfficeHandOver = WM_APP + 3
};
