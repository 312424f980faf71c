// Messages of the sticky-note program and the one it posts to the main program.
#pragma once

#include <windows.h>

// The tray icon's callback to the hidden frame: wParam the icon id (0),
// lParam the mouse message over the icon.
const UINT WM_TRAY_NOTIFY = WM_USER + 1001;

// Posted to the main program's board window (class "VextrumAnnClass") once
// the memo's strokes are on the clipboard: paste them. wParam and lParam 0.
const UINT WM_ANN_NOTE_PASTE = WM_USER + 500;

// WM_COMMAND that the frame posts to a memo window to read its memo: wParam
// MEMO_CMD_LOAD, lParam 1 when found by the scan, 0 from a hand-over.
const WPARAM MEMO_CMD_LOAD = 1;
