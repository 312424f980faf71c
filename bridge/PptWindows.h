// Look-ups of the presentation program's windows by class.
#pragma once
#include <windows.h>

// A slide show runs when a top-level "screenClass" window exists.
bool IsSlideShowRunning();
// The presentation program's main window, trying the classes of its versions
// in a fixed order; null when there is none.
HWND FindPresentationFrame();
// EnumChildWindows callback: stores in ghFoundPane the first visible
// descendant whose class is gszPaneClass (ignoring case) and stops there.
BOOL CALLBACK FindPaneChildProc(HWND hwnd, LPARAM lParam);
