// The running slide show's window as the board's pen needs it: its pane, and
// the point a tap of a temporary pen clicks there.
#pragma once

#include "VxFramework.h"

// The slide show window's pane; NULL while no slide show runs.
HWND FindSlideShowPane();
// The click point in screen coordinates.
void SetSlideShowClickPoint(int x, int y);
// The pane, with the click point in its client coordinates; NULL without one.
HWND GetSlideShowClickPointInPane(POINT& point);
