// Where the program's dialogs come up.
#pragma once

#include "VxFramework.h"

// Centres the window, without resizing or re-ordering it, on the monitor that
// holds the tool bar's top-left corner.
void CenterWindowOnToolbar(CWnd* window);
