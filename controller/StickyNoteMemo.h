// Turns the ink of the main board's current page into a memo of the
// sticky-note program Lumidra: the ink goes to a memo file in the data
// folder, Lumidra gets the file and the ink's place with one WM_COPYDATA
// message (MemoHandOver), and the ink leaves the page as one undo step.
#pragma once

#include "VxFramework.h"

// The hand-over for the current page, asked first; the board ends in mouse
// mode unless the user declined. Ink that could not be written to a memo
// file or found no sticky-note program to take it stays on the page.
void SendInkToStickyNote(HWND board);

// A memo file path in the folder (ending in a backslash) for the time stamp
// that no file holds yet: the stamp itself, else the stamp with "_2", "_3",
// ... The file is made empty, so that no second hand-over takes the name
// meanwhile; empty when none could be made.
CString ReserveMemoFile(const char* folder, const char* stamp);
