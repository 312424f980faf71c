// The board's timers.
#pragma once

#include "VxFramework.h"

// WM_TIMER of the board.
void OnAnnTimer(HWND hwnd, UINT id);
