// The system's touch keyboard for the in-place editor on Windows Vista and
// 7: its start, and the steps of board timer 133 that close its windows
// again. It runs as a program of its own; where it is missing nothing is
// said and the steps end by themselves.
#pragma once

#include "VxFramework.h"

// The version the steps go by (GetWindowsVersion); tests choose another.
extern int (*gpfnTouchKeyboardWindowsVersion)();

// Starts the touch keyboard when its window does not exist (and the closing
// steps with it), or closes its shown window. 0 on other systems than
// Windows Vista and 7, else 1.
int ToggleTabletTouchKeyboard();
// One tick of board timer 133: after 30 ticks the timer ends. 0 on other
// systems than Windows 7, else 1.
int CloseTouchKeyboardStep();
