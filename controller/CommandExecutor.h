// The command executor: every command id that reaches the board window as
// WM_COMMAND ends here.
#pragma once

#include "VxFramework.h"

// 1 while a command runs (the worker thread reads it unlocked).
extern volatile int gbCommandBusy;
// A board mode was entered since the last mouse mode: entering the same mode
// again does nothing. A new board starts without.
extern bool gbBoardModeEntered;

// Runs command id with its notify code and value on the board window; what
// the command answers (0 for most).
LRESULT ExecuteFunction(HWND board, int id, LPARAM value, int code);

// Makes the board window visible in the style of the board mode in force:
// without force nothing happens while it is visible already.
void PrepareOverlayWindow(HWND board, BYTE force);
// The board in the whiteboard's style, shown and refreshed.
void EnterWhiteboardWindowStyle();
